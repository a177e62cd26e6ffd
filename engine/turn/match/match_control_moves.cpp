// Lists the moves that the player could make, and picks one for automatic play.
#include <chrono>
#include <random>

#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// From a corner of a square to the opposite one.
CoordinateInt diagonalFrom(SquareCornerTypeEnum corner) {
    switch (corner) {
        case SquareCorner_LeftTop: return MatchDefine::CoorDirection_BottomRight;
        case SquareCorner_RightTop: return MatchDefine::CoorDirection_BottomLeft;
        case SquareCorner_RightBottom: return MatchDefine::CoorDirection_TopLeft;
        default: return MatchDefine::CoorDirection_TopRight;
    }
}

bool firesSpecials(const MatchSwap& swap) {
    return swap.isEffectPiecesSwapMatch() || swap.isColorEffectWithNormalPieces();
}

}  // namespace

bool MatchControl::hasChainAtColumnRow(int column, int row) const {
    const CoordinateInt cell(column, row);
    const Pieces* pieces = level.piecesAt(cell);
    if (!piecesCouldMatchByNormal(pieces, false)) return false;

    for (CoordinateInt step : {MatchDefine::CoorDirection_Right, MatchDefine::CoorDirection_Top}) {
        const int before = countRunFrom(cell - step, -step, pieces->PiecesType, false);
        const int after = countRunFrom(cell + step, step, pieces->PiecesType, false);
        if (before + 1 + after >= 3) return true;
    }
    return false;
}

bool MatchControl::hasSquareAtColumnRow(int column, int row, SquareCornerTypeEnum type) const {
    const Pieces* pieces = level.piecesAt(column, row);
    if (type == SquareCorner_None || !piecesCouldMatchByNormal(pieces, false)) return false;

    const CoordinateInt opposite = CoordinateInt(column, row) + diagonalFrom(type);
    return isCouldIntoChain(opposite.column, row, pieces->PiecesType) &&
           isCouldIntoChain(column, opposite.row, pieces->PiecesType) &&
           isCouldIntoChain(opposite.column, opposite.row, pieces->PiecesType);
}

bool MatchControl::isCouldIntoChain(int column, int row, PiecesType piecesType) const {
    return level.isMatchZoneColumnRow(column, row) && isMatchableColor(level.piecesAt(column, row), piecesType, false);
}

// Nothing changes during a search, so whether each piece may be swapped, and its colour or none where it may not
// match, are read once. A border of cells that hold neither round the zone ends every run without a test of bounds.
void MatchControl::detectPossibleSwaps() {
    possibleSwaps.clear();
    const ZoneSize zone = ZoneSize::now();
    swapStride_ = zone.rows + 2;
    swapCells_.assign(static_cast<size_t>(zone.columns + 2) * swapStride_, SwapCell{});
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level._chessBoard[cell];
        SwapCell& entry = swapCells_[swapIndexOf(cell)];
        entry.colour = piecesCouldMatchByNormal(pieces, false) ? pieces->PiecesType.get() : PiecesType_None;
        entry.swappable = level.isPiecesCouldSwap(pieces);
    }

    for (CoordinateInt cell : ZoneWalk::byRows()) {
        if (!swapCells_[swapIndexOf(cell)].swappable) continue;
        Pieces* pieces = level._chessBoard[cell];
        if (MatchConfig::Cof_EffectWithColor == 2 && pieces->isNormalEffectPieces()) {
            possibleSwaps.emplace_back(pieces, nullptr).clickMatch = true;
        }
        addSwapIfPossible(cell, MatchDefine::CoorDirection_Right);
        addSwapIfPossible(cell, MatchDefine::CoorDirection_Top);
    }
}

void MatchControl::addSwapIfPossible(CoordinateInt cell, CoordinateInt direction) {
    const CoordinateInt neighbour = cell + direction;
    if (!swapCells_[swapIndexOf(neighbour)].swappable) return;
    if (level.ExistFenceThisRound && level.checkItemFenceExist(cell.column, cell.row, direction)) return;

    const MatchSwap swap(level._chessBoard[cell], level._chessBoard[neighbour]);
    if (firesSpecials(swap) || wouldExchangeMatch(cell, neighbour)) possibleSwaps.push_back(swap);
}

// The cell may lie on the zone's border.
ptrdiff_t MatchControl::swapIndexOf(CoordinateInt cell) const {
    return static_cast<ptrdiff_t>(cell.column - MatchDataPool::MZ_StartColumn + 1) * swapStride_ +
           (cell.row - MatchDataPool::MZ_StartRow + 1);
}

// Tries the exchange on the colours of the search only, looking at the lines and squares through the two cells: no
// other can change.
bool MatchControl::wouldExchangeMatch(CoordinateInt cellA, CoordinateInt cellB) {
    const auto matchesAt = [&](CoordinateInt cell, CoordinateInt other) {
        const ptrdiff_t index = swapIndexOf(cell);
        const PiecesType colour = swapCells_[index].colour;
        if (colour == PiecesType_None) return false;
        const auto same = [&](ptrdiff_t offset) { return swapCells_[index + offset].colour == colour; };
        // Every line and square through the cell holds one of its four neighbours.
        if (!same(-swapStride_) && !same(swapStride_) && !same(-1) && !same(1)) return false;
        // Three in a line through the cell: on both sides of it, or two on one side.
        for (ptrdiff_t step : {swapStride_, ptrdiff_t{1}}) {
            const bool before = same(-step);
            const bool after = same(step);
            if ((before && after) || (before && same(-2 * step)) || (after && same(2 * step))) return true;
        }
        if (MatchConfig::Cof_MatchSquare != 2) return false;
        // Only the two squares that lie away from the other cell.
        const CoordinateInt away = cell - other;
        for (CoordinateInt diagonal : {MatchDefine::CoorDirection_TopLeft, MatchDefine::CoorDirection_TopRight,
                                       MatchDefine::CoorDirection_BottomRight, MatchDefine::CoorDirection_BottomLeft}) {
            if (diagonal.column != away.column && diagonal.row != away.row) continue;
            const ptrdiff_t across = diagonal.column * swapStride_;
            const ptrdiff_t along = diagonal.row;
            if (same(across) && same(along) && same(across + along)) return true;
        }
        return false;
    };

    PiecesType& colourA = swapCells_[swapIndexOf(cellA)].colour;
    PiecesType& colourB = swapCells_[swapIndexOf(cellB)].colour;
    std::swap(colourA, colourB);
    const bool matches = matchesAt(cellA, cellB) || matchesAt(cellB, cellA);
    std::swap(colourA, colourB);
    return matches;
}

std::optional<MatchSwap> MatchControl::randomSwapOnce() const {
    if (possibleSwaps.empty()) return std::nullopt;
    std::mt19937_64 generator(std::chrono::steady_clock::now().time_since_epoch().count());
    return possibleSwaps[generator() % possibleSwaps.size()];
}

std::optional<MatchSwap> MatchControl::randomSwapOnceAI() const {
    if (possibleSwaps.empty()) return std::nullopt;
    return possibleSwaps[MatchDataPool::RandomInt_Ai(0, static_cast<int>(possibleSwaps.size()) - 1)];
}

std::optional<MatchSwap> MatchControl::fixedMatchSwap(int columnA, int rowA, int columnB, int rowB) const {
    const CoordinateInt cellA(columnA, rowA);
    const CoordinateInt cellB(columnB, rowB);
    for (const MatchSwap& swap : possibleSwaps) {
        if (!swap.PiecesB) continue;
        const CoordinateInt from = swap.PiecesA->cell();
        const CoordinateInt to = swap.PiecesB->cell();
        if ((from == cellA && to == cellB) || (from == cellB && to == cellA)) return swap;
    }
    return std::nullopt;
}

}  // namespace MatchThree
