/*
 * Checks where the nodes of pieces and items lie, which sprite, angle and drawing order they have,
 * and how they move while the engine runs ahead of what is shown. The tests look up an engine
 * object, take its node, and compare the two at chosen moments of a swap, a fall or a shuffle.
 * Nodes are often fetched before the move, because afterwards the same cell may hold another
 * piece.
 */
#include <gmock/gmock.h>

#include "client/battle/pieces/element_property.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "engine/board/items.h"
#include "engine/board/match_data_pool.h"
#include "platform/motion/animator/animator.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;
using Order = BattleOrderInLayer;

class PieceViews : public BattleTest {
protected:
    // From the cell's centre, in tiles.
    static tf::Vec2 Offset(const tf::Node* node, Cell cell) {
        // Rounded to hundredths of a tile, so that tests can compare with == although positions
        // are floats: 0.4996 becomes 0.5.
        return glm::round(tf::Vec2(node->LocalPosition() - CellCenter(cell)) / TileSize() * 100.0f) / 100.0f;
    }
    // Gives null for a cell where the engine has no such item, which a test below relies on.
    static const tf::Node* ItemNode(Cell cell, MyElement kind) {
        return NodeOf(Engine().getFixedElement(kind, cell.column, cell.row));
    }
    static float Angle(const tf::Node* node) { return std::round(node->LocalEulerAngles().z); }
};

TEST_F(PieceViews, EachKindHasItsSpriteAndOnlySpecialsBreathe) {
    // The lines are rows 2, 1 and 0, so the walnut W with level 2 is at (0, 0) and the B that
    // becomes a gift at (2, 0).
    Start(Level{"ABCDEF", "-|*>@L", "WaBCAB"}.PieceLevel({0, 0}, 2).Effect({2, 0}, PiecesEffect_Gift));
    Shoot("kinds");
    const std::pair<Cell, const char*> cases[] = {{{0, 2}, "qizi_red"},        {{5, 2}, "qizi_purple"},
                                                  {{0, 1}, "qizi_transverse"}, {{4, 1}, "qizi_clear"},
                                                  {{5, 1}, "qizi_bobantang"},  {{0, 0}, "qizi_walnut2"},
                                                  {{1, 0}, "qizi_collecta"},   {{2, 0}, "qizi_yellow_giftbox"}};
    for (const auto& [cell, sprite] : cases) EXPECT_EQ(SpriteOf(PieceNode(cell)), sprite);

    tf::Node* bomb = PieceNode({2, 1});
    EXPECT_EQ(bomb->Get<tf::Animator>()->StateName(), "bomb_breath");
    // Type and effect are both changed before the sprite is updated, as it depends on the two
    // together. The animator has to be off afterwards, since a plain piece does not breathe.
    bomb->Get<ElementProperty>()->PiecesType = PiecesType_D;
    bomb->Get<ElementProperty>()->EffectType = PiecesEffect_None;
    PiecesObjectControl::getInstance().updatePiecesSprite(bomb);
    EXPECT_EQ(SpriteOf(bomb), "qizi_blue");
    EXPECT_FALSE(bomb->Get<tf::Animator>()->Enabled());
}

TEST_F(PieceViews, ItemsLieOnTheirEdgesAndCorners) {
    Start(Level::Random(7, 7)
              .Element({0, 6}, Ele_FruitDish, 8)
              .Element({3, 5}, Ele_BearBottomIce, 2, 2)
              .Elements({{3, 5}}, Ele_Ice)
              .Portal({6, 0}, {5, 6}));
    Shoot("placed_items");
    // Half a tile right and down is the lower right corner of (0, 6). Cell (1, 5) touches the same
    // corner, but the dish is found only under its own cell.
    EXPECT_EQ(Offset(ItemNode({0, 6}, Ele_FruitDish), {0, 6}), tf::Vec2(0.5f, -0.5f));
    EXPECT_EQ(ItemNode({1, 5}, Ele_FruitDish), nullptr);

    const tf::Node* bear = ItemNode({3, 5}, Ele_BearBottomIce);
    // 1.5 tiles right and 0.5 down is the middle of a block four wide and two high whose top left
    // cell is (3, 5): columns 3 to 6, rows 5 and 4.
    EXPECT_EQ(Offset(bear, {3, 5}), tf::Vec2(1.5f, -0.5f));
    EXPECT_FLOAT_EQ(bear->LocalScale().x, 2.0f / 3.0f);
    EXPECT_EQ(Angle(bear), 90.0f);

    // The entrance lies on the lower edge of its cell, the exit on the upper edge of its own and
    // turned by 180 degrees.
    EXPECT_EQ(Offset(ItemNode({6, 0}, Ele_Transmit_In), {6, 0}), tf::Vec2(0.0f, -0.5f));
    EXPECT_EQ(Offset(ItemNode({5, 6}, Ele_Transmit_Out), {5, 6}), tf::Vec2(0.0f, 0.5f));
    EXPECT_EQ(Angle(ItemNode({5, 6}, Ele_Transmit_Out)), 180.0f);
}

TEST_F(PieceViews, AFallingPieceIsWhereTheEngineHasItAndReboundsOnLanding) {
    Start(SmallBoard());
    // Taken before the swap: the piece falls from (0, 1) to (0, 0), and a later lookup of (0, 1)
    // would give a different one.
    const Pieces* piece = PieceAt({0, 1});
    const tf::Node* node = NodeOf(piece);
    Swap({2, 1}, {2, 0});
    ASSERT_TRUE(Await([&] { return !piece->isDropStateNone(); }));
    Frames(4);
    Shoot("falling");
    EXPECT_EQ(node->LocalPosition(), ToPosition(piece->CurrentPos));
    EXPECT_EQ(OrderOf(node), Order::MaskPieces);

    ASSERT_TRUE(Await([&] { return piece->isDropStateNone(); }));
    Frames(5);
    EXPECT_EQ(OrderOf(node), Order::Pieces);
    // Five frames after landing the node is a little above the centre of its new cell, in the
    // middle of the rebound, although the engine already has the piece at rest.
    EXPECT_NEAR(node->LocalPosition().y - CellCenter(0, 0).y, 0.03f, 0.002f);
}

TEST_F(PieceViews, ASwapThatFailsComesBackAndANewSwapTakesOver) {
    Start(SmallBoard());
    const tf::Node* node = PieceNode({2, 1});
    Swap({2, 1}, {3, 1});
    Pass(0.25f);
    // The swap makes no match, but the piece still goes almost a whole tile to the right, drawn
    // above the others, before it turns back.
    EXPECT_GT(Offset(node, {2, 1}).x, 0.9f);
    EXPECT_EQ(OrderOf(node), Order::PiecesSwapTop);

    // The engine is ready again when the way back is only half shown.
    ASSERT_TRUE(Settle());
    Swap({2, 1}, {2, 2});
    // Both cells are in column 2, so x reaches 0 only once the sideways return has given way to
    // the new swap.
    EXPECT_TRUE(Await([&] { return Offset(node, {2, 2}).x == 0.0f; }, 0.7f));
    EXPECT_TRUE(ComesToRest());
}

TEST_F(PieceViews, ABlockedSwapNudgesTwice) {
    Start(SmallBoard());
    const tf::Node* node = PieceNode({0, 1});
    // Column -1 is off the board, so the piece can only be pushed 0.15 of a tile to the left and
    // come back, twice. Each of the four positions has to be reached in turn within its own short
    // wait.
    Swap({0, 1}, {-1, 1});
    for (const float expected : {-0.15f, 0.0f, -0.15f, 0.0f}) {
        EXPECT_TRUE(Await([&] { return Offset(node, {0, 1}) == tf::Vec2(expected, 0.0f); }, 0.12f)) << expected;
    }
    Frames(2);
    EXPECT_TRUE(PiecesAgree());
}

TEST_F(PieceViews, TwoSpecialsMergeUnlessTheSwapIsForced) {
    Start(Level{"DEDC", "C-*C", "BCAE", "AABD"});
    // The forced swap exchanges the two specials without setting them off, so both nodes still
    // exist for the ordinary swap below.
    Engine().useForceSwapItem(1, 2, 2, 2);
    EXPECT_TRUE(ComesToRest());

    const tf::Node* first = PieceNode({1, 2});
    const tf::Node* second = PieceNode({2, 2});
    Swap({1, 2}, {2, 2});
    Pass(0.25f);
    // In a merge only the first piece moves: it comes to lie on the second, which stays at (2, 2)
    // and does not go to (1, 2).
    EXPECT_NEAR(Offset(first, {2, 2}).x, 0.0f, 0.05f);
    EXPECT_EQ(Offset(second, {2, 2}), tf::Vec2(0.0f));
    EXPECT_TRUE(ComesToRest());
}

TEST_F(PieceViews, AMoveMayFollowAShuffleThatIsStillShowing) {
    Start(Level::Random(6, 6));
    Engine().useShuffleItem();
    Pass(0.4f);
    Shoot("shuffle");
    // The engine already has the new layout while the nodes are still on their way. Without this
    // check the move below might only be tested after the shuffle had been shown.
    EXPECT_FALSE(PiecesAgree());
    Engine().setCurrentStateTime(0.0f);
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(AutoMove());
    EXPECT_TRUE(ComesToRest());
}

}  // namespace
