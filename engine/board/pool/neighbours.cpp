// MatchDataPool: swaps, fences and the cells around a cell.
#include <cstdlib>
#include <utility>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

namespace {

// True for the four unit steps only: (0, 0), diagonals and longer steps are no sides.
bool isSide(CoordinateInt direction) {
    return MatchDataPool::checkTwoPosAdjacent({0, 0}, direction);
}

// Appends each reachable neighbour that the test accepts.
template <typename Test>
void appendNeighbours(const MatchDataPool& pool, CoordinateInt cell, CellList& list, bool checkFenceBlock,
                      Test accepts) {
    // The caller's flag has effect only while the pool's FenceBreakMatch is set. Otherwise fences
    // are ignored.
    const bool fencesBlock = checkFenceBlock && pool.FenceBreakMatch;
    for (CoordinateInt side : MatchDefine::FourCoorDirectionList) {
        if (fencesBlock && pool.checkItemFenceExist(cell.column, cell.row, side)) continue;
        const CoordinateInt neighbour = cell + side;
        // Adds to what the list already holds and never clears it, in the order of
        // FourCoorDirectionList.
        if (pool.isMatchZoneColumnRow(neighbour) && accepts(neighbour)) list.push_back(neighbour);
    }
}

}  // namespace

// Null answers false. The piece's own state is tested before the board's state and the items at
// its cell are looked up.
bool MatchDataPool::isPiecesCouldSwap(const Pieces* pieces) const {
    return pieces && pieces->isMatchStateNone() && !pieces->BeInCombining && !pieces->BeInSwapping &&
           pieces->isDropStateNone() && !pieces->isMoveLocked() && !pieces->isSwapLocked() &&
           !getExistStateAtColumnRow(pieces->Column, pieces->Row, ChessBoardState_SingleMatch) &&
           !itemsAt(pieces->cell()).isHaveForbidPiecesSwap();
}

void MatchDataPool::performSwap(Pieces* piecesA, Pieces* piecesB) {
    if (!piecesA || !piecesB || !_chessBoard.contains(piecesA->cell()) || !_chessBoard.contains(piecesB->cell()))
        return;
    // The board is written while both pieces still report their old cells. Were their coordinates
    // swapped first, each piece would be stored back where it already stood. Neither adjacency nor
    // isPiecesCouldSwap is checked here.
    _chessBoard[piecesA->cell()] = piecesB;
    _chessBoard[piecesB->cell()] = piecesA;
    std::swap(piecesA->Column, piecesB->Column);
    std::swap(piecesA->Row, piecesB->Row);
    std::swap(piecesA->CurrentPos, piecesB->CurrentPos);
}

// A fence between two cells may belong to either. For cell (2, 3) and direction (1, 0) this tries
// that side of (2, 3), then side (-1, 0) of (3, 3).
ItemFence* MatchDataPool::getItemFence(int32_t column, int32_t row, CoordinateInt direction) const {
    if (ItemFence* own = itemsAt(column, row).getItemFence(direction)) return own;
    return isSide(direction) ? itemsAt(CoordinateInt(column, row) + direction).getItemFence(-direction) : nullptr;
}

void MatchDataPool::getSingleRoundPos(CoordinateInt fixedPos, CellList& getPosList, bool checkFenceBlock) const {
    appendNeighbours(*this, fixedPos, getPosList, checkFenceBlock, [](CoordinateInt) { return true; });
}

void MatchDataPool::getSingleTopDownPos(CoordinateInt fixedPos, CellList& getPosList, bool checkFenceBlock) const {
    appendNeighbours(*this, fixedPos, getPosList, checkFenceBlock,
                     [&](CoordinateInt cell) { return cell.column == fixedPos.column; });
}

void MatchDataPool::getSingleLeftRightPos(CoordinateInt fixedPos, CellList& getPosList, bool checkFenceBlock) const {
    appendNeighbours(*this, fixedPos, getPosList, checkFenceBlock,
                     [&](CoordinateInt cell) { return cell.row == fixedPos.row; });
}

void MatchDataPool::getMultipleRoundPos(const CellList& fixedPosList, CellList& getPosList,
                                        bool checkFenceBlock) const {
    // Looks at getPosList as it grows, so a neighbour shared by two cells is added once. With
    // nothing blocked, (2, 2) and (3, 2) give six cells, and neither of the two themselves.
    const auto isNew = [&](CoordinateInt cell) { return !contains(fixedPosList, cell) && !contains(getPosList, cell); };
    for (CoordinateInt cell : fixedPosList) appendNeighbours(*this, cell, getPosList, checkFenceBlock, isNew);
}

bool MatchDataPool::checkTwoPosAdjacent(CoordinateInt posA, CoordinateInt posB) {
    // The difference is taken in 64 bits, so distant coordinates cannot overflow. A side neighbour
    // sums to 1, a diagonal one to 2 and the cell itself to 0.
    return std::abs(int64_t{posA.column} - posB.column) + std::abs(int64_t{posA.row} - posB.row) == 1;
}

// Gives the direction from posA to posB at any distance along a line, with rows growing upwards:
// (2, 3) to (2, 5) is Direction_Top. Cells that share neither column nor row give Direction_None.
DirectionTypeEnum MatchDataPool::getDirectionWithTwoPos(CoordinateInt posA, CoordinateInt posB) {
    if (posA == posB) return Direction_None;
    if (posA.column == posB.column) return posB.row > posA.row ? Direction_Top : Direction_Down;
    if (posA.row == posB.row) return posB.column > posA.column ? Direction_Right : Direction_Left;
    return Direction_None;
}

void MatchDataPool::getBearBottomIceHoldPosList(CoordinateInt pos, int32_t level, bool rotate, CellList& holdPosList) {
    // Replaces the list's contents, unlike the neighbour methods above, which append.
    holdPosList = ItemBearBottomIce::cellsCovered(pos, level, rotate);
}

}  // namespace MatchThree
