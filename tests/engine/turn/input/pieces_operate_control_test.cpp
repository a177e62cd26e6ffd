/*
 * Checks what the player's swaps and taps do from the moment they are tried: whether they are
 * accepted, which messages they post, when a move is paid for and when the pieces go back. Most
 * tests load the same quiet board, try a swap, and then either step the game loop by hand to look
 * at a moment in between or let the battle settle and compare the outcome. Messages are watched
 * before the swap is tried, because the list that Watch() returns fills as they arrive.
 */
#include <gmock/gmock.h>

#include "tests/engine/turn/quiet_level.h"

using namespace MatchThree;
using namespace testing_support;
using testing::ElementsAre;

namespace {

using Swaps = EngineTest;

TEST_F(Swaps, AreExchangedAtOnceAndPaidForWhenTheyHaveShown) {
    Battle battle(QuietLevel());
    ASSERT_TRUE(battle.director().trySwapPieces(2, 2, 2, 3));
    EXPECT_EQ(battle.Board()[0], "AAADC");
    // A swap shows for 0.3 s: after 0.29 s it is still unpaid, and the next 0.02 s carry it past
    // the end.
    battle.director().matchGameLoop(0.29f);
    EXPECT_THAT(battle.Posted(), ElementsAre(Msg_ChessBoardWillChange, Msg_SwapPieces));

    battle.director().matchGameLoop(0.02f);
    EXPECT_EQ(battle.director().MatchState(), GameState_Matching);
    EXPECT_EQ(battle.director().getRemainStep(), 19);
    battle.Settle();
    EXPECT_EQ(battle.Board()[0], "___DC");
}

TEST_F(Swaps, WithoutAMatchAreUndoneForFree) {
    Battle battle(QuietLevel());
    const Picture before = battle.Board();
    const auto& swaps = battle.Watch<MsgSwapPieces>();
    ASSERT_TRUE(battle.Swap({4, 3}, {4, 2}));
    EXPECT_EQ(battle.Board(), before);
    EXPECT_EQ(battle.director().getMoveStep(), 0);
    ASSERT_EQ(swaps.size(), 2u);
    EXPECT_TRUE(swaps[1].swapBack);
    // 0.3 s for the swap and 0.4 s for the way back make 42 frames at 60 a second.
    EXPECT_NEAR(battle.Frames(), (0.3 + 0.4) * 60, 2);
}

TEST_F(Swaps, AreRefusedSilentlyUnlessTheTargetIsInTheWay) {
    const struct {
        const char* why;
        Cell from, to;
        // True where the player is shown the refusal. A vine refuses silently where the swap
        // starts, but visibly where it is aimed.
        bool obstructed;
    } cases[] = {
        {"diagonal", {0, 0}, {1, 1}, false},      {"two apart", {0, 0}, {2, 0}, false},
        {"from outside", {-1, 0}, {0, 0}, false}, {"from a vine", {4, 0}, {3, 0}, false},
        {"to outside", {0, 0}, {-1, 0}, true},    {"to a vine", {3, 0}, {4, 0}, true},
        {"over a fence", {1, 1}, {0, 1}, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.why);
        Battle battle(QuietLevel().Element({4, 0}, Ele_Vine).Element({0, 1}, Ele_Fence, 1, 1));
        const auto& blocked = battle.Watch<MsgPiecesSwapBeObstruct>();
        EXPECT_FALSE(battle.Swap(each.from, each.to));
        ASSERT_EQ(battle.Posted().size(), each.obstructed ? 2u : 0u);
        if (each.obstructed) {
            EXPECT_EQ(blocked.at(0).moveDirection, each.to - each.from);
        }
    }
}

TEST_F(Swaps, OverlapOnlyWhenTheRulesAllowItAndMovesAreLeft) {
    const struct {
        bool inMatching;
        int moves;
        bool accepted, obstructed;
    } cases[] = {{true, 2, true, false}, {true, 1, false, true}, {false, 2, false, false}};
    // No loop runs between the two swaps, so the first is not yet paid for when the second is
    // tried. With one move left it must count all the same, or the level would be overdrawn.
    for (const auto& each : cases) {
        Battle battle(QuietLevel().Moves(each.moves));
        battle.director().setSwapEnableInMatching(each.inMatching);
        ASSERT_TRUE(battle.director().trySwapPieces(2, 2, 2, 3));
        EXPECT_EQ(battle.director().trySwapPieces(3, 1, 3, 0), each.accepted);
        EXPECT_EQ(battle.Count(Msg_PiecesSwapBeObstruct), each.obstructed);
        battle.Settle();
        EXPECT_EQ(battle.director().getMoveStep(), each.accepted ? 2 : 1);
    }
}

TEST_F(Swaps, ASquareCountsOnlyWhereSquaresMatch) {
    for (const int squares : {1, 2}) {
        MatchConfig::Cof_MatchSquare = squares;
        // The swap brings an A to (1, 1), which completes a square in columns 0 and 1 of the two
        // upper rows but no line of three. Setting 2 lets squares match and 1 does not, so squares
        // - 1 is the number of moves paid.
        Battle battle(Level{"AACD", "ABAC", "DDED"}.NoSpawners());
        battle.Swap({2, 1}, {1, 1});
        EXPECT_EQ(battle.director().getMoveStep(), squares - 1);
    }
}

TEST_F(Swaps, OnlyColourlessSpecialsFireOnATapOrAnySwap) {
    for (const int colourless : {1, 2}) {
        MatchConfig::Cof_EffectWithColor = colourless;
        for (const bool tap : {false, true}) {
            Battle battle(QuietLevel().Effect({4, 3}, PiecesEffect_Horizontal));
            // C and B make no line when they change places here, so a move is paid only if the
            // clearer itself fires.
            tap ? battle.Tap({4, 3}) : battle.Swap({4, 3}, {4, 2});
            EXPECT_EQ(battle.director().getMoveStep(), colourless - 1);
            EXPECT_EQ(battle.Count(Msg_HorizontalMatch), colourless - 1);
        }
    }
}

// The player is shown that a swap across the edge of the zone is in the way, from either side.
TEST_F(Swaps, NothingOutsideTheFocusZoneCanBeMoved) {
    Battle battle(Level::Random(9, 12).Set("focus", "[4, 4]").Effect({0, 9}, PiecesEffect_Bomb));
    const auto& blocked = battle.Watch<MsgPiecesSwapBeObstruct>();
    EXPECT_FALSE(battle.Tap({0, 9}));
    EXPECT_EQ(battle.Posted().size(), 0u);
    EXPECT_FALSE(battle.Swap({0, 9}, {0, 8}));
    EXPECT_FALSE(battle.Swap({0, 8}, {0, 9}));
    ASSERT_EQ(blocked.size(), 2u);
    // The message names the piece that the swap starts from, whichever side of the edge that is.
    EXPECT_EQ(blocked[0].targetPieces, battle.PieceAt({0, 9}));
    EXPECT_EQ(blocked[0].moveDirection, Cell(0, -1));
    EXPECT_EQ(blocked[1].targetPieces, battle.PieceAt({0, 8}));
    EXPECT_EQ(battle.director().getMoveStep(), 0);
}

TEST_F(Swaps, AColourBombLocksItsTargetsWhileTheSwapShows) {
    Battle battle(QuietLevel().Effect({4, 3}, PiecesEffect_Color));
    EXPECT_FALSE(battle.Tap({4, 3}));
    ASSERT_TRUE(battle.director().trySwapPieces(4, 3, 4, 2));
    // The bomb is swapped with a B, so the B at (0, 2) is locked as a target at once, before any
    // loop has run, while the D at (0, 1) stays free.
    EXPECT_FALSE(battle.director().isExistSwapEnablePieces(0, 2));
    EXPECT_TRUE(battle.director().isExistSwapEnablePieces(0, 1));
}

TEST_F(Swaps, AForcedSwapIsFreeAndStaysWithoutAMatch) {
    Battle battle(QuietLevel());
    GameDirector& director = battle.director();
    ASSERT_TRUE(director.fixedMatchSwap(2, 2, 2, 3));
    // This takes the A out of (0, 3). The swap found above would then no longer make AAA in the
    // top row, so it must be gone once the board has settled.
    director.useForceSwapItem(0, 3, 0, 2);
    battle.Settle();
    EXPECT_THAT(battle.Board(), ElementsAre("BABDC", "ACACB", "DECDE", "CDDEC"));
    EXPECT_EQ(battle.Count(Msg_GameStateChange), 0);
    EXPECT_FALSE(director.fixedMatchSwap(2, 2, 2, 3));

    // Brings an A down to (1, 2), and the row there becomes AAACB: a forced swap that does match
    // scores, still without costing a move.
    director.useForceSwapItem(1, 3, 1, 2);
    battle.Settle();
    EXPECT_GT(battle.Score(), 0);
    EXPECT_EQ(director.getMoveStep(), 0);
}

TEST_F(Swaps, AForcedSwapThatTakesTheLastMoveAwayLeadsToAShuffle) {
    Battle battle(Level{"AABA", "CDEC"});
    // The only move was to exchange the B with the last A of the top row. Afterwards the three As
    // lie at (0, 0), (1, 1) and (3, 1), where no single swap lines them up.
    battle.director().useForceSwapItem(0, 1, 0, 0);
    battle.Settle();
    EXPECT_EQ(battle.Count(Msg_Shuffle), 1);
    EXPECT_EQ(battle.BrokenInvariant(), "");
}

}  // namespace
