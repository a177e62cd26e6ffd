// The key-value store, for scripts.
#pragma once

namespace tf {
class LuaModule;
}

void BindKeyValueStore(tf::LuaModule& lua);
