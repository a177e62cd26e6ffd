/*
 * Checks how runs and squares of one colour are joined into chains, and what a chain earns,
 * removes and leaves behind. The scenarios play a whole swap: a picture of the start, the swap, a
 * picture of the end in which x marks a piece that leaves, and the points as a sum over the
 * chains. The later tests mostly skip the swap: they load Blank(), put As on it with Paint() and
 * ask the match control directly which chains it finds. That check reports chains without
 * resolving them, so a test can change the board between two calls and see what the second one
 * makes of it.
 */
#include "engine/turn/match/match_control.h"
#include "tests/engine/turn/scenario.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using Chains = EngineTest;

// A chain earns 10 for each piece that leaves, times its place in the turn, and 20 for a new line clearer or fish, 30
// for a bomb and 60 for a colour bomb.
TEST_F(Chains, EachShapeLeavesItsSpecialWhereThePlayerMoved) {
    // clang-format off
    const Scenario scenarios[] = {
        {"three in a row",
         OnBackdrop({"..A.",
                     "AA.."}), Swap({2, 1}, {2, 0}), {"....",
                                                      "xxx."}, 30, {{Msg_NormalMatchChain, 1}, {Msg_PiecesMatch, 0}}},
        {"four in a row leave a vertical clearer",
         OnBackdrop({"..A.",
                     "AA.A"}), Swap({2, 1}, {2, 0}), {"....",
                                                      "xx|x"}, 30 + 20},
        {"four in a column leave a horizontal clearer",
         OnBackdrop({"A.",
                     "A.",
                     ".A",
                     "A."}), Swap({1, 1}, {0, 1}), {"x.",
                                                    "x.",
                                                    "-.",
                                                    "x."}, 30 + 20},
        {"five leave a colour bomb",
         OnBackdrop({"..A..",
                     "AA.AA"}), Swap({2, 1}, {2, 0}), {".....",
                                                       "xx@xx"}, 40 + 60},
        {"an L leaves a bomb",
         OnBackdrop({"A..",
                     "A..",
                     ".AA",
                     "A.."}), Swap({0, 0}, {0, 1}), {"x..",
                                                     "x..",
                                                     "*xx",
                                                     "..."}, 40 + 30},
        {"four crossing three leave a bomb",
         OnBackdrop({"..A.",
                     "..A.",
                     "AA.A",
                     "..A."}), Swap({2, 0}, {2, 1}), {"..x.",
                                                      "..x.",
                                                      "xx*x",
                                                      "...."}, 50 + 30},
        {"five crossing three leave a colour bomb",
         OnBackdrop({"..A..",
                     "..A..",
                     "AA.AA",
                     "..A.."}), Swap({2, 0}, {2, 1}), {"..x..",
                                                       "..x..",
                                                       "xx@xx",
                                                       "....."}, 60 + 60},
        {"a square leaves a fish",
         OnBackdrop({"AA.",
                     "A.A"}), Swap({2, 0}, {1, 0}), {"xx.",
                                                     "x>."}, 30 + 20},
        {"a square swallows a run of three",
         OnBackdrop({"AA.",
                     "A.A",
                     ".A."}), Swap({1, 0}, {1, 1}), {"xx.",
                                                     "x>x",
                                                     "..."}, 40 + 20},
        {"a square yields to a run of four",
         OnBackdrop({"AA..",
                     "A.AA",
                     ".A.."}), Swap({1, 0}, {1, 1}), {"AA..",
                                                      "x|xx",
                                                      "...."}, 30 + 20},
        {"without squares only the run matches",
         OnBackdrop({"AA.",
                     "A.A",
                     ".A."}), Swap({1, 0}, {1, 1}), {"AA.",
                                                     "xxx",
                                                     "..."}, 30, {}, [] { MatchConfig::Cof_MatchSquare = 1; }},
        {"the lower of two chains comes second and counts double",
         OnBackdrop({"AAF.",
                     "FFAF"}), Swap({2, 1}, {2, 0}), {"xxx.",
                                                      "xx|x"}, 30 + (30 * 2 + 20), {{Msg_NormalMatchChain, 1}}},
        {"the special survives without a combining phase",
         OnBackdrop({"..A.",
                     "AA.A"}), Swap({2, 1}, {2, 0}), {"....",
                                                      "xx|x"}, 30 + 20, {},
         [] { MatchConfig::Cof_NeedCombineProcess = false; }},
        {"a coloured clearer in a chain fires, for 200 in place of 10",
         OnBackdrop({"..A..",
                     "AA..."}).Effect({0, 0}, PiecesEffect_Horizontal),
         Swap({2, 1}, {2, 0}), {".....",
                                "xxxxx"}, 20 + 200 + 2 * 15, {{Msg_HorizontalMatch, 1}},
         [] { MatchConfig::Cof_EffectWithColor = 1; }},
        {"a chain of balloons bursts once, at the moved one",
         OnBackdrop({"..O..",
                     "OO..."}), Swap({2, 1}, {2, 0}), {".xxx.",
                                                       "xxxx."}, 30 + 4 * 10, {{Msg_BalloonBombMatch, 1}}},
    };
    // clang-format on
    RunScenarios(scenarios);
}

// Paints colour A over a loaded board, as a cascade might.
void Paint(Battle& battle, const Picture& picture) {
    const int rows = static_cast<int>(picture.size());
    for (int row = 0; row < rows; ++row) {
        // The last line of a picture is row 0, so a picture smaller than the board covers its
        // bottom left part. With three lines, the first goes to row 2.
        const std::string& line = picture[rows - 1 - row];
        for (int column = 0; column < std::ssize(line); ++column) {
            // Other symbols leave the piece as it is, so a second picture adds to the first. The
            // colour is written without a swap, and a cell marked A must hold a piece.
            if (line[column] == 'A') battle.PieceAt({column, row})->PiecesType = PiecesType_A;
        }
    }
}

Level Blank() {
    // The backdrop offers no move of its own, and a level without a move is refused at loading.
    // The clearer at (4, 3) can be tapped, which counts as one.
    return OnBackdrop({"....-", ".....", ".....", "....."});
}

TEST_F(Chains, TouchingRunsMergeIntoOneChain) {
    // A cell shared by two runs counts once. The first picture has three runs of three that meet
    // in two corners, 9 - 2 = 7; the third has a row and a column of four with one cell in common,
    // 4 + 4 - 1 = 7.
    const struct {
        Picture picture;
        ChainType shape;
        size_t pieces;
    } cases[] = {
        {{"A.A", "A.A", "AAA"}, ChainType_T, 7},
        {{"AAA", ".A.", "AAA"}, ChainType_T, 7},
        {{".A..", ".A..", "AAAA", ".A.."}, ChainType_T, 7},
        // The lower run and one square; the sixth piece stays.
        {{"AAA", "AAA"}, ChainType_Square, 5},
    };
    for (const auto& [picture, shape, pieces] : cases) {
        SCOPED_TRACE(testing::PrintToString(picture));
        Battle battle(Blank());
        Paint(battle, picture);
        const std::vector<MatchChain> chains = battle.director().getMatchControl().checkEnableMatchChain();
        ASSERT_EQ(chains.size(), 1u);
        EXPECT_EQ(chains[0].ChainType, shape);
        EXPECT_EQ(chains[0].getPiecesList().size(), pieces);
    }
}

TEST_F(Chains, AChainWaitsForAFallingPieceUnlessTheRulesSayOtherwise) {
    Battle battle(Blank());
    const MatchControl& matches = battle.director().getMatchControl();
    Paint(battle, {"AAAA"});
    // The piece already stands in its cell and has the right colour; its state alone holds back
    // the whole run, including the three As that have landed.
    battle.PieceAt({3, 0})->DropState = DropState_Dropping;
    EXPECT_TRUE(matches.checkEnableMatchChain().empty());

    // Now the three landed pieces match by themselves and the falling one is left out. The rule
    // changes while the board does not, so the finding must not rest on its earlier empty answer.
    MatchConfig::Cof_NormalMatchWaitDrop = false;
    ASSERT_EQ(matches.checkEnableMatchChain().size(), 1u);
    EXPECT_EQ(matches.checkEnableMatchChain()[0].getPiecesList().size(), 3u);
}

// The finding keeps the runs from one frame to the next and looks again only at the lines that changed: a run that
// joins a held chain on another line, and the landing itself, must still reach the chain.
TEST_F(Chains, AHeldChainTakesInARunThatJoinsItAndResolvesWhenItsPieceLands) {
    Battle battle(Blank());
    const MatchControl& matches = battle.director().getMatchControl();
    Paint(battle, {"AAAA"});
    Pieces* falling = battle.PieceAt({3, 0});
    falling->DropState = DropState_Dropping;
    EXPECT_TRUE(matches.checkEnableMatchChain().empty());

    // Adds (0, 1) and (0, 2) above the left end of the held row. All three pieces of this column
    // have landed, yet it shares (0, 0) with the row and so has to wait as well.
    Paint(battle, {"A...", "A...", "AAAA"});
    EXPECT_TRUE(matches.checkEnableMatchChain().empty());

    // Landing changes no colour, only this state. The chain must then come out complete, with 4 +
    // 3 - 1 = 6 pieces.
    falling->DropState = DropState_None;
    const std::vector<MatchChain> chains = matches.checkEnableMatchChain();
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].ChainType, ChainType_T);
    // The row first, from the left, then the rest of the column from the bottom.
    const std::vector<Pieces*> pieces{battle.PieceAt({0, 0}), battle.PieceAt({1, 0}), battle.PieceAt({2, 0}), falling,
                                      battle.PieceAt({0, 1}), battle.PieceAt({0, 2})};
    EXPECT_EQ(chains[0].getPiecesList(), pieces);
    // The score appears at the top of the column, not at the corner where the two runs meet.
    EXPECT_EQ(chains[0].getShowScorePos(), Cell(0, 2));
}

// A square stands on two rows: one that a change on its upper row completes must be found too, while the runs are
// kept for a chain that waits.
TEST_F(Chains, ASquareCompletedOnItsUpperRowIsFoundWhileAnotherChainWaits) {
    Battle battle(Blank());
    const MatchControl& matches = battle.director().getMatchControl();
    // The top row waits for its falling piece at (3, 3). The three As at the bottom left lack only
    // (1, 1) to be a square, and the empty line in row 2 keeps the two groups from touching.
    Paint(battle, {"AAAA", "....", "A...", "AA.."});
    battle.PieceAt({3, 3})->DropState = DropState_Dropping;
    EXPECT_TRUE(matches.checkEnableMatchChain().empty());

    // Only (1, 1) changes. The lower row of the square stays as it was, so looking just for
    // squares whose lower row has changed would miss this one. The waiting row must not be
    // reported along with it.
    Paint(battle, {".A", ".."});
    const std::vector<MatchChain> chains = matches.checkEnableMatchChain();
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].ChainType, ChainType_Square);
    const std::vector<Pieces*> pieces{battle.PieceAt({0, 0}), battle.PieceAt({1, 0}), battle.PieceAt({0, 1}),
                                      battle.PieceAt({1, 1})};
    EXPECT_EQ(chains[0].getPiecesList(), pieces);
}

TEST_F(Chains, ACascadesSpecialLandsOnTheDrawnPiece) {
    Battle battle(Blank());
    Paint(battle, {"AAAA"});
    // From state 1 the generator gives 16838, and 16838 mod 4 is 2.
    MatchDataPool::setChessBoardSeed(1);
    // No player moved a piece, so the place of the special is drawn among the four of the run. The
    // seed is set after the loading, which draws from the generator too, and directly before this
    // call, because any draw in between could choose another piece.
    battle.director().getMatchControl().update(0.0f);
    EXPECT_EQ(battle.PieceAt({2, 0})->EffectType(), PiecesEffect_Vertical);
}

TEST_F(Chains, APreviewOfASwapLeavesTheBoardAloneAndIsEmptyForTapsAndGonePieces) {
    Battle battle(OnBackdrop({"..A.-", "AA..."}));
    GameDirector& director = battle.director();
    const Picture before = battle.Board();
    // The swap holds pointers to its two pieces and is used again below, after it has been played.
    // value() throws if the board does not offer this swap.
    const MatchSwap swap = director.fixedMatchSwap(2, 1, 2, 0).value();

    const std::vector<MatchChain> chains = director.getMatchChainOfSwap(swap);
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(chains[0].getShowScorePos(), Cell(0, 0));
    EXPECT_EQ(battle.Board(), before);

    // A tap has no second piece, so the preview has to cope with a null pointer here.
    EXPECT_TRUE(director.getMatchChainOfSwap(MatchSwap(battle.PieceAt({4, 1}), nullptr)).empty());
    battle.Swap({2, 1}, {2, 0});
    // The A that was moved has left the board with its chain, so the swap now refers to a piece
    // that is gone.
    EXPECT_TRUE(director.getMatchChainOfSwap(swap).empty());
    EXPECT_EQ(battle.BrokenInvariant(), "");
}

}  // namespace
