// Layouts that invite a turn without end. Settling throws when a turn does not finish.
#include <algorithm>

#include "tests/engine/fixtures/battle.h"

namespace MatchThree {
namespace {

using namespace testing_support;

using EndlessTurns = EngineTest;

TEST_F(EndlessTurns, PiecesThatFlowInACircleComeToRestUntilASpawnerCanReachThem) {
    for (const int model : {1, 2}) {
        SCOPED_TRACE(model);
        MatchConfig::Cof_DropModel = model;
        // The first column runs through the portal into the second, from which pieces slide back under the snow.
        Battle battle(Level{".D#ABC", "AE#CDE", "BF#BAB", "CE#ABA"}
                          .Element({0, 3}, Ele_Snow)
                          .Portal({0, 0}, {1, 3})
                          .Spawners({{0, 3}}));
        const auto emptyCells = [&] { return std::ranges::count(battle.pool()._chessBoard, nullptr); };
        const auto emptyAtStart = emptyCells();

        battle.Hammer({0, 0});
        EXPECT_EQ(battle.BrokenInvariant(), "");
        EXPECT_EQ(emptyCells(), emptyAtStart + 1);

        battle.Hammer({0, 3});
        EXPECT_EQ(battle.BrokenInvariant(), "");
        EXPECT_EQ(emptyCells(), emptyAtStart - 1) << "both the gap and the snow's cell are filled";
    }
}

TEST_F(EndlessTurns, EachMagicStoneOfARingFiresOnce) {
    Battle battle(Level{"._.##ABC", "___##BAB", "._.##ABA"}
                      .Element({0, 0}, Ele_MagicStone, 1, Direction_Down)
                      .Element({2, 0}, Ele_MagicStone, 1, Direction_Right)
                      .Element({2, 2}, Ele_MagicStone, 1, Direction_Top)
                      .Element({0, 2}, Ele_MagicStone, 1, Direction_Left)
                      .NoSpawners());
    battle.Hammer({0, 0});
    EXPECT_EQ(battle.Count(Msg_MagicStoneBombStart), 4);
}

TEST_F(EndlessTurns, MagicBoxesThatArmEachOtherComeToRest) {
    Battle battle(Level{"...#ABC", "####BAB", "####ABA"}
                      .Elements({{0, 2}, {1, 2}, {2, 2}}, Ele_MagicBox, 1)
                      .Set("magicboxMatchNum", "3")
                      .Set("magicboxPriority", "[37, 1]")
                      .NoSpawners());
    battle.Hammer({0, 2});
    EXPECT_GT(battle.Count(Msg_MagicBoxStrikeMatch), 25);
}

TEST_F(EndlessTurns, ACascadeOfASingleColourEnds) {
    // An oversize board refills only as fast as its zone, so its cascade is the slowest.
    const Level boards[] = {Level::Random(7, 7), Level::Random(9, 15).Set("focus", "[4, 10, 4, 4]")};
    for (const int model : {1, 2}) {
        for (Level board : boards) {
            SCOPED_TRACE(model);
            MatchConfig::Cof_DropModel = model;
            Battle battle(board.Set("colorProbability", "[[1, 1]]"));
            while (battle.director().getRemainStep() > 15) ASSERT_TRUE(battle.AutoMove());
            EXPECT_EQ(battle.BrokenInvariant(), "");
        }
    }
}

// The end sequence of a won level that has many moves left is a long cascade, but not one that feeds itself.
TEST_F(EndlessTurns, TheBonusOfAnOrdinaryLevelDropsOnlyItsColours) {
    // Else the end sequence enables every colour on purpose.
    MatchConfig::Cof_MaxColorWhenComplete = 1;
    for (const int model : {1, 2}) {
        MatchConfig::Cof_DropModel = model;
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE(testing::Message() << "model " << model << ", seed " << seed);
            Battle battle(Level::Random(9, 9).Colours(4).Moves(52).Mission(Mission_ColorA, 3), seed);
            int strangers = 0;
            battle.On<MsgPiecesDrop>([&](const MsgPiecesDrop& drop) {
                for (const Pieces* piece : *drop.piecesDropList) {
                    strangers += piece->isBaseColorTypePieces() && piece->PiecesType > PiecesType_D;
                }
            });
            while (!battle.Result()) ASSERT_TRUE(battle.AutoMove());
            EXPECT_GE(battle.Count(Msg_StepToEffect), 40) << "a long bonus";
            EXPECT_EQ(strangers, 0);
        }
    }
}

TEST_F(EndlessTurns, ACascadeOfASingleColourEndsInTheBonusToo) {
    MatchConfig::Cof_MaxColorWhenComplete = 1;
    for (const int model : {1, 2}) {
        SCOPED_TRACE(model);
        MatchConfig::Cof_DropModel = model;
        Battle battle(Level::Random(7, 7).Set("colorProbability", "[[1, 1]]").Moves(32).Mission(Mission_ColorA, 3));
        while (!battle.Result()) ASSERT_TRUE(battle.AutoMove());
        EXPECT_TRUE(battle.Result()->victory);
        EXPECT_GE(battle.Count(Msg_StepToEffect), 25);
    }
}

TEST_F(EndlessTurns, AJellyBombWhoseOwnerQuarterIsOverbuiltRecoversFromAHit) {
    Battle battle(Level::Random(7, 7).Element({1, 1}, Ele_JellyBomb).Element({0, 2}, Ele_FruitDish));
    battle.Hammer({2, 0});
    battle.Hammer({2, 0});
    EXPECT_EQ(battle.LevelAt({2, 0}, Ele_JellyBomb), 6);
}

TEST_F(EndlessTurns, AJellyBombAcrossTheEdgeOfTheZoneRecoversFromAHit) {
    // The zone ends at row 8, so the owner quarter lies outside it.
    Battle battle(Level::Random(9, 12).Element({0, 9}, Ele_JellyBomb).Set("focus", "[4, 4]"));
    battle.Hammer({0, 8});
    battle.Hammer({1, 8});
    EXPECT_EQ(battle.LevelAt({0, 9}, Ele_JellyBomb), 6);
}

}  // namespace
}  // namespace MatchThree
