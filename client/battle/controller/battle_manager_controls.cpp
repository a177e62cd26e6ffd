// Which controls a battle has. They hear each message in the order they are listed.
#include <algorithm>

#include "client/battle/common/view_helpers.h"
#include "client/battle/controller/battle_manager.h"
#include "client/battle/effects/chess_white_board_manager.h"
#include "client/battle/match/pieces_match_control.h"
#include "client/battle/pieces/chess_board_manager.h"
#include "client/battle/pieces/pieces_move_control.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/props/prop_use_control.h"
#include "client/views/elements/element_control.h"
#include "client/views/floor/tile_manager.h"
#include "engine/turn/game_director.h"

using namespace MatchThree;

namespace {

using Finder = BattleManagerBase& (*)();

template <class Control>
BattleManagerBase& Find() {
    return Control::getInstance();
}

constexpr Finder kLaunched[] = {
    Find<ChessBoardManager>,   Find<ElementControl>, Find<PiecesMatchControl>, Find<PiecesMoveControl>,
    Find<PiecesObjectControl>, Find<TileManager>,    Find<PropUseControl>,     Find<ChessWhiteBoardManager>,
};

const std::vector<std::pair<SkillTypeEnum, Finder>> kSkillViews = {};

}  // namespace

void BattleManager::launchControl() {
    for (const Finder find : kLaunched) addControler(find());
}

void BattleManager::increaseSkill(int skillID, int roundStep, int affectCount,
                                  const std::vector<std::string>& paramList) {
    RequirePlaying();
    Engine().increaseSkill(static_cast<SkillTypeEnum>(skillID), roundStep, affectCount, paramList);
    for (const auto& [skill, find] : kSkillViews) {
        if (skill == skillID) addControler(find());
    }
}

void BattleManager::addControler(BattleManagerBase& controler) {
    if (std::ranges::count(battleManagerList_, &controler) > 0) return;
    battleManagerList_.push_back(&controler);
    tf::Use<BattleControls>().Connect(controler);
}
