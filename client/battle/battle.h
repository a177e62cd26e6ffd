// The battle's components and Lua modules, for the program's list of them.
#pragma once

namespace tf {
class LuaModule;
}

void RegisterBattleComponents();
void BindBattle(tf::LuaModule& lua);
