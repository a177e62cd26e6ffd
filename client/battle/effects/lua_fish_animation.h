// Lets scripts fly nodes along curves.
#pragma once

namespace tf {
class LuaModule;
}

void BindFishAnimation(tf::LuaModule& lua);
