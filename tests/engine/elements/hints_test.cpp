/*
 * Checks the hints that the director gives: the swap it suggests, the beats that run along lines
 * of movement, and the number of booster hits that would finish a level. The first two arrive as
 * messages, so a test registers its handler before it makes the request; the booster count is a
 * plain return value. AskForTip wraps the request for a swap and brings the answer back as a Tip,
 * which the table of strengths compares field by field.
 */
#include "engine/turn/match/match_chain.h"
#include "engine/turn/match/match_control.h"
#include "tests/engine/elements/stage.h"

using namespace MatchThree;
using namespace testing_support;
using namespace testing;

namespace {

using SwapTip = EngineTest;

// The defaults describe a swap of two specials, which comes without a chain, so such a case lists
// its cells alone. They are also what remains if no message arrives.
struct Tip {
    std::vector<Cell> cells;
    PiecesEffectType special = PiecesEffect_None;
    size_t matched = 0;
};

// Builds a battle for one request and lets it go on return. The handler therefore copies cells and
// numbers out of the message instead of keeping its pointers. The picture is compared before and
// after, because looking for a move must not change the board.
Tip AskForTip(const Level& level) {
    Battle battle(level);
    const Picture before = battle.Board();
    Tip tip;
    battle.On<MsgSwapTipsInfo>([&](const MsgSwapTipsInfo& info) {
        // Read before the check for a chain, since a swap of two specials has cells but no chain.
        tip.cells = {info.matchSwap->PiecesA->cell(), info.matchSwap->PiecesB->cell()};
        if (!info.matchChain) return;
        tip.special = info.matchChain->CreateEffectType;
        tip.matched = info.matchChain->getPiecesList().size();
    });
    battle.director().getSwapMatchInfoMsg();
    EXPECT_EQ(battle.Board(), before);
    return tip;
}

TEST_F(SwapTip, IsTheStrongestMove) {
    // From the second case on, the picture also offers the weaker move named in the title, so the
    // choice is a real one. In the cross case, swapping (0, 0) and (0, 1) lifts an A to (0, 1),
    // where a column of three and a row of three meet: 3 + 3 - 1 = 5 matched pieces. The four C in
    // the same picture must lose to it.
    const struct {
        const char* what;
        Picture picture;
        Tip tip;
    } cases[] = {
        {"two specials beat a line of three", {"*-"}, {{{0, 0}, {1, 0}}}},
        {"a square beats two specials", {"AA###", "ABA##", "###*-"}, {{{1, 1}, {2, 1}}, PiecesEffect_Fish, 4}},
        {"four beat a square", {"AA####C#", "ABA#CCDC"}, {{{6, 0}, {6, 1}}, PiecesEffect_Vertical, 4}},
        {"a cross beats four",
         {"A#######", "A#####C#", "BAA#CCDC", "A#######"},
         {{{0, 0}, {0, 1}}, PiecesEffect_Bomb, 5}},
        {"five beat a cross",
         {"A########", "A#####C##", "BAA#CCDCC", "A########"},
         {{{6, 1}, {6, 2}}, PiecesEffect_Color, 5}},
    };
    for (const auto& test : cases) {
        const Tip tip = AskForTip(Stage(test.picture));
        // Compared without order, so it does not matter which piece of the pair the message calls
        // PiecesA.
        EXPECT_THAT(tip.cells, UnorderedElementsAreArray(test.tip.cells)) << test.what;
        EXPECT_EQ(tip.special, test.tip.special) << test.what;
        EXPECT_EQ(tip.matched, test.tip.matched) << test.what;
    }
}

TEST_F(SwapTip, IsNotGivenWithoutAMoveAndIsChosenAnewAfterAPhase) {
    Battle battle(Stage({"*-"}));
    // Gains one entry per message. Three requests follow but two entries are expected, so the
    // length of the list also proves that one request went unanswered.
    std::vector<bool> hadChain;
    battle.On<MsgSwapTipsInfo>([&](const MsgSwapTipsInfo& info) { hadChain.push_back(info.matchChain != nullptr); });
    // Emptied by hand, so that the first request has no move to offer although the board still
    // shows two specials. The phase that PassMove lets go by finds the moves again.
    battle.director().getMatchControl().getAllSwapEnableData().clear();
    battle.director().getSwapMatchInfoMsg();
    PassMove(battle);
    battle.director().getSwapMatchInfoMsg();
    battle.pool().deletePieces(battle.PieceAt({0, 0}));
    PassMove(battle);
    battle.director().getSwapMatchInfoMsg();
    EXPECT_THAT(hadChain, ElementsAre(false, true));
}

TEST_F(SwapTip, DoesNotBringBackAPieceThatHasGone) {
    Battle battle(Stage({"AABA"}));
    // Swapping the last two pieces would have made three A. The piece is deleted with no phase in
    // between, so the request comes while the moves found earlier may still name it.
    battle.pool().deletePieces(battle.PieceAt({3, 0}));
    battle.director().getSwapMatchInfoMsg();
    EXPECT_EQ(RowOf(battle, 0), "AAB_");
}

using MoveLineTips = EngineTest;

TEST_F(MoveLineTips, AreNotShownWhenEverythingFallsDown) {
    Battle battle(Stage({"A", "B"}));
    battle.director().startMoveLineTips();
    battle.Step(30);
    EXPECT_EQ(battle.Count(Msg_MoveLineTipsInfo), 0);
}

TEST_F(MoveLineTips, RunAlongEachLineAndLeaveSharedCellsToTheLongest) {
    // With a gap of 1.0 and loops of 0.25, a line moves on by one cell every four frames.
    MatchConfig::Cof_MoveLineTipsGapTime = 1.0f;
    // Both (0, 1) and the bottom row, from the right, feed (0, 0).
    Battle battle(Stage({"A###", "BC.D"})
                      .Gravity({1, 0}, Direction_Left)
                      .Gravity({2, 0}, Direction_Left)
                      .Gravity({3, 0}, Direction_Left)
                      .Element({2, 0}, Ele_Egg)
                      .Element({1, 0}, Ele_Vine));
    // Captured by reference and raised before each loop call, so the first beats carry frame 1.
    int frame = 0;
    std::vector<std::tuple<int, Cell, bool>> beats;
    battle.On<MsgMoveLineTipsInfo>([&](const MsgMoveLineTipsInfo& beat) {
        const Cell cell(beat.matchTile->Column, beat.matchTile->Row);
        // Leaves out beats above the two rows of the picture.
        if (cell.row < 2) beats.emplace_back(frame, cell, beat.pieces != nullptr);
    });
    battle.director().startMoveLineTips();
    while (++frame < 30) battle.director().matchGameLoop(0.25f);
    // The bottom line starts at (3, 0) in frame 1 and is due at (2, 0) in frame 4, (1, 0) in frame
    // 8 and (0, 0) in frame 12. The egg's cell gives no beat, and the one under the vine comes
    // without a piece. The short line from (0, 1) would reach (0, 0) in frame 4, but leaves it to
    // the longer one.
    EXPECT_THAT(beats, ElementsAre(FieldsAre(1, Cell(0, 1), true), FieldsAre(1, Cell(3, 0), true),
                                   FieldsAre(8, Cell(1, 0), false), FieldsAre(12, Cell(0, 0), true)));
}

using BoosterHint = EngineTest;

TEST_F(BoosterHint, CountsTheHitsThatWouldFinishTheLevel) {
    // Three cells of snow and two lamps. Snow alone gives a hint of 3, both missions together
    // would need 3 + 2 = 5 hits and give 0. The cases copy this level before they add missions,
    // because the calls change it in place.
    const Level snowAndLamps =
        Stage({"....."}).Elements({{0, 0}, {1, 0}, {2, 0}}, Ele_Snow).Elements({{3, 0}, {4, 0}}, Ele_Lamp);
    const auto exitUnder = [](const Picture& picture) {
        return Stage(picture).Element({0, 0}, Ele_CollectOut).Mission(Mission_CollectA, 1);
    };
    // A result of 0 means that no hint is given, be it that a hit would not finish the job, as
    // with thick ice, or that too many cells are involved. A single fruit dish counts for three
    // hits by itself, whereas two dishes for the same target give 0.
    const struct {
        const char* what;
        Level level;
        int hits;
    } cases[] = {
        {"one piece of a colour", Stage({"AB"}).Mission(Mission_ColorB, 1), 1},
        {"two of them", Stage({"BB"}).Mission(Mission_ColorB, 2), 0},
        {"a covered one", Stage({"B"}).Element({0, 0}, Ele_Vine).Mission(Mission_ColorB, 1), 0},
        {"a colour beside another mission", Level(snowAndLamps).Mission(Mission_ColorF, 1).Mission(Mission_Lamp, 2), 0},
        {"snow", Level(snowAndLamps).Mission(Mission_Snow, 3), 3},
        {"five cells", Level(snowAndLamps).Mission(Mission_Snow, 3).Mission(Mission_Lamp, 2), 0},
        {"thin ice", Stage({"A"}).Element({0, 0}, Ele_Ice).Mission(Mission_Ice, 1), 1},
        {"thick ice", Stage({"A"}).Element({0, 0}, Ele_Ice, 2).Mission(Mission_Ice, 1), 0},
        {"ice under liquorice", Stage({"L"}).Element({0, 0}, Ele_Ice).Mission(Mission_Ice, 1), 0},
        {"both chocolates",
         Stage({".."}).Element({0, 0}, Ele_Chocolate).Element({1, 0}, Ele_WhiteChoc).Mission(Mission_Chocolate, 999),
         2},
        {"a bear's ice only",
         Stage({"ABC"})
             .Element({0, 0}, Ele_BearBottomIce, 1, 2)
             .Elements({{1, 0}, {2, 0}}, Ele_Ice)
             .Mission(Mission_BearBottomIce, 1),
         1},
        {"a bear in thin honey", Stage({"."}).Element({0, 0}, Ele_Honey).Mission(Mission_BearInHoney, 1), 1},
        {"a bear in thick honey", Stage({"."}).Element({0, 0}, Ele_Honey, 2).Mission(Mission_BearInHoney, 1), 0},
        {"liquorice", Stage({"LL"}).Mission(Mission_Liquorice, 1), 1},
        {"a whole walnut", Stage({"W"}).PieceLevel({0, 0}, 2).Mission(Mission_Walnut, 1), 0},
        {"one fruit dish", Stage({"..", ".."}).Element({0, 1}, Ele_FruitDish).Mission(Mission_FruitDish, 3), 3},
        {"two dishes", Stage({"....", "...."}).Elements({{0, 1}, {2, 1}}, Ele_FruitDish).Mission(Mission_FruitDish, 3),
         0},
        {"an ingredient one piece from its exit", exitUnder({"a", "A"}), 1},
        {"two pieces from it", exitUnder({"a", "B", "A"}), 0},
        {"over a covered piece", exitUnder({"a", "A"}).Element({0, 0}, Ele_Vine), 0},
        {"a mission of specials", Stage({"*"}).Mission(Mission_EffectBomb, 1), 0},
    };
    for (const auto& [what, level, hits] : cases) {
        // Not started, so the search sees the board just as the case describes it.
        Battle battle(level, 1, Battle::Start::No);
        EXPECT_EQ(battle.director().findPosToCompleteMission(), hits) << what;
    }
}

TEST_F(BoosterHint, SearchesAllOfAZoneAwayFromTheFirstCellForOneDraw) {
    // The only B stands in the last column, 7, and the zone is moved to begin at column 6. A
    // search that started from column 0 or gave up early would miss it.
    StillBattle battle(Stage({"ACDACDAB"}).Mission(Mission_ColorB, 1));
    MatchDataPool::MZ_StartColumn = 6;
    int hits = 0;
    // DrawsOf returns the number of random draws, so the result of the search has to leave the
    // lambda through hits.
    EXPECT_EQ(DrawsOf([&] { hits = battle.director().findPosToCompleteMission(); }), 1);
    EXPECT_EQ(hits, 1);
}

}  // namespace
