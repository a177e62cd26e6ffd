/*
 * Builds the tables by which a battle reaches its views, and hands them over in a single
 * BattleViews. Controls are listed as finder functions, and items as functions that take an
 * ItemBase and return its node, so the tables hold functions rather than the controls themselves.
 * Skills and items are keyed by their type, while the functions that draw the floor and the honey
 * stand apart from both.
 */
#include "client/views/views.h"

#include "client/battle/stage/battle_views.h"
#include "client/battle/stage/engine_objects.h"
#include "client/views/effects/floating.h"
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
#include "engine/board/items.h"
#include "engine/turn/game_director.h"
#include "platform/scene/component_types.h"

using namespace MatchThree;

namespace {

// Wraps a control's create, a member reached through getInstance(), as a plain function that a
// table can store, one for each control type.
template <class Control>
tf::Node* Make(const ItemBase& item) {
    return Control::getInstance().create(item);
}

void DrawTiles() {
    TileManager::getInstance().DrawTile();
}

// This draws honey for the board as a whole, and is skipped when the engine finds no honey there.
void DrawHoney() {
    if (Engine().isExistFixedElementWholeChessboard(Ele_Honey)) {
        ElementHoneyControl::getInstance().DrawTile();
    }
}

// A control is listed once even if it makes several types of item, as ElementMarshMallowControl
// does for lumps and nets. An entry here does not imply a maker: ElementGiftControl has none in
// the tables below.
constexpr BattleViews::Finder kObstacles[] = {
    Find<ElementIceCakeControl>,    Find<ElementSnowControl>,          Find<ElementVineControl>,
    Find<ElementColorStoneControl>, Find<ElementHoneyControl>,         Find<ElementHoneyBearControl>,
    Find<ElementHardStoneControl>,  Find<ElementMarshMallowControl>,   Find<ElementEggControl>,
    Find<ElementGiftControl>,       Find<ElementChocolateControl>,     Find<ElementWhiteChocControl>,
    Find<ElementJellyCakeControl>,  Find<ElementIceBrickControl>,      Find<ElementChocolateMachineControl>,
    Find<ElementJamControl>,        Find<ElementBearBottomIceControl>, Find<ElementFenceControl>,
    Find<ElementLampControl>,       Find<ElementMushRoomControl>,      Find<ElementFruitDishControl>,
    Find<ElementDoorControl>,
};

}  // namespace

void RegisterViewComponents() {
    tf::RegisterComponent<Floating>("Floating");
}

// The tables are filled in a local object and registered in one step at the end, so Register
// receives them complete.
void RegisterBattleViews() {
    BattleViews views;
    views.floor = {Find<TileManager>};
    views.obstacles.assign(std::begin(kObstacles), std::end(kObstacles));
    // Pairs a skill type with the finder of the control that shows it; SkillType_Freeze_Egg, for
    // one, leads to SkillEggControl.
    views.skills = {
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
    // The key is the item's type, which need not resemble the control's name: ItemType_Transmit is
    // made by ElementDoorControl. The two marshmallow types share one control, and need lambdas
    // because Make can call nothing but create.
    views.items = {
        {ItemType_IceCake, Make<ElementIceCakeControl>},
        {ItemType_Snow, Make<ElementSnowControl>},
        {ItemType_Vine, Make<ElementVineControl>},
        {ItemType_Transmit, Make<ElementDoorControl>},
        {ItemType_Chocolate, Make<ElementChocolateControl>},
        {ItemType_Egg, Make<ElementEggControl>},
        {ItemType_ChocMachine, Make<ElementChocolateMachineControl>},
        {ItemType_ColourStone, Make<ElementColorStoneControl>},
        {ItemType_BearBottomIce, Make<ElementBearBottomIceControl>},
        {ItemType_WhiteChoc, Make<ElementWhiteChocControl>},
        {ItemType_JellyCake, Make<ElementJellyCakeControl>},
        {ItemType_IceBrick, Make<ElementIceBrickControl>},
        {ItemType_Marshmallow_Lump,
         [](const ItemBase& item) { return ElementMarshMallowControl::getInstance().createLump(item); }},
        {ItemType_Marshmallow_Net,
         [](const ItemBase& item) { return ElementMarshMallowControl::getInstance().createNet(item); }},
        {ItemType_Honey, Make<ElementHoneyControl>},
        {ItemType_BearInHoney, Make<ElementHoneyBearControl>},
        {ItemType_HardStone, Make<ElementHardStoneControl>},
        {ItemType_Fence, Make<ElementFenceControl>},
        {ItemType_Lamp, Make<ElementLampControl>},
        {ItemType_FruitDish, Make<ElementFruitDishControl>},
        {ItemType_Mushroom, Make<ElementMushRoomControl>},
    };
    // Jam has its maker in this separate table, so a lookup in items does not find it.
    views.cellItems = {{ItemType_Jam, Make<ElementJamControl>}};
    views.underPieces = {DrawTiles};
    // Honey takes two paths: its items have a maker above, and this entry also runs the control's
    // DrawTile.
    views.overPieces = {DrawHoney};
    BattleViews::Register(std::move(views));
}
