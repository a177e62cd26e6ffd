#include "client/battle/battle.h"

#include "client/battle/controller/game_scene.h"
#include "client/battle/controller/lua_battle_manager.h"
#include "client/battle/effects/break_effect.h"
#include "client/battle/effects/chess_board_shake.h"
#include "client/battle/effects/chess_white_board_manager.h"
#include "client/battle/effects/fish_animation.h"
#include "client/battle/effects/lua_fish_animation.h"
#include "client/battle/lua/lua_engine.h"
#include "client/battle/match/lua_pieces_match_control.h"
#include "client/battle/pieces/element_property.h"
#include "platform/scene/component_types.h"

void RegisterBattleComponents() {
    tf::RegisterComponent<GameScene>("GameScene");
    tf::RegisterComponent<ChessBoardShake>("ChessBoardShake");
    tf::RegisterComponent<WhiteBoardStatus>("WhiteBoardStatus");
    tf::RegisterComponent<MatchEffect::BreakEffect>("BreakEffect");
    tf::RegisterComponent<ElementProperty>("ElementProperty");
    tf::RegisterComponent<FishAnimation>("FishAnimation");
}

void BindBattle(tf::LuaModule& lua) {
    BindEngine(lua);
    BindBattleManager(lua);
    BindPiecesMatchControl(lua);
    BindFishAnimation(lua);
}
