/*
 * Compares what the engine holds with what the scene shows, for the tests of obstacles. For an
 * item, Expected derives a text from the engine's state and Shown derives one from the node, and
 * the two must be equal. Offset then says where in its cell the node belongs. ItemsAgree applies
 * this to the whole board, and PlaysInStep repeats it after each move once the board has come to
 * rest.
 */
#include "tests/client/views/obstacle_test.h"

#include <algorithm>

#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "engine/board/match_data_pool.h"
#include "platform/motion/animator/animator.h"
#include "platform/motion/skeleton/skeleton.h"

namespace testing_support {

using namespace MatchThree;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;
using tf::Node;

namespace {

// The longest that shows may lag behind a board at rest before a difference counts as a failure.
constexpr float kLongestShow = 8.0f;

// A sprite's name, or for the rest what Shown makes of them. Empty for an item that has no node.
std::string Expected(const ItemBase& item) {
    constexpr const char* kColours[] = {"", "red", "yellow", "orange", "blue", "green", "purple"};
    const std::string level = std::to_string(item.ItemLevel());
    switch (item.ItemType) {
        case ItemType_IceCake: return "element_ice_cake" + level;
        case ItemType_Snow: return "element_snow" + level;
        case ItemType_Vine: return "element_vine" + level;
        case ItemType_IceBrick: return "element_icebrick" + level;
        case ItemType_HardStone: return "element_hardrock" + level;
        case ItemType_Honey: return "element_fengmi" + level;
        case ItemType_BearInHoney: return "element_fengmi_bear" + level;
        case ItemType_WhiteChoc: return "element_whitechocolate" + level;
        case ItemType_Jam: return "element_jam" + level;
        case ItemType_Chocolate: return "element_chocolate";
        case ItemType_BearBottomIce:
            // A freed bear leaves the record, but not its cell.
            return contains(Engine().level().elements(Ele_BearBottomIce).copy(), &item) ? "element_ice_bear" : "";
        case ItemType_Marshmallow_Lump: return "element_marshmallow1";
        case ItemType_Marshmallow_Net: return "element_marshmallow2";
        case ItemType_Lamp: return level == "1" ? "element_lamp_on" : "element_lamp_off";
        case ItemType_Mushroom: return level == "1" ? "stay2" : "stay";
        case ItemType_Transmit: return "Door";
        case ItemType_ChocMachine: return "eff_element_chocolate_machine(Clone)";
        case ItemType_Egg: return level == "3" ? "whole" : level == "2" ? "b_breath" : "c_breath";
        // A dish has several items, and the one that is real stands for it. The others expect no
        // node.
        case ItemType_FruitDish: return item.as<ItemFruitDish>()->isReality() ? level + " fruits" : "";
        case ItemType_Fence:
            return item.as<ItemFence>()->DirectionType.row == 0 ? "element_fence_right" : "element_fence_down";
        case ItemType_ColourStone:
            // The brackets join the colour and the level first, since two plain literals cannot be
            // added. Colour 1 at level 2 gives "element_colorstone_red2".
            return "element_colorstone_" + (kColours[item.as<ItemColourStone>()->MatchPiecesType] + level);
        case ItemType_JellyCake:
            return "element_jellycake_" + std::to_string(item.as<ItemJellyCake>()->CornerType) + "_" + level;
        default: return "";
    }
}

// Turns a node into the same kind of text as Expected, so a new case there needs its counterpart
// here unless the sprite's name is enough.
std::string Shown(const ItemBase& item, const Node& node, const std::string& sprite) {
    switch (item.ItemType) {
        case ItemType_Mushroom: return std::string(node.GetInChildren<tf::Animator>()->StateName());
        case ItemType_Transmit:
        case ItemType_ChocMachine: return node.name;
        case ItemType_Egg: {
            const std::string animation(node.GetInChildren<tf::Skeleton>()->CurrentAnimation());
            // An egg that is about to brood already plays another animation while its level still
            // calls for "c_breath", so the two are treated as equal.
            if (animation == "d_breath" && item.as<ItemEgg>()->NeedBrood) return "c_breath";
            return animation == "a_breath" || animation == "d_over" ? "whole" : animation;
        }
        case ItemType_FruitDish: {
            const auto isFruit = [](const Node& child) { return child.IsActive() && child.name.starts_with("fruit_"); };
            return std::to_string(std::ranges::count_if(node.Children(), isFruit)) + " fruits";
        }
        default: return sprite;
    }
}

// From the centre of the item's cell, in half tiles. Nothing for a portal, which lies on whichever edge gravity picks.
std::optional<tf::Vec2> Offset(const ItemBase& item) {
    if (const auto* fence = item.as<ItemFence>())
        return tf::Vec2(fence->DirectionType.column, fence->DirectionType.row);
    // A bear that holds two columns and one row gets (1, 0), half a tile to the right. One column
    // and two rows give (0, -1), half a tile down.
    if (const auto* bear = item.as<ItemBearBottomIce>()) return tf::Vec2(bear->HoldColumn - 1, 1 - bear->HoldRow);
    if (item.ItemType == ItemType_Transmit) return std::nullopt;
    return item.ItemType == ItemType_FruitDish ? tf::Vec2(1.0f, -1.0f) : tf::Vec2(0.0f);
}

}  // namespace

Level ObstacleTest::Board() {
    return Level::Random(7, 7).Moves(99);
}

Level ObstacleTest::Collecting(Level level, MissionTypeEnum mission) {
    // Goals this high stay out of reach in a handful of moves, so the battle is not won in the
    // middle of a test.
    return level.Mission(mission, 999).Mission(Mission_ColorF, 999);
}

AssertionResult ObstacleTest::PlaysInStep(int moves) {
    // Round 0 checks the board before a move is made, so 8 moves mean 9 comparisons.
    for (int move = 0; move <= moves; ++move) {
        if (move > 0 && !AutoMove()) return AssertionFailure() << "there is no move " << move;
        AssertionResult result = ComesToRest();
        // The wait tells merely that time ran out. Asking once more gets the message that names
        // the item at fault.
        if (result && !Await([] { return ItemsAgree(); }, kLongestShow)) result = ItemsAgree();
        if (!result) return result << ", after move " << move;
    }
    return AssertionSuccess();
}

AssertionResult ObstacleTest::ItemsAgree() {
    for (int column = 0; column < MatchDataPool::TotalNumColumns; ++column) {
        for (int row = 0; row < MatchDataPool::TotalNumRows; ++row) {
            for (const ItemBase* item : Engine().level().itemsAt(column, row).getWholeItems()) {
                const Node* node = NodeOf(item);
                const std::string expected = Expected(*item);
                // A missing or hidden node counts as the empty text. That is right for kinds that
                // are not drawn and a fault for the rest.
                const std::string shown = node && node->IsActiveInWorld() ? Shown(*item, *node, SpriteOf(node)) : "";
                const auto fault = [&] { return AssertionFailure() << expected << " at " << toString(item->cell()); };
                if (shown != expected) return fault() << " shows as \"" << shown << '"';

                const auto offset = Offset(*item);
                if (!node || !offset) continue;
                const tf::Vec3 place = CellCenter(item->cell()) + tf::Vec3(*offset * TileSize() * 0.5f, 0.0f);
                // Local positions are compared, so moving the parent as a whole makes no
                // difference.
                if (glm::distance(node->LocalPosition(), place) > 0.001f) return fault() << " is out of place";
            }
        }
    }
    return AssertionSuccess();
}

ItemBase* ObstacleTest::ItemAt(Cell cell, MyElement kind) {
    return Engine().level().itemsAt(cell).getFixedTypeItem(kind);
}

int ObstacleTest::CountNodes(std::string_view prefix) {
    // Searches the whole scene, leaving out hidden nodes such as those under an inactive parent.
    return static_cast<int>(std::ranges::count_if(tf::World::Current().Root().NodesInTree(), [&](const Node* node) {
        return node->IsActiveInWorld() && node->name.starts_with(prefix);
    }));
}

int ObstacleTest::Arrived(MissionTypeEnum mission) {
    // The "or 0" covers missions for which nothing has arrived, as "nil" could not be turned into
    // a number.
    return std::stoi(Eval("arrived[" + std::to_string(mission) + "] or 0"));
}

}  // namespace testing_support
