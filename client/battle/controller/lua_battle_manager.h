// BattleManager, GameScene and what goes with them, for the scripts.
#pragma once

namespace tf {
class LuaModule;
}

void BindBattleManager(tf::LuaModule& lua);
