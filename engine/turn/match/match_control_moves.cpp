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

void MatchControl::detectPossibleSwaps() {
    possibleSwaps.clear();
    fillSwapColours();
    for (CoordinateInt cell : ZoneWalk::byRows()) {
        Pieces* pieces = level._chessBoard[cell];
        if (!level.isPiecesCouldSwap(pieces)) continue;

        if (MatchConfig::Cof_EffectWithColor == 2 && pieces->isNormalEffectPieces()) {
            possibleSwaps.emplace_back(pieces, nullptr).clickMatch = true;
        }
        addSwapIfPossible(cell, MatchDefine::CoorDirection_Right);
        addSwapIfPossible(cell, MatchDefine::CoorDirection_Top);
    }
}

void MatchControl::addSwapIfPossible(CoordinateInt cell, CoordinateInt direction) {
    const CoordinateInt neighbour = cell + direction;
    if (!level.isMatchZoneColumnRow(neighbour) || !level.isPiecesCouldSwap(level._chessBoard[neighbour])) return;
    if (level.ExistFenceThisRound && level.checkItemFenceExist(cell.column, cell.row, direction)) return;

    const MatchSwap swap(level._chessBoard[cell], level._chessBoard[neighbour]);
    if (firesSpecials(swap) || wouldExchangeMatch(cell, neighbour)) possibleSwaps.push_back(swap);
}

// Nothing changes during a search, so each piece's colour, or none where it may not match, is read once. A border of
// none round the zone ends every run without a test of the bounds.
void MatchControl::fillSwapColours() {
    const ZoneSize zone = ZoneSize::now();
    swapStride_ = zone.rows + 2;
    swapColours_.assign(static_cast<size_t>(zone.columns + 2) * swapStride_, PiecesType_None);
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level._chessBoard[cell];
        swapColours_[swapIndexOf(cell)] =
            piecesCouldMatchByNormal(pieces, false) ? pieces->PiecesType.get() : PiecesType_None;
    }
}

size_t MatchControl::swapIndexOf(CoordinateInt cell) const {
    return static_cast<size_t>(cell.column - MatchDataPool::MZ_StartColumn + 1) * swapStride_ +
           (cell.row - MatchDataPool::MZ_StartRow + 1);
}

// Tries the exchange on the colours of the search only, looking at the lines and squares through the two cells: no
// other can change.
bool MatchControl::wouldExchangeMatch(CoordinateInt cellA, CoordinateInt cellB) {
    const PiecesType* colours = swapColours_.data();
    const auto stepOf = [&](CoordinateInt direction) {
        return static_cast<ptrdiff_t>(direction.column) * swapStride_ + direction.row;
    };
    const auto runFrom = [&](ptrdiff_t index, ptrdiff_t step, PiecesType colour) {
        int length = 0;
        for (index += step; colours[index] == colour; index += step) ++length;
        return length;
    };
    const auto matchesAt = [&](CoordinateInt cell, CoordinateInt other) {
        const auto index = static_cast<ptrdiff_t>(swapIndexOf(cell));
        const PiecesType colour = colours[index];
        if (colour == PiecesType_None) return false;
        for (ptrdiff_t step : {stepOf(MatchDefine::CoorDirection_Right), stepOf(MatchDefine::CoorDirection_Top)}) {
            if (runFrom(index, -step, colour) + 1 + runFrom(index, step, colour) >= 3) return true;
        }
        if (MatchConfig::Cof_MatchSquare != 2) return false;
        // Only the two squares that lie away from the other cell.
        const CoordinateInt away = cell - other;
        for (SquareCornerTypeEnum corner :
             {SquareCorner_LeftTop, SquareCorner_RightTop, SquareCorner_RightBottom, SquareCorner_LeftBottom}) {
            const CoordinateInt diagonal = diagonalFrom(corner);
            if (diagonal.column != away.column && diagonal.row != away.row) continue;
            const ptrdiff_t across = stepOf({diagonal.column, 0});
            const ptrdiff_t along = stepOf({0, diagonal.row});
            if (colours[index + across] == colour && colours[index + along] == colour &&
                colours[index + across + along] == colour) {
                return true;
            }
        }
        return false;
    };

    std::swap(swapColours_[swapIndexOf(cellA)], swapColours_[swapIndexOf(cellB)]);
    const bool matches = matchesAt(cellA, cellB) || matchesAt(cellB, cellA);
    std::swap(swapColours_[swapIndexOf(cellA)], swapColours_[swapIndexOf(cellB)]);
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
