/*
 * Plays boards full of obstacles and checks that the views keep up with the engine. A table pairs
 * a name with a function that lays out the obstacle, and two parameterised tests run over it, one
 * comparing after moves and one leaving during a show. The remaining tests build special
 * situations, often by changing an item by hand and posting the message the engine would send.
 * Comparing the nodes with the items is left to the fixture's PlaysInStep.
 */
#include <gmock/gmock.h>

#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "tests/client/views/obstacle_test.h"

namespace testing_support {
namespace {

using namespace MatchThree;

// The plain function pointer accepts named functions, template instances and lambdas without
// captures alike. With the default mission, nothing is expected to arrive at the panel.
struct Obstacles {
    const char* name;
    void (*place)(Level&);
    // Each step of this mission is something that flies to the panel.
    MissionTypeEnum flown = Mission_None;
};

// One of each level, and some more of the first, spread over the board.
template <MyElement kKind, int kTopLevel>
void Scatter(Level& level) {
    const Cell cells[] = {{1, 1}, {3, 1}, {5, 1}, {1, 3}, {3, 3}, {5, 3}, {2, 5}, {4, 5}};
    // Levels go round from 1 to the top one: with a top of 5 the eight cells get 1, 2, 3, 4, 5, 1,
    // 2, 3.
    for (int i = 0; const Cell cell : cells) level.Element(cell, kKind, i++ % kTopLevel + 1);
}

template <MyElement kKind, int kLevel>
void Pair(Level& level) {
    level.Elements({{1, 2}, {4, 3}}, kKind, kLevel);
}

void ColourStones(Level& level) {
    // Two rows of four, the upper one a level higher. For i = 5 the cell is {2, 3}, the level 2
    // and the last argument 2.
    for (int i = 0; i < 8; ++i) level.Element({i % 4 * 2, i / 4 * 2 + 1}, Ele_ColourStone, i / 4 + 1, i % 4 + 1);
}

void Fences(Level& level) {
    for (int side = 1; side <= 4; ++side) level.Element({side + 1, side}, Ele_Fence, 1, side);
}

void Bears(Level& level) {
    // The ice covers two cells of a column at the first bear and two cells of a row at the second.
    level.Element({1, 4}, Ele_BearBottomIce, 1, 1).Element({3, 3}, Ele_BearBottomIce, 1, 2);
    level.Elements({{1, 4}, {1, 3}, {3, 3}, {4, 3}}, Ele_Ice);
}

void BearsInHoney(Level& level) {
    Pair<Ele_Honey, 1>(level);
    Pair<Ele_BearInHoney, 1>(level);
}

void Marshmallow(Level& level) {
    level.Elements({{0, 0}, {1, 0}, {3, 3}}, Ele_Marshmallow_Lump).Element({3, 3}, Ele_Marshmallow_Net);
}

// They hold snow or bombs.
void Gifts(Level& level) {
    // The whole level is replaced, so what Board() had set is lost and the colours and moves must
    // be given again. The strings list the top row first while cells count rows from the bottom:
    // the A in the sixth string is Cell(1, 1).
    level = Level{".......", ".......", ".......", "...B...", ".....C.", ".A.....", "......."}.Colours(4).Moves(99);
    for (const Cell cell : {Cell(1, 1), Cell(3, 3), Cell(5, 2)}) level.Effect(cell, PiecesEffect_Gift);
    level.Set("giftRandomEle", "[15,2,5, 12,1,5]");
}

// The names become test names, so they must be unique and without spaces. Hard stones and lamps
// are listed with and without a mission, since a hit differs when something has to fly to the
// panel.
const Obstacles kDrawn[] = {
    {"Ice", Scatter<Ele_Ice, 2>},
    {"Snow", Scatter<Ele_Snow, 5>},
    {"Vine", Scatter<Ele_Vine, 1>},
    {"IceBrick", Scatter<Ele_IceBrick, 5>},
    {"Honey", Scatter<Ele_Honey, 5>},
    {"HardStoneWithoutMission", Scatter<Ele_HardStone, 5>},
    {"HardStone", Scatter<Ele_HardStone, 2>, Mission_HardStone},
    {"LampWithoutMission", Scatter<Ele_Lamp, 2>},
    {"Lamp", Scatter<Ele_Lamp, 2>, Mission_Lamp},
    {"ColourStone", ColourStones},
    {"Fence", Fences},
    {"BearUnderIce", Bears, Mission_BearBottomIce},
    {"BearInHoney", BearsInHoney, Mission_BearInHoney},
    {"Chocolate",
     [](Level& level) {
         level.Elements({{0, 0}, {1, 0}, {3, 3}}, Ele_Chocolate);
     }},
    {"WhiteChocolate",
     [](Level& level) {
         level.Element({0, 0}, Ele_WhiteChoc, 1).Element({3, 3}, Ele_WhiteChoc, 2);
     }},
    {"ChocolateMachine", Pair<Ele_ChocMachine, 1>},
    {"Marshmallow", Marshmallow},
    {"Jam", Scatter<Ele_Jam, 1>},
    {"FruitDish", Pair<Ele_FruitDish, 8>, Mission_FruitDish},
    {"Egg", Scatter<Ele_Egg, 3>},
    {"JellyCake", Pair<Ele_JellyCake, 2>},
    {"Mushroom", Pair<Ele_Mushroom, 2>},
    {"Portal",
     [](Level& level) {
         level.Portal({1, 4}, {5, 2});
     }},
    {"Gift", Gifts},
};

class EveryObstacle : public ObstacleTest, public testing::WithParamInterface<Obstacles> {
protected:
    // The obstacles are laid before the mission is added, because a layout may replace the level
    // as a whole.
    static Level Filled() {
        Level level = Board().Colours(4);
        GetParam().place(level);
        return GetParam().flown == Mission_None ? level : Collecting(level, GetParam().flown);
    }
};

TEST_P(EveryObstacle, IsShownAsTheEngineHasItAfterEachMove) {
    const MissionTypeEnum mission = GetParam().flown;
    int collected = 0;
    for (const uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Start(Filled(), seed);
        ASSERT_TRUE(PlaysInStep(8));
        collected += Arrived(mission);
        // What the panel has received must equal the engine's own progress, so an item that got
        // lost or was counted twice in flight shows up here.
        EXPECT_EQ(Arrived(mission), Engine().getMissionProgress().valueOr(mission));
        Leave();
    }
    // Summed over the seeds, as one of them alone may collect nothing. It keeps the comparison
    // above from passing merely because both sides stayed at zero.
    EXPECT_EQ(collected > 0, mission != Mission_None);
}

TEST_P(EveryObstacle, LeavesNothingBehindWhenTheBattleEndsDuringAShow) {
    std::optional<size_t> nodes;
    for (const int frames : {25, 45, 70, 110}) {
        // The number serves as the seed as well as the moment of leaving, so the rounds differ in
        // their boards too.
        Start(Filled(), frames);
        ASSERT_TRUE(AutoMove());
        Frames(frames);
        Leave();
        Pass(1.5f);
        // In the first round there is no earlier count and the value is compared with itself. From
        // the second on, a node left over by the previous battle makes the count differ.
        EXPECT_EQ(NodeCount(), nodes.value_or(NodeCount()));
        nodes = NodeCount();
    }
}

INSTANTIATE_TEST_SUITE_P(Views, EveryObstacle, testing::ValuesIn(kDrawn),
                         [](const auto& info) { return info.param.name; });

using ObstacleViews = ObstacleTest;

TEST_F(ObstacleViews, KindsThatAreNotDrawnAreStillPlayed) {
    for (const MyElement kind : {Ele_Fly, Ele_IceBox, Ele_MagicBox, Ele_MagicStone, Ele_RocketShell, Ele_PoppingCandy,
                                 Ele_BlackCandy, Ele_JellyBomb, Ele_TransBoard}) {
        SCOPED_TRACE(kind);
        // With a balloon and a chameleon.
        Level level{".......", "..O..A.", ".......", ".......", ".......", ".......", "......."};
        level.Colours(4).Effect({5, 5}, PiecesEffect_Chameleon);
        if (kind == Ele_TransBoard) {
            // A belt through the whole of row 2, where a cell names its right neighbour as the
            // next one. The modulo closes the loop: column 6 leads to (6 + 1) % 7 = 0.
            for (int column = 0; column < 7; ++column)
                level.Element({column, 2}, kind, Direction_Right, (column + 1) % 7, 2);
        } else {
            level.Element({1, 2}, kind, 1, 1).Element({4, 3}, kind, 2, 2);
        }
        Start(level);
        // Running out of moves ends the loop without a failure, unlike in PlaysInStep. A board
        // that does not settle still fails.
        for (int move = 0; move < 8 && AutoMove(); ++move) ASSERT_TRUE(Settle());
        Leave();
    }
    // The balloon's sprite has no name.
    std::erase_if(log.problems,
                  [](const std::string& line) { return line.ends_with("sprite: ") || line.ends_with("sprite : "); });
}

TEST_F(ObstacleViews, TheHoneyFloorOutlinesWhatIsLeft) {
    Ready(Board().Elements({{0, 0}, {1, 0}}, Ele_Honey));
    ::Battle().ChessBoardCenter = {0.5f, -1.0f, 0.0f};
    Begin();
    // Floor tiles sit on the corners of cells, so two cells side by side need 3 * 2 = 6, and the
    // one left later needs 4. The number in a sprite's name adds up the honey around the corner: 1
    // upper left, 2 upper right, 4 lower left, 8 lower right. Corner 0*1 has honey above on both
    // sides, 1 + 2 = 3, and keeps 1 once the right cell is gone.
    EXPECT_EQ(CountNodes("HoneyTile_"), 6);
    EXPECT_EQ(SpriteOf(&NodeAt("HoneyTile_0*1")), "fengmi_floor_3");
    EXPECT_EQ(SpriteOf(&NodeAt("HoneyTile_1*1")), "fengmi_floor_12");
    EXPECT_NEAR(NodeAt("HoneyTile_1*1").Position().y, (CellCenter(0, 0).y + CellCenter(0, 1).y) / 2, 0.001f);

    ItemBase* right = ItemAt({1, 0}, Ele_Honey);
    // The level has to be 0 before the message goes out, as the item is all that the message
    // carries.
    right->SetItemLevel(0);
    post(MsgItemMatch(right));
    EXPECT_EQ(CountNodes("HoneyTile_"), 4);
    EXPECT_EQ(SpriteOf(&NodeAt("HoneyTile_0*1")), "fengmi_floor_1");
    EXPECT_EQ(SpriteOf(&NodeAt("HoneyTile_1*1")), "fengmi_floor_4");
}

TEST_F(ObstacleViews, WhatIsHitWhileItGrowsDoesNotAppearAfterwards) {
    Start(Board());
    MatchDataPool& pool = Engine().level();
    // The items come straight from the pool and are given a cell by hand, so the growth and the
    // hit can be timed to the frame.
    ItemBase* lump = pool.make<ItemMarshmallowLump>(1);
    ItemBase* net = pool.make<ItemMarshmallowNet>(1);
    ItemBase* chocolate = pool.make<ItemChocolate>(1);
    for (ItemBase* item : {lump, net, chocolate}) item->setCell({2, 2});
    post(MsgMarshmallowSpread(nullptr, lump));
    post(MsgMarshmallowGrow(net));
    post(MsgChocolateSpread(nullptr, nullptr, chocolate));
    Frames(3);
    for (ItemBase* item : {lump, net, chocolate}) post(MsgItemMatch(item));
    // Long enough for a growth that was not cancelled to finish and leave its effect among the
    // spawned ones.
    Pass(3.0f);
    EXPECT_THAT(Effects(), testing::IsEmpty());
}

TEST_F(ObstacleViews, WhatAHitLeavesBehindLandsOnTheObstacleWhileTheBoardShakes) {
    Level level = Board().Element({1, 1}, Ele_Lamp, 1).Element({3, 1}, Ele_Marshmallow_Lump);
    level.Element({5, 1}, Ele_Marshmallow_Lump).Element({5, 1}, Ele_Marshmallow_Net);
    Start(level.Element({1, 4}, Ele_JellyCake, 2).Element({4, 4}, Ele_Egg, 1));
    ItemBase* rightTop = nullptr;
    // The search covers the cells around the anchor, and those without a part of the cake yield
    // null. The quarter's own corner type decides, not its cell.
    for (const Cell cell : {Cell(1, 4), Cell(2, 4), Cell(1, 5), Cell(2, 5), Cell(1, 3), Cell(2, 3)}) {
        ItemBase* quarter = ItemAt(cell, Ele_JellyCake);
        if (quarter && quarter->as<ItemJellyCake>()->CornerType == SquareCorner_RightTop) rightTop = quarter;
    }
    ASSERT_TRUE(rightTop);
    // As a shake leaves the board for a frame.
    NodeAt("GameScene").SetPosition({0.3f, -0.2f, 0.0f});

    struct Case {
        const char* effect;
        ItemBase* item;
        int levelLeft;
        // From the obstacle, in tiles.
        tf::Vec2 offset{0.0f};
    };
    // Names are compared by their beginning. The open bracket in the net's name keeps it from
    // matching the lump's effect, which has a 1 in that place. The cake's effect belongs in the
    // middle of the cake, half a tile left of and below its right top quarter.
    const Case cases[] = {
        {"eff_element_lamp", ItemAt({1, 1}, Ele_Lamp), 0},
        {"eff_element_zhizhuwang1", ItemAt({3, 1}, Ele_Marshmallow_Lump), 0},
        {"eff_element_zhizhuwang(", ItemAt({5, 1}, Ele_Marshmallow_Net), 0},
        {"eff_element_jellycake_1", rightTop, 1, {-0.5f, -0.5f}},
        {"fx_element_egg_d_over", ItemAt({4, 4}, Ele_Egg), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        ASSERT_TRUE(c.item && NodeOf(c.item));
        // Read before the hit, which may move the node or give it back to the pool.
        const tf::Vec3 obstacle = NodeOf(c.item)->Position();
        c.item->SetItemLevel(c.levelLeft);
        if (auto* egg = c.item->as<ItemEgg>()) {
            post(MsgItemEggBrood(egg, {}));
        } else {
            post(MsgItemMatch(c.item));
        }
        const auto spawned = Pools().Pool()->Spawned();
        const auto effect = std::ranges::find_if(
            spawned, [&](const tf::Node* node) { return node->name.starts_with(c.effect) && node->IsActive(); });
        ASSERT_NE(effect, spawned.end());
        const tf::Vec3 expected = obstacle + tf::Vec3(c.offset * TileSize(), 0.0f);
        // The scene is shifted by (0.3, -0.2), so an effect placed as if the board were at rest
        // would miss by about 0.36.
        EXPECT_LT(glm::distance((*effect)->Position(), expected), 0.001f);
    }
}

TEST_F(ObstacleViews, EveryLevelOfEveryObstacleHasItsLook) {
    Level level = Level::Random(9, 9);
    const std::pair<MyElement, int> kLayered[] = {{Ele_Snow, 5},      {Ele_IceBrick, 5}, {Ele_Honey, 5},
                                                  {Ele_HardStone, 5}, {Ele_Egg, 3},      {Ele_WhiteChoc, 2}};
    // One kind to a row with its levels side by side: snow fills {0, 0} to {4, 0} with levels 1 to
    // 5. The cells used further down must stay clear of these.
    for (int row = 0; const auto& [kind, top] : kLayered) {
        for (int i = 0; i < top; ++i) level.Element({i, row}, kind, i + 1);
        ++row;
    }
    for (int i = 0; i < 2; ++i) {
        level.Element({i + 3, 4}, Ele_Lamp, i + 1).Element({i + 2, 5}, Ele_Mushroom, i + 1);
        level.Element({i, 6}, Ele_Ice, i + 1).Element({i + 7, 4}, Ele_Marshmallow_Lump);
        level.Element({i + 5, 4}, Ele_Fence, 1, i + 1);
    }
    // Six colours in two rows of three: i = 4 gives the cell {6, 1} and colour 5.
    for (int i = 0; i < 6; ++i) level.Element({5 + i % 3, i / 3}, Ele_ColourStone, 1, i + 1);
    level.Element({5, 3}, Ele_FruitDish, 8).Element({7, 3}, Ele_JellyCake, 2).Element({8, 4}, Ele_Marshmallow_Net);
    level.Element({4, 5}, Ele_Chocolate).Element({5, 5}, Ele_ChocMachine).Element({2, 6}, Ele_Vine);
    level.Element({3, 6}, Ele_Jam).Element({0, 2}, Ele_BearInHoney).Portal({6, 6}, {8, 1});
    level.Element({0, 7}, Ele_BearBottomIce, 1, 1).Element({0, 7}, Ele_Ice);
    Start(level);
    // With zero moves the board is compared once, as it stands after the start.
    EXPECT_TRUE(PlaysInStep(0));
    Shoot("obstacles");
}

}  // namespace
}  // namespace testing_support
