/*
 * Sets off single specials and boosters on small drawn boards and compares the cells cleared, the
 * score and the messages. Tables of scenarios cover the ordinary effects, with a last field that
 * changes MatchConfig for a single row. The other tests hold a Battle and call its director step
 * by step, because they look at single frames or alter the board between the swap and the effect.
 * In an expected picture 'x' is a cleared cell and '_' a hole, which the board itself draws as
 * '#'.
 */
#include "tests/engine/turn/scenario.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using Specials = EngineTest;

// A clearer that is set off earns 200 and a bomb 250. A plain piece earns 15 from a line or a fish's splash, 20 from a
// bomb, 25 from a colour bomb and 10 from anything else; liquorice and walnuts earn ten times as much.
TEST_F(Specials, EachClearsItsCells) {
    // Large enough for the whole range around {2, 2}, so nothing is cut off at an edge. The rows
    // that change the handling mode share this board and expect the same cells and score: the mode
    // must not alter what a bomb clears.
    const Level bomb = OnBackdrop({".....", ".....", "..*..", ".....", "....."});
    // The cells at most two steps from the centre, counting steps along rows and columns. That
    // makes 13 with the bomb, so 12 pieces earn 20 each.
    const Picture diamond{"..x..", ".xxx.", "xxxxx", ".xxx.", "..x.."};
    // clang-format off
    const Scenario scenarios[] = {
        {"a horizontal clearer",
         OnBackdrop({".....",
                     ".-..."}), Tap({1, 0}), {".....",
                                              "xxxxx"}, 200 + 4 * 15,
         {{Msg_HorizontalMatch, 1}, {Msg_MatchPosHighLight, 4}, {Msg_PiecesMatch, 5}}},
        {"a vertical clearer swapped with a plain piece fires from its new cell",
         OnBackdrop({"...",
                     "|..",
                     "..."}), Swap({0, 1}, {1, 1}), {".x.",
                                                     ".x.",
                                                     ".x."}, 200 + 2 * 15, {{Msg_VerticalMatch, 1}}},
        {"one special sets off the next",
         OnBackdrop({".....",
                     "-..|.",
                     "....."}), Tap({0, 1}), {"...x.",
                                              "xxxxx",
                                              "...x."}, 2 * 200 + 5 * 15},
        {"liquorice stops one half of a line",
         OnBackdrop({"......",
                     "..-.L."}), Tap({2, 0}), {"......",
                                               "xxxxx."}, 200 + 3 * 15 + 150, {{Msg_LineMatchBroken, 1}}},
        {"a walnut, a hole and a collectable do not",
         OnBackdrop({"......",
                     "-W#a.."}), Tap({0, 0}), {"......",
                                               "xx_axx"}, 200 + 150 + 2 * 15,
         {{Msg_LineMatchBroken, 0}, {Msg_MatchPosHighLight, 4}}},
        {"a balloon that a line hits bursts",
         OnBackdrop({".....",
                     "-..O."}), Tap({0, 0}), {"..xxx",
                                              "xxxxx"}, 200 + 4 * 15 + 3 * 10, {{Msg_BalloonBombMatch, 1}}},
        {"a bomb", bomb, Tap({2, 2}), diamond, 250 + 12 * 20, {{Msg_BombMatch, 1}}},
        {"a bomb in ring mode, which has no rings", bomb, Tap({2, 2}), diamond, 250 + 12 * 20, {},
         [] { MatchConfig::Cof_BombMatchHandleType = 0; }},
        {"a bomb in an unknown mode", bomb, Tap({2, 2}), diamond, 250 + 12 * 20, {},
         [] { MatchConfig::Cof_BombMatchHandleType = 7; }},
        {"a bomb without a range", OnBackdrop({"..", "*."}), Tap({0, 0}), {"..", "x."}, 250, {},
         [] { MatchConfig::Cof_Match_Bomb_Range.clear(); }},
        {"a vertical clearer that gives its cells back one by one",
         OnBackdrop({"..", "|.", "..", ".."}), Tap({0, 2}), {"x.", "x.", "x.", "x."}, 200 + 3 * 15, {},
         [] { MatchConfig::Cof_VerticalMatchUnlockType = 0; }},
        {"a vertical clearer with an unknown way of giving them back",
         OnBackdrop({"..", "|."}), Tap({0, 0}), {"x.", "x."}, 200 + 15, {},
         [] { MatchConfig::Cof_VerticalMatchUnlockType = 7; }},
        {"a colour bomb swapped with a plain piece takes that colour",
         OnBackdrop({"A...A",
                     "@A...",
                     "...A."}), Swap({0, 1}, {1, 1}), {"x...x",
                                                       "xx...",
                                                       "...x."}, 300 + 4 * 25,
         {{Msg_ColorMatch, 1}, {Msg_ColorMatchInProcess, 4}, {Msg_ColorMatchEnd, 1}}},
        {"colour bombs that are hit together take the two commonest colours",
         OnBackdrop({"AFAF.",
                     "FAFAF",
                     "@.-.@"}), Tap({2, 0}), {"xxxx.",
                                              "xxxxx",
                                              "xxxxx"}, 200 + 2 * 15 + 2 * 300 + 9 * 25, {{Msg_ColorMatchEnd, 2}}},
        {"a fish splashes its neighbours and flies to the mission's colour",
         OnBackdrop({"....F",
                     ".>...",
                     "....."}), Tap({1, 1}), {".x..x",
                                              "xxx..",
                                              ".x..."}, 4 * 15 + 10, {{Msg_FishStartFly, 1}}},
    };
    // clang-format on
    RunScenarios(scenarios);
}

// The clearer stands at column 2 of six, with two cells to its left and three to its right. The
// halves advance together until the left one runs out, so the third frame takes {5, 0} alone.
TEST_F(Specials, ALineTakesOneCellASideInEachFrameHoweverLongTheFrame) {
    Battle battle(OnBackdrop({"..-..."}));
    // Keeps pieces from dropping into the emptied cells while the frames are counted.
    battle.pool().increaseGlobalDropLock();
    battle.director().tryClickEffectPiecesMatch(2, 0);
    // This frame goes to the clearer itself. Its neighbours follow in the next one, which is where
    // the loop starts to check.
    battle.director().matchGameLoop(5.0f);

    for (const CellList& expected : {CellList{{1, 0}, {3, 0}}, CellList{{0, 0}, {4, 0}}, CellList{{5, 0}}}) {
        // Drops what was recorded so far, so that Cleared() returns the cells of the coming frame
        // only.
        battle.Forget();
        battle.director().matchGameLoop(5.0f);
        EXPECT_EQ(battle.Cleared(), expected);
    }
}

// The bomb claims colour A when it is swapped, and then finds no 'A' left to hit. The claim must
// be dropped even though no colour match takes place.
TEST_F(Specials, AColourBombWithoutTargetsFreesItsColour) {
    Battle battle(OnBackdrop({"...A", "@A.."}));
    // Starts the swap without playing the turn out, which leaves room to change the pieces before
    // the bomb fires.
    battle.director().trySwapPieces(0, 0, 1, 0);
    // While the swap shows, the aimed colour disappears.
    for (Cell cell : {Cell(0, 0), Cell(3, 1)}) {
        // The swap has already exchanged the two pieces, so {0, 0} now holds the bomb's partner.
        // {3, 1} is the other 'A'.
        battle.PieceAt(cell)->PiecesType = PiecesType_F;
    }
    battle.Settle();
    EXPECT_EQ(battle.Count(Msg_ColorMatchEnd), 0);
    // A flag left set would keep later colour bombs from using this colour, as the next test shows
    // by setting it by hand.
    EXPECT_FALSE(battle.pool().normalPiecesTypeColorAim.valueOr(PiecesType_A));
}

TEST_F(Specials, ThePartnerOfAColourBombGoesBackIntoPlayWhenItsColourIsTaken) {
    // Once as a plain 'A' and once as a bomb. The setting below lets the bomb keep its colour, so
    // that both run into the claim on A.
    for (PiecesEffectType effect : {PiecesEffect_None, PiecesEffect_Bomb}) {
        MatchConfig::Cof_EffectWithColor = 1;
        Battle battle(OnBackdrop({"....", "A@.."}).Effect({0, 0}, effect));
        const Pieces* partner = battle.PieceAt({0, 0});
        // Stands for another colour bomb that has already claimed A. It has to be set before the
        // swap, which is when the colour is looked up.
        battle.pool().normalPiecesTypeColorAim[PiecesType_A] = true;

        PlayWithoutGravity(battle, Swap({0, 0}, {1, 0}));
        // The partner must end as if it had never been swapped: in no match, free to be matched
        // again and with each lock released. A piece left locked or marked would be stuck on the
        // board.
        EXPECT_TRUE(partner->isMatchStateNone());
        EXPECT_TRUE(partner->NormalMatchEnable);
        EXPECT_TRUE(partner->locksAreBalanced());
    }
}

// The hammer and the cross earn 10 a piece, the bomb booster 20.
TEST_F(Specials, EachBoosterClearsItsCellsForFree) {
    // Takes column 1 and row 1, which is seven cells on the board with liquorice: six plain pieces
    // at 10 and the liquorice at 100. If liquorice stops the cross, the right half ends on it at
    // {3, 1}, so {4, 1} stays and five plain pieces are left.
    const Move cross = [](GameDirector& director) { director.useCrossMatchItem(1, 1); };
    // Reaches two cells in each direction, diagonals included. Around {1, 1} that would be columns
    // and rows -1 to 3, and the board cuts off what lies below 0.
    const Move bomb = [](GameDirector& director) { director.useBombPropAtColumnRow(1, 1); };
    const Level withLiquorice = OnBackdrop({"....-", "...L.", "....."});
    // The clearer at {4, 4} lies just outside the bomb's square, so no line adds to the score. The
    // hole at {3, 0} lies inside it and earns nothing.
    const Level roomy = OnBackdrop({"....-", ".....", ".....", ".....", "...#."});
    // Four by four cells less the hole give 15 pieces at 20. Ring by ring, the same cells go in
    // three messages, for the distances 0, 1 and 2 from the centre.
    const Picture square{"....-", "xxxx.", "xxxx.", "xxxx.", "xxx_."};
    // clang-format off
    const Scenario scenarios[] = {
        {"the hammer", OnBackdrop({"..-", "..."}), Hammer({1, 0}), {"..-", ".x."}, 10, {{Msg_StepConsume, 0}}},
        {"the hammer on a special", OnBackdrop({"..-", "..."}), Hammer({2, 1}), {"xxx", "..."}, 200 + 2 * 15},
        {"the cross passes liquorice", withLiquorice, cross, {".x..-",
                                                              "xxxxx",
                                                              ".x..."}, 6 * 10 + 100,
         {{Msg_HorizontalMatch, 0}, {Msg_VerticalMatch, 0}, {Msg_StepConsume, 0}}},
        {"unless the rules say otherwise", withLiquorice, cross, {".x..-",
                                                                  "xxxx.",
                                                                  ".x..."}, 5 * 10 + 100, {{Msg_LineMatchBroken, 1}},
         [] { MatchConfig::Cof_CrossMatchBreakEnable = true; }},
        {"the bomb", roomy, bomb, square, 15 * 20, {{Msg_BombPropMatch, 1}, {Msg_MatchPosHighLight, 15}}},
        {"the bomb, ring by ring", roomy, bomb, square, 15 * 20, {{Msg_BombPropMatch, 3}, {Msg_MatchPosHighLight, 0}},
         [] { MatchConfig::Cof_BombPropMatchHandleType = 0; }},
        {"the bomb in an unknown mode", roomy, bomb, square, 15 * 20, {{Msg_BombPropMatch, 1}},
         [] { MatchConfig::Cof_BombPropMatchHandleType = 7; }},
        {"four cells of the mission's colour",
         OnBackdrop({"F..F-",
                     ".....",
                     "F..F."}), [](GameDirector& director) { director.useRandomMatchProp(); }, {"x..x-",
                                                                                                ".....",
                                                                                                "x..x."}, 4 * 10},
    };
    // clang-format on
    RunScenarios(scenarios);
}

TEST_F(Specials, ABoosterNeedsSomethingToHit) {
    // Four cells for four answers: a special, a bare collectable, a collectable under ice and a
    // hole.
    Battle battle(OnBackdrop({"-aa#"}).Element({2, 0}, Ele_Ice));
    const GameDirector& director = battle.director();
    EXPECT_TRUE(director.checkUseHammerEnable(0, 0));
    EXPECT_FALSE(director.checkUseHammerEnable(1, 0));
    // The same collectable as at {1, 0} would be refused, but here the ice gives the hammer
    // something to hit.
    EXPECT_TRUE(director.checkUseHammerEnable(2, 0));
    EXPECT_FALSE(director.checkUseHammerEnable(3, 0));
    // A cell off the board is answered with false, so callers need not check the bounds first.
    EXPECT_FALSE(director.checkUseHammerEnable(9, -1));
}

}  // namespace
