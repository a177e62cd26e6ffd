// The components and Lua modules of the platform services, for the program's list of them.
#pragma once

namespace tf {
class LuaModule;
}

void RegisterServiceComponents();
void BindServices(tf::LuaModule& lua);
