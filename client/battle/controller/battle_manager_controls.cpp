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
#include "client/battle/stage/view_helpers.h"
#include "client/views/elements/chocolate_controls.h"
#include "client/views/elements/collected_controls.h"
#include "client/views/elements/egg_control.h"
#include "client/views/elements/fruit_dish_control.h"
#include "client/views/elements/honey_control.h"
#include "client/views/elements/jam_control.h"
#include "client/views/elements/jelly_cake_control.h"
#include "client/views/elements/layered_controls.h"
#include "client/views/elements/marshmallow_control.h"
#include "client/views/elements/mushroom_control.h"
#include "client/views/elements/source_controls.h"
#include "client/views/floor/tile_manager.h"
#include "client/views/skills/skill_controls.h"
#include "client/views/skills/skill_egg_control.h"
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
