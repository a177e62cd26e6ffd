// The shell's components and Lua modules, for the program's list of them.
#pragma once

namespace tf {
class LuaModule;
}

void RegisterShellComponents();
void BindShell(tf::LuaModule& lua);
