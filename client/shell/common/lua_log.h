// The log, for scripts.
#pragma once

namespace tf {
class LuaModule;
}

void BindLog(tf::LuaModule& lua);
