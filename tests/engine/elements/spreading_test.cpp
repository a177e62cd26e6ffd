/*
 * Checks how chocolate, marshmallow and lamps grow after a move, and what holds them back. Most
 * tests play a battle and let PassMove use up a move that matches nothing, then read the cells and
 * levels recorded for the kind. The test of the marshmallow roll calls its control directly on a
 * battle that is not started, so that it can choose the random number.
 */
#include "engine/elements/spreading/marshmallow_control.h"
#include "tests/engine/elements/stage.h"

using namespace MatchThree;
using namespace testing_support;
using namespace testing;

namespace {

using Chocolate = EngineTest;

TEST_F(Chocolate, TakesOnePieceAfterEachMoveAndRaisesAClearAllMission) {
    Battle battle(Stage({".ABC"}).Element({0, 0}, Ele_Chocolate).Mission(Mission_Chocolate, 999));
    const auto& spreads = battle.Watch<MsgChocolateSpread>();
    PassMove(battle);
    PassMove(battle);

    EXPECT_EQ(RowOf(battle, 0), "___C");
    ASSERT_EQ(spreads.size(), 2u);
    // The chocolate made by the first move is the source of the second spread. The mission target
    // given as 999 ends as 3, the number of chocolates on the board.
    EXPECT_EQ(spreads[1].sourceItem, spreads[0].newChocolate);
    EXPECT_EQ(spreads[1].beCoveredPieces->PiecesType, PiecesType_B);
    EXPECT_FALSE(spreads[1].newChocolate->isBeMatchLocked());
    EXPECT_EQ(battle.pool().getFixedMissionTarget(Mission_Chocolate), 3);
}

TEST_F(Chocolate, ChoosesItsVictim) {
    const struct {
        const char* what;
        Level level;
        const char* after;
    } cases[] = {
        {"a plain piece before a special", Stage({"*.A"}), "*__"},
        {"a special when there is nothing else", Stage({"*.L"}), "__L"},
        {"never an ingredient or a balloon", Stage({"a.O"}), "a_O"},
        {"not a covered piece", Stage({"A.B"}).Element({0, 0}, Ele_Vine), "A__"},
        {"not across a fence", Stage({"A.B"}).Element({1, 0}, Ele_Fence, 1, 1), "__B"},
    };
    // Taken by value, because Element changes the level and the table is const. The machine in the
    // middle has one neighbour on either side to choose from.
    for (auto [what, level, after] : cases) {
        Battle battle(level.Element({1, 0}, Ele_ChocMachine));
        PassMove(battle);
        EXPECT_EQ(RowOf(battle, 0), after) << what;
    }
}

TEST_F(Chocolate, RestsAfterAMoveThatHitSomeOfItsOwnColour) {
    Battle battle(Stage({"BCA##.C#.D",  //
                         "AAD.######"})
                      .Elements({{3, 0}, {5, 1}}, Ele_Chocolate)
                      .Element({8, 1}, Ele_WhiteChoc, 2));
    // This lines up three A beside the chocolate in column 3 and destroys it. The other chocolate
    // has a C next to it but rests, while the white one still spreads to the D.
    battle.Swap({2, 1}, {2, 0});
    EXPECT_EQ(CellsOf(battle, Ele_Chocolate).size(), 1u);
    EXPECT_EQ(CellsOf(battle, Ele_WhiteChoc).size(), 2u);
}

TEST_F(Chocolate, WhiteGrowsAndSpreadsInTheSameTurn) {
    Battle battle(Stage({".ABC"}).Element({0, 0}, Ele_WhiteChoc));
    PassMove(battle);
    EXPECT_THAT(LevelsOf(battle, Ele_WhiteChoc), ElementsAre(2, 1));
    EXPECT_EQ(battle.Count(Msg_ChocolateGrow), 1);
}

TEST_F(Chocolate, SpreadsOnceForEachOfTwoMovesMadeInOnePhase) {
    Battle battle(Stage({".ABC"}).Element({0, 0}, Ele_Chocolate));
    // PassMove would settle after each move, so both are paid for directly. The second spread then
    // has to wait for a later phase.
    battle.director().operatePiecesStrikeMatch(false);
    battle.director().operatePiecesStrikeMatch(false);
    battle.Step();
    EXPECT_EQ(battle.Count(Msg_ChocolateSpread), 1);
    battle.Settle();
    EXPECT_EQ(battle.Count(Msg_ChocolateSpread), 2);
}

using Marshmallow = EngineTest;

TEST_F(Marshmallow, ARollAboveFiftyMakesALumpAndAnyOtherANet) {
    for (const int roll : {50, 51}) {
        StillBattle battle(Stage({"AB"}).Element({0, 0}, Ele_Marshmallow_Lump).Mission(Mission_Marshmallow, 999));
        // Finds a seed whose first number is the wanted roll, then sets it again so that the
        // control draws that number. This comes after the battle, whose constructor takes a seed
        // of its own.
        uint64_t seed = 0;
        do {
            MatchDataPool::setChessBoardSeed(++seed);
        } while (MatchDataPool::RandomInt(0, 99) != roll);
        MatchDataPool::setChessBoardSeed(seed);

        MarshmallowControl marshmallow(battle.pool());
        marshmallow.happenConsumeStep();
        EXPECT_TRUE(marshmallow.afterHandleComplete());
        EXPECT_FALSE(marshmallow.handleComplete());
        EXPECT_EQ(battle.LevelAt({0, 0}, Ele_Marshmallow_Net), roll == 50 ? 1 : 0);
        EXPECT_EQ(battle.LevelAt({1, 0}, Ele_Marshmallow_Lump), roll == 51 ? 1 : 0);
        EXPECT_EQ(battle.pool().getFixedMissionTarget(Mission_Marshmallow), roll == 51 ? 2 : 1);
    }
}

TEST_F(Marshmallow, FillsWhatItCanButSparesIceAndIngredients) {
    Battle battle(Stage({"aABC"}).Element({1, 0}, Ele_Marshmallow_Lump).Element({3, 0}, Ele_Ice));
    // Six moves exceed the three growths there is room for, one lump and two nets, so the result
    // holds whatever the rolls.
    for (int move = 0; move < 6; ++move) PassMove(battle);
    EXPECT_THAT(CellsOf(battle, Ele_Marshmallow_Lump), ElementsAre(Cell(1, 0), Cell(2, 0)));
    EXPECT_THAT(CellsOf(battle, Ele_Marshmallow_Net), UnorderedElementsAre(Cell(1, 0), Cell(2, 0)));
    EXPECT_EQ(battle.LevelAt({3, 0}, Ele_Ice), 1);
}

using Lamps = EngineTest;

TEST_F(Lamps, AHitLampSitsOneGrowthOutAndBoostersBringNone) {
    Battle battle(Stage({".#."}).Element({0, 0}, Ele_Lamp, 2).Element({2, 0}, Ele_Lamp, 1));
    battle.Hammer({0, 0});
    EXPECT_THAT(LevelsOf(battle, Ele_Lamp), ElementsAre(1, 1));
    // The hit lamp sits this growth out while the other rises from 1 to 2; it joins in again on
    // the next move.
    PassMove(battle);
    EXPECT_THAT(LevelsOf(battle, Ele_Lamp), ElementsAre(1, 2));
    PassMove(battle);
    EXPECT_THAT(LevelsOf(battle, Ele_Lamp), ElementsAre(2, 2));
}

}  // namespace
