/*
 * Checks how a board is filled at the start, how specials are added to it, and how the possible
 * moves are found and restored by a shuffle. The Fill tests look at the board that a seed gives,
 * and at the levels that are refused because no playable board comes out. The Moves tests run the
 * search and read its result as text through Listed(). For random boards the expected list comes
 * from TriedOneByOne(), which makes each exchange on the grid and asks the match control whether a
 * line or square results. Order counts in these comparisons, not just content.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "engine/turn/match/match_control.h"
#include "tests/engine/turn/scenario.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using Fill = EngineTest;
using Moves = EngineTest;

int CountOf(char symbol, const Picture& picture) {
    int count = 0;
    for (const std::string& line : picture) count += static_cast<int>(std::ranges::count(line, symbol));
    return count;
}

TEST_F(Fill, ASeedDecidesTheOpeningBoard) {
    Battle battle(Level::Random(5, 5), 1, Battle::Start::No);
    // The exact picture pins the draws themselves: an extra draw, or the same draws in another
    // order, would show up here even if the board were still playable.
    EXPECT_EQ(battle.Board(), (Picture{"DABCE", "EDCBB", "CEAAD", "AECBE", "DDABC"}));
}

TEST_F(Fill, OpensWithAMoveAndWithoutAMatch) {
    for (uint64_t seed = 1; seed <= 50; ++seed) {
        // Odd seeds take three colours, where ready matches turn up easily, and even seeds six,
        // where moves are harder to come by.
        Battle battle(Level::Random(4, 4).Colours(seed % 2 ? 3 : 6), seed, Battle::Start::No);
        EXPECT_FALSE(battle.director().getMatchControl().isExistCouldMatchs()) << seed;
        EXPECT_TRUE(battle.director().getMatchControl().isExistCouldSwaps()) << seed;
    }
}

TEST_F(Fill, ALevelWithoutAnOpeningBoardIsRefused) {
    // The text tells which check refused the level, so a case cannot pass for the wrong reason.
    // With one colour, (0, 0) and (1, 0) take it, and at (2, 0) it would complete a line with
    // nothing else to choose.
    const std::pair<Level, const char*> cases[] = {
        {Level{"...", "AAA"}, "ready match"},
        {Level{"..", ".#"}, "no move"},
        {Level::Random(3, 3).Colours(1), "line of three at cell (2, 0)"},
        // Weights that add up to nothing draw the first colour every time.
        {Level::Random(3, 3).Set("colorProbability", "[[0, 0, 0, 0, 0, 0, 0]]"), "every colour drawn makes a line"},
        {Level::Random(3, 3).Colours(0), "no colour"},
    };
    for (const auto& refused : cases) {
        // The battle is built inside the lambda because loading the level in its constructor is
        // what throws.
        EXPECT_THAT([&] { Battle battle(refused.first); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(refused.second)));
    }
}

TEST_F(Fill, CollectablesStartOnFreeSpawnersAsFarAsThereAreAny) {
    // The drawn A fills (0, 2), so that spawner is not free: alone it gives no collectable, and
    // together with (1, 2) it gives one. The mission asks for three, so the free spawners set the
    // limit.
    const std::pair<CellList, int> cases[] = {{{}, 0}, {{{0, 2}}, 0}, {{{0, 2}, {1, 2}}, 1}};
    for (const auto& [spawners, collectables] : cases) {
        Battle battle(Level{"A...", "....", "...-"}.Spawners(spawners).Mission(Mission_CollectA, 3), 1,
                      Battle::Start::No);
        EXPECT_EQ(CountOf('a', battle.Board()), collectables);
    }
}

TEST_F(Fill, RequestedSpecialsGoToPlainUncoveredPieces) {
    Battle battle(Level{"-ALB", "CWDa"}.Element({0, 0}, Ele_Vine));
    MatchControl& matches = battle.director().getMatchControl();
    GameDirector::EffectCounts bombs{{PiecesEffect_Bomb, 3}};
    // A, B and D are the plain pieces, and the list excludes D at (2, 0). Two of the three bombs
    // find a place, and the count in bombs is lowered to the one left over.
    EXPECT_EQ(matches.randomAddPiecesEffect(bombs, CellList{{2, 0}}).size(), 2u);
    EXPECT_EQ(bombs.at(0).second, 1);
    EXPECT_EQ(battle.Board(), (Picture{"-*L*", "CWDa"}));

    // Named cells are served in order. (-1, 7) is off the board and is passed over, (2, 0) gets
    // the fish, and (0, 0) gets the colour bomb although a vine covers it, unlike in the random
    // choice above. The clearer at (0, 1) stays.
    const CellList cells{{-1, 7}, {2, 0}, {0, 0}, {0, 1}};
    EXPECT_EQ(matches.fixedPosAddPiecesEffect({{PiecesEffect_Fish, 1}, {PiecesEffect_Color, 1}}, cells).size(), 2u);
    EXPECT_EQ(battle.Board(), (Picture{"-*L*", "@W>a"}));
}

std::vector<std::string> Listed(const Battle& battle) {
    std::vector<std::string> moves;
    for (const MatchSwap& swap : battle.director().getAllSwapEnableData()) {
        // The second piece is read only for a swap, since a tap may come without one.
        moves.push_back(toString(swap.PiecesA->cell()) + (swap.clickMatch ? "tap" : toString(swap.PiecesB->cell())));
    }
    return moves;
}

TEST_F(Moves, AreListedFromTheBottomLeftWithTapsFirst) {
    // At a cell the tap comes first, then the swap to the right, then the one upwards, so a pair
    // is named once, by its left or lower cell. Two specials can be swapped with each other
    // without making a line. A colour bomb has no tap but goes with a plain neighbour, while the
    // obstacle L above it cannot be swapped.
    const std::pair<Level, std::vector<std::string>> cases[] = {
        {OnBackdrop({"..A.", "AA.A"}), {"(2, 0)(3, 0)", "(2, 0)(2, 1)"}},
        {OnBackdrop({"AA.", "A.A"}), {"(1, 0)(2, 0)", "(1, 0)(1, 1)", "(2, 0)(2, 1)"}},
        {OnBackdrop({"|.", "*."}), {"(0, 0)tap", "(0, 0)(0, 1)", "(0, 1)tap"}},
        {OnBackdrop({"L.", "@."}), {"(0, 0)(1, 0)"}},
        {OnBackdrop({"..A.", "AA.A"}).Element({3, 0}, Ele_Fence, 1, 3), {"(2, 0)(2, 1)"}},
        {OnBackdrop({"..A.", "AA.A"}).Element({2, 1}, Ele_Vine), {"(2, 0)(3, 0)"}},
    };
    for (const auto& [level, moves] : cases) {
        Battle battle(level);
        EXPECT_EQ(Listed(battle), moves) << testing::PrintToString(battle.Board());
    }
}

// A zone of up to about a hundred cells is searched for all its swaps at once, a larger one swap by swap: both find
// the lines and, when squares match, the squares that a swap makes.
TEST_F(Moves, ASwapThatMakesOnlyASquareCountsWhenSquaresMatchOnAnyZone) {
    const Picture narrow{"A.A", "AA."};
    Picture wide = narrow;
    // Widens the picture from 3 to 39 columns. The backdrop adds no move, so both pictures share
    // the same expected lists.
    for (std::string& line : wide) line += std::string(36, '.');
    const std::vector<std::string> lines{"(1, 0)(1, 1)", "(2, 0)(2, 1)"};
    const std::vector<std::string> withSquare{"(1, 0)(1, 1)", "(2, 0)(2, 1)", "(1, 1)(2, 1)"};
    for (const Picture& picture : {narrow, wide}) {
        Battle battle(OnBackdrop(picture));
        for (const int squares : {1, 2}) {
            MatchConfig::Cof_MatchSquare = squares;
            // Searched again after the setting changes, so that Listed() shows what was found
            // under it. The square comes from bringing the A at (2, 1) to (1, 1), and stands last
            // because its swap starts in row 1.
            battle.director().getMatchControl().detectPossibleSwaps();
            EXPECT_EQ(Listed(battle), squares == 2 ? withSquare : lines) << picture[0].size() << " columns";
        }
    }
}

// Each swap tried as the rules put it: the two pieces exchanged in the grid alone, then a line through either cell,
// or a square with either cell as one of the corners away from the other.
std::vector<std::string> TriedOneByOne(Battle& battle) {
    // Taps are not tried, so the result can be compared with Listed() only on boards without
    // specials to tap.
    MatchDataPool& pool = battle.pool();
    const MatchControl& matches = battle.director().getMatchControl();
    const auto makesSquare = [&](CoordinateInt cell, std::initializer_list<SquareCornerTypeEnum> corners) {
        return std::ranges::any_of(
            corners, [&](auto corner) { return matches.hasSquareAtColumnRow(cell.column, cell.row, corner); });
    };
    std::vector<std::string> moves;
    // Rows from the bottom, columns from the left, and right before up: this has to be the order
    // of the real list. Looking only right and up also tries a pair of neighbours just once.
    for (int row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
        for (int column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
            const CoordinateInt here(column, row);
            Pieces* a = pool.piecesAt(here);
            if (!pool.isPiecesCouldSwap(a)) continue;
            const bool right[] = {true, false};
            for (const bool toRight : right) {
                const CoordinateInt there =
                    here + (toRight ? MatchDefine::CoorDirection_Right : MatchDefine::CoorDirection_Top);
                if (!pool.isMatchZoneColumnRow(there)) continue;
                Pieces* b = pool.piecesAt(there);
                if (!pool.isPiecesCouldSwap(b)) continue;
                // The checks below read the grid, so both slots must be put back before the next
                // pair is tried, whether or not this one counts.
                pool._chessBoard(here.column, here.row) = b;
                pool._chessBoard(there.column, there.row) = a;
                bool counts = matches.hasChainAtColumnRow(there.column, there.row) ||
                              matches.hasChainAtColumnRow(here.column, here.row);
                if (!counts && MatchConfig::Cof_MatchSquare == 2) {
                    // A square holding both cells would need two pieces of one colour, and
                    // exchanging those changes nothing, so only squares that point away from the
                    // other cell matter. For a swap of (1, 1) with (2, 1), the left cell can be a
                    // right corner of a square over columns 0 and 1, and the right cell a left
                    // corner over columns 2 and 3.
                    counts = toRight ? makesSquare(here, {SquareCorner_RightTop, SquareCorner_RightBottom}) ||
                                           makesSquare(there, {SquareCorner_LeftTop, SquareCorner_LeftBottom})
                                     : makesSquare(here, {SquareCorner_LeftTop, SquareCorner_RightTop}) ||
                                           makesSquare(there, {SquareCorner_LeftBottom, SquareCorner_RightBottom});
                }
                pool._chessBoard(here.column, here.row) = a;
                pool._chessBoard(there.column, there.row) = b;
                if (counts) moves.push_back(toString(here) + toString(there));
            }
        }
    }
    return moves;
}

// Zones small and large, tall and wide, with few colours so that most swaps match.
TEST_F(Moves, TheSearchFindsWhatTryingEachSwapFindsOnZonesOfEveryShape) {
    const std::pair<int, int> shapes[] = {{9, 9},  {12, 7}, {7, 12},  {29, 2}, {2, 29},
                                          {30, 2}, {2, 30}, {10, 10}, {13, 7}};
    for (const auto& [columns, rows] : shapes) {
        for (uint64_t seed = 1; seed <= 12; ++seed) {
            Battle battle(Level::Random(columns, rows).Colours(3 + seed % 2), seed);
            for (const int squares : {1, 2}) {
                MatchConfig::Cof_MatchSquare = squares;
                battle.director().getMatchControl().detectPossibleSwaps();
                EXPECT_EQ(Listed(battle), TriedOneByOne(battle))
                    << columns << "x" << rows << " seed " << seed << " squares " << squares;
            }
        }
    }
}

// The search keeps what it read of each cell until the board notes a change there, so a lock taken for a swap and
// a piece that changes colour between two searches must both be seen by the second.
TEST_F(Moves, ASecondSearchSeesWhatChangedSinceTheFirst) {
    Battle battle(OnBackdrop({"..A.", "AA.A"}));
    MatchControl& matches = battle.director().getMatchControl();
    Pieces& above = *battle.pool().piecesAt({2, 1});
    // A locked piece cannot be swapped, so of the two moves on this board only the one with (3, 0)
    // remains.
    above.increaseSwapLock();
    matches.detectPossibleSwaps();
    EXPECT_EQ(Listed(battle), std::vector<std::string>{"(2, 0)(3, 0)"});

    above.decreaseSwapLock();
    // The A at (1, 0) takes the colour of its right neighbour. Row 0 then has As only at its two
    // ends, and bringing the last one to (2, 0) no longer completes a line.
    battle.pool().piecesAt({1, 0})->PiecesType = battle.pool().piecesAt({2, 0})->PiecesType.get();
    matches.detectPossibleSwaps();
    EXPECT_EQ(Listed(battle), TriedOneByOne(battle));
    EXPECT_THAT(Listed(battle), testing::Not(testing::Contains("(2, 0)(3, 0)")));
}

TEST_F(Moves, AShuffleMovesOnlyPlainFreePieces) {
    Battle battle(OnBackdrop({"L...W", "..A..", "AA..O"}).Element({1, 2}, Ele_Vine));
    const Picture before = battle.Board();
    std::vector<Pieces*> moved;
    ASSERT_TRUE(battle.director().getMatchControl().shuffle(moved));

    const Picture after = battle.Board();
    // Of the 15 pieces, L, W, O and the one under the vine stay, which leaves 11.
    EXPECT_EQ(moved.size(), 11u);
    EXPECT_NE(after, before);
    // The first line is the top row: L, then the C under the vine, and W at its end. O stands at
    // the right end of the bottom row.
    EXPECT_EQ((std::string{after[0][0], after[0][1], after[0][4], after[2][4]}), "LCWO");
    EXPECT_EQ(battle.BrokenInvariant(), "");
}

TEST_F(Moves, AFailedShuffleLeavesTheBoardAsItWas) {
    // The level needs its three As to load, because they give it a move: the A at (2, 1) swapped
    // down completes the bottom row. The new colour then leaves two As and two Bs, which no
    // arrangement can turn into a line, so the shuffle has to give up and restore what it tried.
    Battle battle(Level{"BCAD", "AAEF"});
    // No three of one colour are left.
    battle.PieceAt({0, 0})->PiecesType = PiecesType_B;
    const Picture before = battle.Board();
    std::vector<Pieces*> moved;
    EXPECT_FALSE(battle.director().getMatchControl().shuffle(moved));
    EXPECT_EQ(battle.Board(), before);
    EXPECT_TRUE(Listed(battle).empty());
}

}  // namespace
