// Lists the moves that the player could make, and picks one for automatic play.
#include <cassert>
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

// What the search asks of a piece: whether it may match where it stands (not while it falls) and whether it may be
// swapped. The two questions begin alike and both read the items of the piece's own cell, which during a shuffle's
// attempts need not be the cell that holds it; they are asked here together, the stack read once.
struct SwapAnswers {
    bool matchable = false;
    bool swappable = false;
};

SwapAnswers askForSwaps(const MatchDataPool& level, const Pieces* pieces) {
    if (!pieces || !pieces->isMatchStateNone() || pieces->BeInCombining || pieces->BeInSwapping ||
        !pieces->isDropStateNone()) {
        return {};
    }
    const CoordinateInt cell = pieces->cell();
    const MatchItem& items = level.itemsAt(cell);
    const bool matchable =
        pieces->NormalMatchEnable && pieces->isCouldNormalMatchType() && !items.isHaveForbidPiecesNormalMatch();
    const bool swappable = !pieces->isMoveLocked() && !pieces->isSwapLocked() && !items.isHaveForbidPiecesSwap() &&
                           !level.getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch);
    return {matchable, swappable};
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
// The steps for each swap are inlined into it, each with its direction: their calls cost two fifths more.
void MatchControl::detectPossibleSwaps() {
    possibleSwaps.clear();
    const ZoneSize zone = ZoneSize::now();
    swapStride_ = zone.rows + 2;
    swapCells_.assign(static_cast<size_t>(zone.columns + 2) * swapStride_, SwapCell{});
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level._chessBoard[cell];
        const SwapAnswers answers = askForSwaps(level, pieces);
        assert(answers.matchable == piecesCouldMatchByNormal(pieces, false) &&
               answers.swappable == level.isPiecesCouldSwap(pieces));
        SwapCell& entry = swapCells_[swapIndexOf(cell)];
        entry.colour = answers.matchable ? pieces->PiecesType.get() : PiecesType_None;
        entry.swappable = answers.swappable;
        entry.special = answers.swappable && pieces->couldSwapMatchDirectly();
    }

    for (CoordinateInt cell : ZoneWalk::byRows()) {
        const ptrdiff_t index = swapIndexOf(cell);
        if (!swapCells_[index].swappable) continue;
        Pieces* pieces = level._chessBoard[cell];
        if (MatchConfig::Cof_EffectWithColor == 2 && pieces->isNormalEffectPieces()) {
            possibleSwaps.emplace_back(pieces, nullptr).clickMatch = true;
        }
        addSwapIfPossible(cell, index, MatchDefine::CoorDirection_Right, swapStride_);
        addSwapIfPossible(cell, index, MatchDefine::CoorDirection_Top, 1);
    }
}

// The neighbour lies `step` further on in the search's array.
[[gnu::always_inline]] inline void MatchControl::addSwapIfPossible(CoordinateInt cell, ptrdiff_t index,
                                                                   CoordinateInt direction, ptrdiff_t step) {
    const SwapCell& here = swapCells_[index];
    const SwapCell& there = swapCells_[index + step];
    if (!there.swappable) return;
    if (level.ExistFenceThisRound && level.checkItemFenceExist(cell.column, cell.row, direction)) return;

    const auto swap = [&] { return MatchSwap(level._chessBoard[cell], level._chessBoard[cell + direction]); };
    const bool fires = (here.special || there.special) && firesSpecials(swap());
    if (fires || wouldExchangeMatch(index, index + step)) possibleSwaps.push_back(swap());
}

// The cell may lie on the zone's border.
ptrdiff_t MatchControl::swapIndexOf(CoordinateInt cell) const {
    return static_cast<ptrdiff_t>(cell.column - MatchDataPool::MZ_StartColumn + 1) * swapStride_ +
           (cell.row - MatchDataPool::MZ_StartRow + 1);
}

// Tries the exchange on the colours of the search only, looking at the lines and squares through the two cells: no
// other can change.
[[gnu::always_inline]] inline bool MatchControl::wouldExchangeMatch(ptrdiff_t indexA, ptrdiff_t indexB) {
    PiecesType& colourA = swapCells_[indexA].colour;
    PiecesType& colourB = swapCells_[indexB].colour;
    std::swap(colourA, colourB);
    const bool matches = matchesAt(indexA, indexA - indexB) || matchesAt(indexB, indexB - indexA);
    std::swap(colourA, colourB);
    return matches;
}

// Whether the colour now at the index makes a line or a square there. `away` leads from the other cell of the swap
// to this one, in steps of the search's array.
[[gnu::always_inline]] inline bool MatchControl::matchesAt(ptrdiff_t index, ptrdiff_t away) const {
    const SwapCell* cells = swapCells_.data() + index;
    const PiecesType colour = cells->colour;
    if (colour == PiecesType_None) return false;
    const auto same = [&](ptrdiff_t offset) { return cells[offset].colour == colour; };
    const ptrdiff_t stride = swapStride_;
    // Every line and square through the cell holds one of its four neighbours.
    const bool left = same(-stride);
    const bool right = same(stride);
    const bool down = same(-1);
    const bool up = same(1);
    if (!left && !right && !down && !up) return false;
    // Three in a line through the cell: on both sides of it, or two on one side.
    if ((left && right) || (left && same(-2 * stride)) || (right && same(2 * stride))) return true;
    if ((down && up) || (down && same(-2)) || (up && same(2))) return true;
    if (MatchConfig::Cof_MatchSquare != 2 || !same(away)) return false;
    // Only the two squares that lie away from the other cell.
    const ptrdiff_t across = away == 1 || away == -1 ? stride : 1;
    return (same(across) && same(away + across)) || (same(-across) && same(away - across));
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
