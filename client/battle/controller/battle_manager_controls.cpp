// Which controls a battle has. They hear each message in the order they are listed.
#include <algorithm>

#include "client/battle/common/view_helpers.h"
#include "client/battle/controller/battle_manager.h"
#include "client/battle/pieces/chess_board_manager.h"
#include "@ElementControl@"
#include "client/battle/match/pieces_match_control.h"
#include "client/battle/pieces/pieces_move_control.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "@TileManager@"
#include "client/battle/props/prop_use_control.h"
#include "@ElementIceCakeControl@"
#include "@ElementSnowControl@"
#include "@ElementVineControl@"
#include "@ElementColorStoneControl@"
#include "@ElementHoneyControl@"
#include "@ElementHoneyBearControl@"
#include "@ElementHardStoneControl@"
#include "@ElementMarshMallowControl@"
#include "@ElementEggControl@"
#include "@ElementGiftControl@"
#include "@ElementChocolateControl@"
#include "@ElementWhiteChocControl@"
#include "@ElementJellyCakeControl@"
#include "@ElementIceBrickControl@"
#include "@ElementChocolateMachineControl@"
#include "@ElementJamControl@"
#include "@ElementBearBottomIceControl@"
#include "@ElementFenceControl@"
#include "@ElementLampControl@"
#include "@ElementMushRoomControl@"
#include "@ElementFruitDishControl@"
#include "@ElementDoorControl@"
#include "client/battle/effects/chess_white_board_manager.h"
#include "@SkillVineControl@"
#include "@SkillSnowControl@"
#include "@SkillIceBrickControl@"
#include "@SkillChocolateControl@"
#include "@SkillColourStoneControl@"
#include "@SkillMushroomControl@"
#include "@SkillHardStoneControl@"
#include "@SkillHoneyControl@"
#include "@SkillStealControl@"
#include "@SkillFenceControl@"
#include "@SkillEggControl@"
#include "@SkillLampControl@"
#include "@SkillJamControl@"
#include "@SkillCollectionSwapControl@"
#include "engine/turn/game_director.h"

using namespace MatchThree;

namespace {

using Finder = BattleManagerBase& (*)();

template <class Control>
BattleManagerBase& Find() {
    return Control::getInstance();
}

constexpr Finder kLaunched[] = {
    Find<ChessBoardManager>,
    Find<ElementControl>,
    Find<PiecesMatchControl>,
    Find<PiecesMoveControl>,
    Find<PiecesObjectControl>,
    Find<TileManager>,
    Find<PropUseControl>,
    Find<ElementIceCakeControl>,
    Find<ElementSnowControl>,
    Find<ElementVineControl>,
    Find<ElementColorStoneControl>,
    Find<ElementHoneyControl>,
    Find<ElementHoneyBearControl>,
    Find<ElementHardStoneControl>,
    Find<ElementMarshMallowControl>,
    Find<ElementEggControl>,
    Find<ElementGiftControl>,
    Find<ElementChocolateControl>,
    Find<ElementWhiteChocControl>,
    Find<ElementJellyCakeControl>,
    Find<ElementIceBrickControl>,
    Find<ElementChocolateMachineControl>,
    Find<ElementJamControl>,
    Find<ElementBearBottomIceControl>,
    Find<ElementFenceControl>,
    Find<ElementLampControl>,
    Find<ElementMushRoomControl>,
    Find<ElementFruitDishControl>,
    Find<ElementDoorControl>,
    Find<ChessWhiteBoardManager>,
};

constexpr std::pair<SkillTypeEnum, Finder> kSkillViews[] = {
    {SkillType_Create_Vine, Find<SkillVineControl>},
    {SkillType_Upgrade_Snow, Find<SkillSnowControl>},
    {SkillType_Upgrade_IceBrick, Find<SkillIceBrickControl>},
    {SkillType_Create_Chocolate, Find<SkillChocolateControl>},
    {SkillType_Create_ColourStone, Find<SkillColourStoneControl>},
    {SkillType_Upgrade_Mushroom, Find<SkillMushroomControl>},
    {SkillType_Upgrade_HardStone, Find<SkillHardStoneControl>},
    {SkillType_Upgrade_Honey, Find<SkillHoneyControl>},
    {SkillType_Steal_Pieces, Find<SkillStealControl>},
    {SkillType_Repair_Fence, Find<SkillFenceControl>},
    {SkillType_Freeze_Egg, Find<SkillEggControl>},
    {SkillType_Upgrade_Lamp, Find<SkillLampControl>},
    {SkillType_WipeOff_Jam, Find<SkillJamControl>},
    {SkillType_Swap_Collection, Find<SkillCollectionSwapControl>},
};

}  // namespace

void BattleManager::launchControl() {
    for (const Finder find : kLaunched) addControler(find());
}

void BattleManager::increaseSkill(int skillID, int roundStep, int affectCount, const std::vector<std::string>& paramList) {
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
