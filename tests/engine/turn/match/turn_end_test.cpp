/*
 * Checks what happens once a move is over: chameleons change colour, and at the end of a level the
 * moves left turn pieces into specials, which then fire. Most tests call the steps of MatchControl
 * directly on a small board, in the order that the sequence needs: checkNeedIntoShowTime finds the
 * specials, startMatchCouldAutoMatchPieces queues them, and update fires them. Two tests play to
 * the result instead.
 */
#include "engine/turn/match/match_control.h"
#include "tests/engine/turn/scenario.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using Chameleons = EngineTest;
using EndSequence = EngineTest;

// The chameleon's colour after each of some turns.
std::string Colours(Battle& battle, Cell chameleon, int turns) {
    std::string colours;
    for (int turn = 0; turn < turns; ++turn) {
        EXPECT_TRUE(battle.director().getMatchControl().picesChameleon());
        // Asking for the symbol without an effect gives the letter of the colour, not the sign of
        // a chameleon.
        colours += Symbol(battle.PieceAt(chameleon)->PiecesType, PiecesEffect_None);
    }
    return colours;
}

// The chameleon starts as A, so with two colours the first turn gives B and the next A again. With
// fewer than two there is nothing to swing to, and it stays A.
TEST_F(Chameleons, OfTheFirstTypeSwingBetweenTwoColoursIfTheLevelHasTwo) {
    MatchConfig::Cof_ChameleonType = 1;
    for (const auto& [enabled, expected] : {std::pair{2, "BABA"}, {1, "AAAA"}, {0, "AAAA"}}) {
        Battle battle(
            Level{"AB"}.Effect({1, 0}, PiecesEffect_Bomb).Effect({0, 0}, PiecesEffect_Chameleon).Colours(enabled));
        EXPECT_EQ(Colours(battle, {0, 0}, 4), expected);
    }
}

// B would complete B B B and the present colour is no choice, so with three colours one candidate
// is left each turn: C, then A, then C. That is why every seed gives the same string. With two
// colours B is the only other one, and it is taken in spite of the line.
TEST_F(Chameleons, OfTheSecondTypeAvoidALineWhileTheyCan) {
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Battle battle(Level{"BBA-"}.Effect({2, 0}, PiecesEffect_Chameleon).Colours(3), seed);
        EXPECT_EQ(Colours(battle, {2, 0}, 4), "CACA");
    }
    Battle cornered(Level{"BBA-"}.Effect({2, 0}, PiecesEffect_Chameleon).Colours(2));
    EXPECT_EQ(Colours(cornered, {2, 0}, 1), "B");
}

// A is the only piece that can still be turned. A kind of weight 0 loses to one with weight, if
// all weights are 0 the first entry is taken, and an empty list gives a vertical line.
TEST_F(EndSequence, AMoveTurnsIntoTheSpecialThatTheWeightsGive) {
    const struct {
        std::vector<std::pair<int, int>> weights;
        char special;
    } cases[] = {
        {{{PiecesEffect_Fish, 0}, {PiecesEffect_Bomb, 5}}, '*'},
        {{{PiecesEffect_Fish, 0}, {PiecesEffect_Bomb, 0}}, '>'},
        {{}, '|'},
    };
    for (const auto& [weights, special] : cases) {
        MatchConfig::Cof_StepToEffectWeight = weights;
        Battle battle(Level{"-LA"}.Element({2, 0}, Ele_Vine, 3).Moves(3));
        MatchControl& matches = battle.director().getMatchControl();

        EXPECT_EQ(matches.clearingOneTimesStep(), battle.PieceAt({2, 0}));
        EXPECT_EQ(battle.Board()[0][2], special);
        // The vine goes whole, for 100 a level.
        EXPECT_EQ(battle.Score(), 2500 + 3 * 100);
        // With no plain piece left the move is spent all the same, and so is the one after it, which could find none.
        EXPECT_EQ(matches.clearingOneTimesStep(), nullptr);
        EXPECT_EQ(battle.director().getRemainStep(), 0);
    }
}

TEST_F(EndSequence, MovesLeftOverOnceEveryPieceIsSpecialDoNotHoldUpTheEnd) {
    // Nine pieces to turn, and more moves than the sequence could count down in a day.
    Battle battle(Level{"BACD", "ABDE", "CAEB"}.NoSpawners().Mission(Mission_ColorA, 3).Moves(100'000));
    // Brings the A at (0, 1) between those at (1, 0) and (1, 2). This column of three fulfils the
    // mission with 99,999 moves left.
    ASSERT_TRUE(battle.Swap({0, 1}, {1, 1}));
    ASSERT_TRUE(battle.Result());
    EXPECT_TRUE(battle.Result()->victory);
    EXPECT_EQ(battle.director().getRemainStep(), 0);
}

TEST_F(EndSequence, SpecialsFireFishFirstAndThenInReadingOrder) {
    // With no range, a bomb clears only its own cell, and the long wait keeps the fish from
    // reaching a target within the loop. Each round can then expect a single cell.
    MatchConfig::Cof_Match_Bomb_Range.clear();
    MatchConfig::Cof_FishFlyWaitTime = 5.0f;
    Battle battle(Level{"#*#*", "*###", "###>"});
    battle.pool().increaseGlobalDropLock();
    MatchControl& matches = battle.director().getMatchControl();
    ASSERT_TRUE(matches.checkNeedIntoShowTime());
    ASSERT_TRUE(matches.startMatchCouldAutoMatchPieces(true));

    for (Cell next : {Cell(3, 0), Cell(1, 2), Cell(3, 2), Cell(0, 1)}) {
        battle.Forget();
        // Runs out the pause between two specials. The update of no length after it carries out
        // the hit without starting the next pause.
        matches.update(MatchConfig::Cof_AutoMatchTimeGap);
        matches.update(0.0f);
        EXPECT_EQ(battle.Cleared(), CellList{next});
    }
}

// Once the specials found have been queued, the next look finds only those made since.
TEST_F(EndSequence, ALookFindsTheSpecialsMadeSinceTheLastWasQueued) {
    Battle battle(Level{"*#A", "B#C"}.NoSpawners());
    battle.pool().increaseGlobalDropLock();
    MatchControl& matches = battle.director().getMatchControl();
    ASSERT_TRUE(matches.checkNeedIntoShowTime());
    EXPECT_EQ(matches.specialsFoundToFire(), 1);
    ASSERT_TRUE(matches.startMatchCouldAutoMatchPieces(true));

    battle.PieceAt({2, 0})->changePiecesEffect(PiecesEffect_Bomb);
    matches.checkNeedIntoShowTime();
    // One, not two: the bomb at (0, 1) has not fired yet, as no update has run, but it is already
    // queued and is not counted again.
    EXPECT_EQ(matches.specialsFoundToFire(), 1);
}

TEST_F(EndSequence, EndsWithOrWithoutACombiningPhase) {
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        MatchConfig::Cof_NeedCombineProcess = seed % 2 == 0;
        Battle battle(Level::Random(8, 8).Mission(Mission_ColorA, 3), seed);
        while (!battle.Result()) ASSERT_TRUE(battle.AutoMove());
        // Empty cells are null. A piece that could still match directly would be a special that
        // the end sequence left unfired.
        for (const Pieces* pieces : battle.pool()._chessBoard) EXPECT_FALSE(pieces && pieces->couldSwapMatchDirectly());
    }
}

}  // namespace
