// The parts of BindTown, each beside what it binds.
#pragma once

namespace tf {
class LuaModule;
}

void BindTownMap(tf::LuaModule& lua);
void BindTower(tf::LuaModule& lua);
void BindMachine(tf::LuaModule& lua);
void BindPuzzle(tf::LuaModule& lua);
