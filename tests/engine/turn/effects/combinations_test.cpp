/*
 * Plays moves that join two specials on small drawn boards and checks which cells are cleared,
 * what is earned and which messages go out. The tables go through RunScenarios; each row gives a
 * name, a board, a move, the expected picture and the score, and may add message counts and a step
 * that changes MatchConfig. The other tests drive a Battle themselves, to read levels, ids and
 * locks or to step in during the turn. Pictures list the top row first while cells count from the
 * bottom left, so {0, 0} is the first character of the last string.
 */
#include "engine/turn/match/match_control.h"
#include "tests/engine/turn/scenario.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using Combinations = EngineTest;

// With this setting a special made from a coloured piece still counts as that colour. A colour
// bomb dragged onto an 'A' that was made a bomb therefore aims at the other 'A' pieces. Tests that
// build their own Battle call this before they do so.
void KeepColours() {
    MatchConfig::Cof_EffectWithColor = 1;
}

// Each score is the combination's own, and then what its pieces earn.
TEST_F(Combinations, OfLinesAndBombsAreCentredOnTheDraggedPiece) {
    // Rows 1 to 3 and columns 1 to 3 around the centre {2, 2}, which makes 21 cells. Two of them
    // hold the bomb and the line, so 19 pieces are left to earn 35 each.
    const Picture wideCross{".xxx.", "xxxxx", "xxxxx", "xxxxx", ".xxx."};
    // The range is a flat list of column and row offsets: {-1, 0}, {1, 0}, {3, 0}, {0, 1}, {0,
    // -1}. The dragged bomb lands on {1, 0}, so they reach {0, 0}, {2, 0}, {4, 0}, {1, 1} and a
    // cell below the board, which is skipped. {0, 0} holds the other bomb, and that leaves three
    // pieces at 40.
    const auto smallRange = [] { MatchConfig::Cof_Match_BombWithBomb_Range = {-1, 0, 1, 0, 3, 0, 0, 1, 0, -1}; };
    // clang-format off
    const Scenario scenarios[] = {
        {"two lines",
         OnBackdrop({".....",
                     ".--..",
                     "....."}), Swap({1, 1}, {2, 1}), {"..x..",
                                                       "xxxxx",
                                                       "..x.."}, 500 + 5 * 30,
         {{Msg_LineWithLineMatch, 1}, {Msg_HorizontalMatch, 0}, {Msg_MatchPosHighLight, 5}}},
        {"a bomb onto a line", OnBackdrop({".....", ".....", ".*|..", ".....", "....."}), Swap({1, 2}, {2, 2}),
         wideCross, 1000 + 19 * 35, {{Msg_BombWithLineMatch, 1}, {Msg_BombMatch, 0}}},
        {"a line onto a bomb", OnBackdrop({".....", ".....", ".-*..", ".....", "....."}), Swap({1, 2}, {2, 2}),
         wideCross, 1000 + 19 * 35},
        {"a bomb and a line in a corner",
         OnBackdrop({"....",
                     "....",
                     "|*.."}), Swap({1, 0}, {0, 0}), {"xx..",
                                                      "xxxx",
                                                      "xxxx"}, 1000 + 8 * 35},
        {"two bombs clear their configured range",
         OnBackdrop({".....",
                     "**..."}), Swap({0, 0}, {1, 0}), {".x...",
                                                       "xxx.x"}, 1500 + 3 * 40,
         {{Msg_BombWithBombMatch, 1}, {Msg_MatchPosHighLight, 3}}, smallRange},
        {"also in ring mode", OnBackdrop({".....", "**..."}), Swap({0, 0}, {1, 0}), {".x...", "xxx.x"}, 1500 + 3 * 40, {},
         [=] { smallRange(); MatchConfig::Cof_BombWithBombHandleType = 0; }},
    };
    // clang-format on
    RunScenarios(scenarios);
}

// The score of a row follows the flight. For the vertical clearer, the fish lands on {1, 1} and
// splashes three plain neighbours at 15, since the fourth cell holds its partner. The hit on the
// 'F' earns 10, and the clearer then fires from there and takes the other three cells of column 4
// at 15.
TEST_F(Combinations, AFishCarriesItsPartnerToTheTarget) {
    const auto doubled = [](const Move& move) {
        // Captures by value because the argument is a temporary Swap or Tap that is gone by the
        // time the scenario runs. A capture by reference would dangle. The booster has to be used
        // before the move, as it acts on the fish that the move sets off.
        return [=](GameDirector& director) {
            director.useDoubleFishProp();
            move(director);
        };
    };
    // clang-format off
    const Scenario scenarios[] = {
        {"a vertical clearer",
         OnBackdrop({"....F",
                     ".....",
                     ">|...",
                     "....."}), Swap({0, 1}, {1, 1}), {"....x",
                                                       ".x..x",
                                                       "xxx.x",
                                                       ".x..x"}, 500 + 3 * 15 + 10 + 3 * 15,
         {{Msg_FishWithLineMatch, 2}, {Msg_FishStartFly, 1}, {Msg_VerticalMatch, 1}}},
        {"a horizontal clearer dragged onto the fish",
         OnBackdrop({"....F",
                     ".....",
                     "->..."}), Swap({0, 0}, {1, 0}), {"xxxxx",
                                                       ".x...",
                                                       "xxx.."}, 500 + 2 * 15 + 10 + 4 * 15},
        {"a bomb",
         OnBackdrop({".....F",
                     "......",
                     ">*....",
                     "......"}), Swap({0, 1}, {1, 1}), {"...xxx",
                                                        ".x..xx",
                                                        "xxx..x",
                                                        ".x...."}, 1000 + 3 * 15 + 10 + 5 * 20,
         {{Msg_FishWithBombMatch, 2}, {Msg_BombMatch, 1}}},
        {"two fish splash eight cells and become three",
         OnBackdrop({"...F..F",
                     ">>.....",
                     ".....F."}), Swap({0, 1}, {1, 1}), {"xxxx..x",
                                                         "xxx....",
                                                         "xxx..x."}, 500 + 7 * 15 + 3 * 10, {{Msg_FishWithFishMatch, 2}}},
        {"or five with the booster",
         OnBackdrop({"...F..F",
                     ">>..F..",
                     "...F..F"}), doubled(Swap({0, 1}, {1, 1})), {"xxxx..x",
                                                                  "xxx.x..",
                                                                  "xxxx..x"}, 500 + 7 * 15 + 5 * 10},
        {"which also doubles a single fish",
         OnBackdrop({"...F", ">..F"}), doubled(Tap({0, 0})), {"x..x", "xx.x"}, 2 * 15 + 2 * 10},
    };
    // clang-format on
    RunScenarios(scenarios);
}

TEST_F(Combinations, AColourBombSpreadsItsPartnerOverAColour) {
    // The bomb aims at 'A', so the piece at {0, 2} turns into a clearer as well. The partner,
    // swapped to {2, 1}, takes column 2 and the new clearer takes row 2. They share {2, 2}, which
    // earns once, hence five plain pieces and not six.
    const Level withLine = OnBackdrop({"A....", "..@A.", "....."}).Effect({3, 1}, PiecesEffect_Vertical);
    // From state 0 the generator's first draw is its lowest, which makes a horizontal clearer.
    const Move bombOntoLine = [](GameDirector& director) {
        // Seeding belongs inside the move, right before the swap, so that draws made while the
        // board was set up cannot shift the result.
        MatchDataPool::setChessBoardSeed(0);
        Swap({2, 1}, {3, 1})(director);
    };
    // All 20 cells of the board. The two colour bombs earn nothing beyond the 5000, which leaves
    // 18 pieces at 50.
    const Picture everything{"xxxxx", "xxxxx", "xxxxx", "xxxxx"};
    // clang-format off
    const Scenario scenarios[] = {
        {"a line", withLine, bombOntoLine, {"xxxxx",
                                            "..xx.",
                                            "..x.."}, 2000 + 2 * 200 + 5 * 15,
         {{Msg_ColorWithNormalEffectMatch, 1}, {Msg_ColorWithNormalEffectMatchInProcess, 2}}, KeepColours},
        {"a coloured line dragged onto the bomb counts as a plain piece", withLine, Swap({3, 1}, {2, 1}),
         {"x.x..",
          "..xx.",
          "..x.."}, 300 + 25 + 200 + 2 * 15, {{Msg_ColorWithNormalEffectMatch, 0}, {Msg_ColorMatch, 1}}, KeepColours},
        {"a bomb",
         OnBackdrop({"......A",
                     "@A.....",
                     "......."}).Effect({1, 1}, PiecesEffect_Bomb),
         Swap({0, 1}, {1, 1}), {"xx..xxx",
                                "xxx..xx",
                                "xx....x"}, 2500 + 2 * 250 + 10 * 20, {{Msg_BombMatch, 2}}, KeepColours},
        {"a fish",
         OnBackdrop({"A....F",
                     "..@A..",
                     "F....."}).Effect({3, 1}, PiecesEffect_Fish),
         Swap({2, 1}, {3, 1}), {"xxx..x",
                                "xxxx..",
                                "x.x..."}, 2000 + 5 * 15 + 2 * 10, {{Msg_FishStartFly, 2}}, KeepColours},
        {"a colourless special takes the commonest colour that is no mission",
         OnBackdrop({"FAFFA",
                     "@*#AF",
                     "FF#FA"}), Swap({0, 1}, {1, 1}), {"xxxxx",
                                                       "xx_xx",
                                                       "xx_xx"}, 2500 + 5 * 250 + 7 * 20,
         {{Msg_ColorWithNormalEffectMatchInProcess, 5}}},
        {"two colour bombs side by side", OnBackdrop({".....", ".....", ".....", "@@..."}), Swap({0, 0}, {1, 0}),
         everything, 5000 + 18 * 50, {{Msg_ColorWithColorMatch, 1}}},
        {"one above the other", OnBackdrop({".....", "...@.", "...@.", "....."}), Swap({3, 1}, {3, 2}),
         everything, 5000 + 18 * 50},
        {"or all at once", OnBackdrop({".....", "...@.", "...@.", "....."}), Swap({3, 1}, {3, 2}),
         everything, 5000 + 18 * 50, {}, [] { MatchConfig::Cof_ColorWithColorMatchModel = 2; }},
    };
    // clang-format on
    RunScenarios(scenarios);
}

// Walnuts serve as hit counters: one hit takes one level off, so a cell that was hit twice would
// end at 3 and not at 4.
TEST_F(Combinations, TwoColourBombsHitEachCellOnce) {
    // The second bomb lies beside the first and then above it, to cover both directions of the
    // swap.
    for (Cell other : {Cell(2, 1), Cell(1, 2)}) {
        Picture picture(4, "WWWWW");
        picture[2][1] = picture[3 - other.row][other.column] = '@';
        Level level(picture);
        for (int code = 0; code < 20; ++code) {
            // The code counts cells row by row from the bottom, so 7 is column 2, row 1. Level 5
            // keeps a walnut on the board even after several hits; at level 1 a second hit would
            // leave no trace.
            if (picture[3 - code / 5][code % 5] == 'W') level.PieceLevel({code % 5, code / 5}, 5);
        }
        // Without a recovery time, a second hit that follows at once is not masked.
        MatchConfig::Cof_MatchRecoverTime_Walnut = 0.0f;
        Battle battle(level);
        PlayWithoutGravity(battle, Swap({1, 1}, other));

        ASSERT_EQ(battle.pool().getElementCount(Ele_Waltnut), 18);
        for (const BlockBase* walnut : battle.pool().elements(Ele_Waltnut)) EXPECT_EQ(walnut->ItemLevel(), 4);
    }
}

TEST_F(Combinations, TheirLinesBreakUnderTheIdsThatWereAnnounced) {
    // The line lands on {2, 2}, so rows 1, 2 and 3 are swept. Liquorice stands at both ends of
    // rows 1 and 3, which breaks four halves, while row 2 has none and reports nothing.
    Battle battle(OnBackdrop({"L...L", "..*..", "L.|.L", "....."}));
    const auto& started = battle.Watch<MsgBombWithLineMatch>();
    const auto& broken = battle.Watch<MsgLineMatchBroken>();
    PlayWithoutGravity(battle, Swap({2, 1}, {2, 2}));

    // Has to be an ASSERT, because started[0] is read below.
    ASSERT_EQ(started.size(), 1u);
    std::vector<uint64_t> ids;
    for (const MsgLineMatchBroken& message : broken) ids.push_back(message.matchId);
    // The order of the messages is checked along with the ids. The parentheses keep the
    // preprocessor from splitting the macro's argument at the commas inside the braces.
    EXPECT_EQ(ids,
              (std::vector{started[0].left_1_id, started[0].right_1_id, started[0].left_3_id, started[0].right_3_id}));
}

TEST_F(Combinations, AConvertedPieceStaysUnderACoverThatSurvives) {
    KeepColours();
    // The vine has two levels so that it outlasts the one hit it takes here. The 'A' beneath still
    // becomes a bomb, shown as '*' at {6, 1}, but does not go off.
    Battle battle(OnBackdrop({"......A", "@A....."}).Effect({1, 0}, PiecesEffect_Bomb).Element({6, 1}, Ele_Vine, 2));
    EXPECT_EQ(PlayWithoutGravity(battle, Swap({0, 0}, {1, 0})), (Picture{"xx....*", "xxx...."}));
    EXPECT_EQ(battle.LevelAt({6, 1}, Ele_Vine), 1);
    EXPECT_TRUE(battle.PieceAt({6, 1})->locksAreBalanced());
}

TEST_F(Combinations, AFishsPartnerThatIsCoveredMeanwhileGoesBackIntoPlay) {
    Battle battle(OnBackdrop({"....F", ">|..."}));
    // Taken before the swap, since the pointer follows the piece while the cell will hold the
    // fish.
    const Pieces* partner = battle.PieceAt({1, 0});
    battle.On<MsgFishWithLineMatch>([&](const MsgFishWithLineMatch& message) {
        // The swap has moved the partner to {0, 0}, so the vine lands on it before it can be
        // carried off. The message comes more than once in a combination, and the step check makes
        // sure that the vine is created at the chosen moment.
        if (message.matchStep == 1) battle.pool().createElementAtColumnRow(0, 0, Ele_Vine, 3);
    });
    PlayWithoutGravity(battle, Swap({0, 0}, {1, 0}));
    EXPECT_TRUE(partner->isMatchStateNone());
    EXPECT_TRUE(partner->NormalMatchEnable);
    EXPECT_TRUE(partner->locksAreBalanced());
}

TEST_F(Combinations, APieceThatIsTakenBeforeItsConversionDoesNotHoldUpTheTurn) {
    KeepColours();
    MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch = false;
    // The pause between two conversions opens the gap in which the target is taken. The setting
    // above lets a waiting target be matched at all.
    MatchConfig::Cof_EffectColorWithEffectEachWaitTime = 0.5f;
    Battle battle(OnBackdrop({"......A", "@A....."}).Effect({1, 0}, PiecesEffect_Bomb));
    battle.director().trySwapPieces(0, 0, 1, 0);
    battle.StepUntil(Msg_ColorWithNormalEffectMatchInProcess);
    // Queues the 'A' for a match while it still waits to be converted.
    battle.director().getMatchControl().increaseWaitMatchPos({6, 1});
    battle.Settle();
    // The message that StepUntil waited for stays the only one, as the taken piece adds no second.
    EXPECT_EQ(battle.Count(Msg_ColorWithNormalEffectMatchInProcess), 1);
}

}  // namespace
