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

// Tries the exchange in the grid only; the pieces keep their recorded cells.
bool MatchControl::wouldExchangeMatch(CoordinateInt cellA, CoordinateInt cellB) {
    const auto matchesAt = [&](CoordinateInt cell, CoordinateInt other) {
        if (hasChainAtColumnRow(cell.column, cell.row)) return true;
        if (MatchConfig::Cof_MatchSquare != 2) return false;
        // Only the two squares that lie away from the other cell.
        const CoordinateInt away = cell - other;
        for (SquareCornerTypeEnum corner :
             {SquareCorner_LeftTop, SquareCorner_RightTop, SquareCorner_RightBottom, SquareCorner_LeftBottom}) {
            const CoordinateInt diagonal = diagonalFrom(corner);
            const bool liesAway = diagonal.column == away.column || diagonal.row == away.row;
            if (liesAway && hasSquareAtColumnRow(cell.column, cell.row, corner)) return true;
        }
        return false;
    };

    std::swap(level._chessBoard[cellA], level._chessBoard[cellB]);
    const bool matches = matchesAt(cellA, cellB) || matchesAt(cellB, cellA);
    std::swap(level._chessBoard[cellA], level._chessBoard[cellB]);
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
