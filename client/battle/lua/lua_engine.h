// The rules engine as scripts see it: the members of the table MatchThree.
#pragma once

namespace tf {
class LuaModule;
}

// All of the following, and the enumerations, MatchVec2, MatchDefine and MatchConfig.
void BindEngine(tf::LuaModule& lua);

void BindGameDirector(tf::LuaModule& lua);
void BindPoolFields(tf::LuaModule& lua);
void BindPoolOperations(tf::LuaModule& lua);
// Pieces, items and item stacks, which scripts can only read.
void BindBoardObjects(tf::LuaModule& lua);
