// Which controls a battle has. They hear each message in the order they are listed.
#include <algorithm>

#include "client/battle/controller/battle_manager.h"
#include "client/battle/effects/chess_white_board_manager.h"
#include "client/battle/match/pieces_match_control.h"
#include "client/battle/pieces/chess_board_manager.h"
#include "client/battle/pieces/element_control.h"
#include "client/battle/pieces/pieces_move_control.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/props/prop_use_control.h"
#include "client/battle/stage/battle_views.h"
#include "client/battle/stage/engine_objects.h"
#include "engine/turn/game_director.h"

using namespace MatchThree;

namespace {

// The pieces' controls come first, then the views' floor, the props, the views' obstacles and the white board.
constexpr BattleViews::Finder kPieces[] = {
    Find<ChessBoardManager>, Find<ElementControl>,      Find<PiecesMatchControl>,
    Find<PiecesMoveControl>, Find<PiecesObjectControl>,
};

}  // namespace

// List order follows these calls, and a control named in two groups keeps its earlier place,
// because addControler passes over one that is already in the list.
void BattleManager::launchControl() {
    const BattleViews& views = BattleViews::Registered();
    for (const BattleViews::Finder find : kPieces) addControler(find());
    for (const BattleViews::Finder find : views.floor) addControler(find());
    addControler(PropUseControl::getInstance());
    for (const BattleViews::Finder find : views.obstacles) addControler(find());
    addControler(ChessWhiteBoardManager::getInstance());
}

// The engine takes the skill first, and then the controls registered for that skill join at the
// end of the list. The loop doesn't stop at the first match, so one skill can bring several
// controls; a skill with no entry adds none.
void BattleManager::increaseSkill(int skillID, int roundStep, int affectCount,
                                  const std::vector<std::string>& paramList) {
    RequirePlaying();
    Engine().increaseSkill(static_cast<SkillTypeEnum>(skillID), roundStep, affectCount, paramList);
    for (const auto& [skill, find] : BattleViews::Registered().skills) {
        if (skill == skillID) addControler(find());
    }
}

// Controls are told apart by address, so raising the same skill twice doesn't connect its control
// twice. The list keeps a bare pointer and doesn't own the control, which has to outlive its
// entry.
void BattleManager::addControler(BattleControlBase& controler) {
    if (std::ranges::count(battleManagerList_, &controler) > 0) return;
    battleManagerList_.push_back(&controler);
    tf::Use<BattleControls>().Connect(controler);
}
