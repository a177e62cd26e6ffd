// What lies around the battles: the town map, the endless tower, the machine parts and the pull puzzle.
#pragma once

namespace tf {
class LuaModule;
}

void RegisterTownComponents();
void BindTown(tf::LuaModule& lua);
