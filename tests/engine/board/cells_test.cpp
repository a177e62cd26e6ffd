/*
 * Checks how the match data pool answers for single cells: codes and positions, the zone in play,
 * counted states, fences, neighbours and swaps. Each test starts with its own 9 by 9 pool from the
 * fixture, changes it, and asks it directly. Resize writes static sizes and initialises the pool
 * again, so it comes before anything is placed.
 */
#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;
using Cells = BareBoard;

TEST_F(Cells, HaveCodesAndCentresByTheBoardsSize) {
    Resize(7, 10);
    pool.CenterPos = {1.0f, 2.0f};
    MatchConfig::Cof_TileWidth = 2.0f;
    MatchConfig::Cof_TileHeight = 1.0f;
    EXPECT_EQ(pool.getEncodeColumnRow(2, 3), 23);
    EXPECT_EQ(pool.getDecodeColumnRow(23), Cell(2, 3));
    // CenterPos is the middle of the board, so the first cell lies 3 tiles left and 4.5 down: 1 -
    // 3 * 2 = -5 and 2 - 4.5 * 1 = -2.5.
    EXPECT_EQ(pool.pointForColumnRow(0, 0), MatchVec2(-5.0f, -2.5f));
}

TEST_F(Cells, TheMatchZoneFollowsTheFocusAndIsCutToTheBoard) {
    Resize(12, 9);
    pool.addFocusPointInOverSizeChessboard(4, 4);
    pool.addFocusPointInOverSizeChessboard(10, 2);
    pool.changeFocusPoint(1);
    pool.changeFocusPoint(2);
    pool.changeFocusPoint(-1);
    // Four cells each way from the focus (10, 2) give columns 6 to 14 and rows -2 to 6, cut here
    // to the 12 by 9 board.
    EXPECT_EQ(Cell(pool.MZ_StartColumn, pool.MZ_StartRow), Cell(6, 0));
    EXPECT_EQ(Cell(pool.MZ_EndColumn, pool.MZ_EndRow), Cell(11, 6));
    EXPECT_TRUE(pool.isMatchZoneColumnRow(8, 0, true));
    EXPECT_FALSE(pool.isMatchZoneColumnRow(8, 0, false)) << "the first zone holds it too";
    EXPECT_TRUE(pool.isMatchZoneColumnRow(9, 0, false));
    EXPECT_FALSE(pool.isInFixedFocusZoneColumnRow(4, 4, -1));

    Put({5, 0}, Ele_Snow);
    Put({6, 0}, Ele_Snow);
    EXPECT_EQ(pool.getElementCountInMatchZone(Ele_Snow), 1);
}

TEST_F(Cells, AReservationGoesBelowZeroOnlyOnceItHasBeenRaised) {
    // Were this counted, the raise below would only bring the state back to 0 and it would not
    // exist.
    pool.decreaseStateAtColumnRow(1, 1, ChessBoardState_ForbidFill);
    pool.increaseStateAtColumnRow(1, 1, ChessBoardState_ForbidFill);
    EXPECT_TRUE(pool.getExistStateAtColumnRow(1, 1, ChessBoardState_ForbidFill));
    pool.decreaseStateAtColumnRow(1, 1, ChessBoardState_ForbidFill, 2);
    EXPECT_EQ(pool.stateCountAt(1, 1, ChessBoardState_ForbidFill), -1);
    pool.increaseStateAtColumnRow(-1, -1, ChessBoardState_SingleMatch);
    EXPECT_FALSE(pool.getExistStateAtColumnRow(-1, -1, ChessBoardState_SingleMatch));
}

TEST_F(Cells, AFenceBelongsToBothSidesAndHidesTheNeighbourBehindIt) {
    Put({0, 3}, Ele_Fence, 1, 1);
    Put({0, 3}, Ele_Fence, 1, 3);
    EXPECT_TRUE(pool.checkItemFenceExist(1, 3, MatchDefine::CoorDirection_Left));
    EXPECT_TRUE(pool.checkItemFenceExist(-1, 3, MatchDefine::CoorDirection_Right));
    EXPECT_FALSE(pool.checkItemFenceExist(1, 3, MatchDefine::CoorDirection_Right));

    CellList around;
    pool.getSingleRoundPos({0, 3}, around, true);
    EXPECT_EQ(around, (CellList{{0, 4}, {0, 2}}));
    // With this off the fence no longer hides (1, 3); (-1, 3) stays out because it is off the
    // board.
    pool.FenceBreakMatch = false;
    pool.getSingleLeftRightPos({0, 3}, around, true);
    EXPECT_EQ(around, (CellList{{0, 4}, {0, 2}, {1, 3}}));
}

TEST_F(Cells, TheRingAroundAGroupNamesEachCellOnce) {
    CellList ring;
    pool.getMultipleRoundPos({{1, 1}, {2, 1}, {2, 2}}, ring, false);
    // The order is up, down, left, right of each group cell in turn; (1, 2) touches both (1, 1)
    // and (2, 2) but is listed once.
    EXPECT_EQ(ring, (CellList{{1, 2}, {1, 0}, {0, 1}, {2, 0}, {3, 1}, {2, 3}, {3, 2}}));
}

TEST_F(Cells, ABusyOrCoveredPieceCannotBeSwapped) {
    const std::function<void(Pieces&)> hindrances[] = {
        [](Pieces& piece) { piece.MatchState = MatchState_Matching; },
        [](Pieces& piece) { piece.DropState = DropState_Dropping; },
        [](Pieces& piece) { piece.BeInSwapping = true; },
        [](Pieces& piece) { piece.piecesIntoCombining(); },
        [](Pieces& piece) { piece.increaseDropLock(); },
        [](Pieces& piece) { piece.increaseSwapLock(); },
        [&](Pieces& piece) { pool.increaseStateAtColumnRow(piece.Column, 0, ChessBoardState_SingleMatch); },
        [&](Pieces& piece) { Put(piece.cell(), Ele_Vine); },
    };
    // A new column for each case keeps one hindrance from affecting the next.
    int column = 0;
    for (const auto& hinder : hindrances) {
        Pieces* piece = pool.createPiecesAtColumnRow(column++, 0, PiecesType_A);
        EXPECT_TRUE(pool.isPiecesCouldSwap(piece));
        hinder(*piece);
        EXPECT_FALSE(pool.isPiecesCouldSwap(piece)) << "hindrance " << column;
    }
}

}  // namespace
}  // namespace MatchThree
