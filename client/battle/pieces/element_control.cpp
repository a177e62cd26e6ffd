#include "client/battle/pieces/element_control.h"

#include "client/battle/pieces/pieces_object_control.h"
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
#include "engine/board/items.h"

using namespace MatchThree;
using tf::Node;

namespace {

Node* CreateItem(const ItemBase& item) {
    switch (item.ItemType) {
        case ItemType_IceCake: return ElementIceCakeControl::getInstance().create(item);
        case ItemType_Snow: return ElementSnowControl::getInstance().create(item);
        case ItemType_Vine: return ElementVineControl::getInstance().create(item);
        case ItemType_Transmit: return ElementDoorControl::getInstance().create(item);
        case ItemType_Chocolate: return ElementChocolateControl::getInstance().create(item);
        case ItemType_Egg: return ElementEggControl::getInstance().create(item);
        case ItemType_ChocMachine: return ElementChocolateMachineControl::getInstance().create(item);
        case ItemType_ColourStone: return ElementColorStoneControl::getInstance().create(item);
        case ItemType_BearBottomIce: return ElementBearBottomIceControl::getInstance().create(item);
        case ItemType_WhiteChoc: return ElementWhiteChocControl::getInstance().create(item);
        case ItemType_JellyCake: return ElementJellyCakeControl::getInstance().create(item);
        case ItemType_IceBrick: return ElementIceBrickControl::getInstance().create(item);
        case ItemType_Marshmallow_Lump: return ElementMarshMallowControl::getInstance().createLump(item);
        case ItemType_Marshmallow_Net: return ElementMarshMallowControl::getInstance().createNet(item);
        case ItemType_Honey: return ElementHoneyControl::getInstance().create(item);
        case ItemType_BearInHoney: return ElementHoneyBearControl::getInstance().create(item);
        case ItemType_HardStone: return ElementHardStoneControl::getInstance().create(item);
        case ItemType_Fence: return ElementFenceControl::getInstance().create(item);
        case ItemType_Lamp: return ElementLampControl::getInstance().create(item);
        case ItemType_FruitDish: return ElementFruitDishControl::getInstance().create(item);
        case ItemType_Mushroom: return ElementMushRoomControl::getInstance().create(item);
        default: return nullptr;
    }
}

}  // namespace

Node* ElementControl::createElement(const BlockBase* element) {
    if (const auto* item = dynamic_cast<const ItemBase*>(element)) return CreateItem(*item);
    return PiecesObjectControl::getInstance().createPieces(dynamic_cast<const Pieces*>(element));
}

Node* ElementControl::createElement(const BlockBase* element, tf::Vec3 /*posV3*/) {
    const auto* item = dynamic_cast<const ItemBase*>(element);
    if (!item) return nullptr;
    return item->ItemType == ItemType_Jam ? ElementJamControl::getInstance().create(*item) : CreateItem(*item);
}
