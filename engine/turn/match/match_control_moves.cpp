// Lists the moves that the player could make, and picks one for automatic play.
#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <optional>
#include <random>
#include <utility>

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

using SwapBits = SwapCells::Bits;

// The cells whose cell at `offset` from them is in `cells`.
SwapBits at(SwapBits cells, ptrdiff_t offset) {
    return offset >= 0 ? cells >> offset : cells << -offset;
}

// The first cells of the swaps along `step`, to the cell `step` on, that make a line or a square of colour k at one
// of their two cells, for the k whose cells are `cells`; `across` is the other direction. These are the same
// questions that MatchControl::matchesAt asks of one swap, asked of them all: at the first cell, whose neighbour
// along `step` now holds the first cell's colour, and at the second, whose neighbour back holds the second's.
SwapBits exchangesMatching(SwapBits cells, ptrdiff_t step, ptrdiff_t across, bool squares) {
    const auto c = [&](ptrdiff_t offset) { return at(cells, offset); };
    const ptrdiff_t t = step;
    const ptrdiff_t u = across;
    // At the first cell, which takes colour k from the second.
    SwapBits first = (c(-t) & cells) | (c(-t) & c(-2 * t)) | (cells & c(2 * t)) | (c(-u) & c(u)) | (c(-u) & c(-2 * u)) |
                     (c(u) & c(2 * u));
    // At the second cell, which takes colour k from the first.
    SwapBits second = (c(t) & c(2 * t)) | (c(t) & c(-t)) | (c(2 * t) & c(3 * t)) | (c(t - u) & c(t + u)) |
                      (c(t - u) & c(t - 2 * u)) | (c(t + u) & c(t + 2 * u));
    if (squares) {
        // Only the two squares that lie away from the other cell.
        first |= c(-t) & ((c(u) & c(u - t)) | (c(-u) & c(-u - t)));
        second |= c(2 * t) & ((c(t + u) & c(2 * t + u)) | (c(t - u) & c(2 * t - u)));
    }
    return (first & c(t)) | (second & cells);
}

bool hasBit(SwapBits bits, ptrdiff_t index) {
    return ((bits >> index) & 1) != 0;
}

// The bits must not all be clear.
ptrdiff_t lowestBit(SwapBits bits) {
    const auto low = static_cast<uint64_t>(bits);
    return low != 0 ? std::countr_zero(low) : 64 + std::countr_zero(static_cast<uint64_t>(bits >> 64));
}

[[maybe_unused]] bool sameSwap(const MatchSwap& a, const MatchSwap& b) {
    return a.PiecesA == b.PiecesA && a.PiecesB == b.PiecesB && a.clickMatch == b.clickMatch;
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
// match, are read once, and kept for the next search in the cells that the board did not note since. A border of
// cells that hold neither round the zone ends every run without a test of bounds. On a zone whose array fits in the
// bits of a word, the swaps that make a line or a square are found for all the swaps of each direction and colour at
// once, and the list is built from the cells that have one; on a larger one, or with a colour past the words kept,
// each swap is tried.
void MatchControl::detectPossibleSwaps() {
    possibleSwaps.clear();
    swapCells_.update(level);
    assert(swapCellsAreFresh() && "a change to the board went uncounted");
    if (!swapCells_.inBits()) {
        listSwapsByTrials();
        return;
    }
    listSwapsFromBits();
#ifndef NDEBUG
    const std::vector<MatchSwap> fromBits = std::exchange(possibleSwaps, {});
    listSwapsByTrials();
    assert(std::ranges::equal(fromBits, possibleSwaps, sameSwap) && "the words disagree with the trials");
    possibleSwaps = fromBits;
#endif
}

// The list's order: row by row from the bottom, each from the left, and in each cell the tap, the swap to the right
// and the swap up.
void MatchControl::listSwapsByTrials() {
    const ptrdiff_t stride = swapCells_.stride();
    for (CoordinateInt cell : ZoneWalk::byRows()) {
        const ptrdiff_t index = swapCells_.indexOf(cell);
        if (!swapCells_[index].swappable) continue;
        Pieces* pieces = level._chessBoard[cell];
        if (MatchConfig::Cof_EffectWithColor == 2 && pieces->isNormalEffectPieces()) {
            possibleSwaps.emplace_back(pieces, nullptr).clickMatch = true;
        }
        trySwap(cell, index, MatchDefine::CoorDirection_Right, stride);
        trySwap(cell, index, MatchDefine::CoorDirection_Top, 1);
    }
}

// The neighbour lies `step` further on in the search's array.
[[gnu::always_inline]] inline void MatchControl::trySwap(CoordinateInt cell, ptrdiff_t index, CoordinateInt direction,
                                                         ptrdiff_t step) {
    const SwapCells::Cell& here = swapCells_[index];
    const SwapCells::Cell& there = swapCells_[index + step];
    if (!there.swappable) return;
    if (level.ExistFenceThisRound && level.checkItemFenceExist(cell.column, cell.row, direction)) return;

    const auto swap = [&] { return MatchSwap(level._chessBoard[cell], level._chessBoard[cell + direction]); };
    const bool fires = (here.special || there.special) && firesSpecials(swap());
    if (fires || wouldExchangeMatch(index, index + step)) possibleSwaps.push_back(swap());
}

// The same list. Both cells of a swap may be swapped; it is listed when the exchange makes a line or a square, or,
// when one of them is a special, when it sets that off. Only the cells with a tap or a swap are visited, a row's
// cells being the bits of one word shifted by the row.
void MatchControl::listSwapsFromBits() {
    const ptrdiff_t stride = swapCells_.stride();
    SwapBits matchRight = 0;
    SwapBits matchUp = 0;
    const bool squares = MatchConfig::Cof_MatchSquare == 2;
    for (int colour = 0; colour < SwapCells::kColours; ++colour) {
        const SwapBits cells = swapCells_.colourCells(colour);
        if (cells == 0) continue;
        matchRight |= exchangesMatching(cells, stride, 1, squares);
        matchUp |= exchangesMatching(cells, 1, stride, squares);
    }
    const SwapBits swappable = swapCells_.swappableCells();
    const SwapBits special = swapCells_.specialCells();
    const SwapBits right = swappable & at(swappable, stride) & (matchRight | special | at(special, stride));
    const SwapBits up = swappable & at(swappable, 1) & (matchUp | special | at(special, 1));
    const SwapBits taps = MatchConfig::Cof_EffectWithColor == 2 ? special : 0;
    const SwapBits listed = right | up | taps;

    const ZoneSize zone = ZoneSize::now();
    SwapBits row = 0;
    for (int column = 0; column < zone.columns; ++column) row |= SwapBits{1} << ((column + 1) * stride + 1);
    for (int32_t rowInZone = 0; rowInZone < zone.rows; ++rowInZone, row <<= 1) {
        for (SwapBits cells = listed & row; cells != 0; cells &= cells - 1) {
            const ptrdiff_t index = lowestBit(cells);
            const CoordinateInt cell(MatchDataPool::MZ_StartColumn + static_cast<int32_t>(index / stride) - 1,
                                     MatchDataPool::MZ_StartRow + rowInZone);
            Pieces* pieces = level._chessBoard[cell];
            if (hasBit(taps, index) && pieces->isNormalEffectPieces()) {
                possibleSwaps.emplace_back(pieces, nullptr).clickMatch = true;
            }
            if (hasBit(right, index)) listSwap(cell, MatchDefine::CoorDirection_Right, hasBit(matchRight, index));
            if (hasBit(up, index)) listSwap(cell, MatchDefine::CoorDirection_Top, hasBit(matchUp, index));
        }
    }
}

// The exchange makes a line or a square, or else one of the two pieces is a special.
[[gnu::always_inline]] inline void MatchControl::listSwap(CoordinateInt cell, CoordinateInt direction, bool matches) {
    if (level.ExistFenceThisRound && level.checkItemFenceExist(cell.column, cell.row, direction)) return;
    MatchSwap swap(level._chessBoard[cell], level._chessBoard[cell + direction]);
    if (matches || firesSpecials(swap)) possibleSwaps.push_back(std::move(swap));
}

// Each kept cell as a fresh read gives it, through the questions that the rest of the rules ask, and the words.
bool MatchControl::swapCellsAreFresh() const {
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level._chessBoard[cell];
        const ptrdiff_t index = swapCells_.indexOf(cell);
        const SwapCells::Cell& kept = swapCells_[index];
        const bool matchable = piecesCouldMatchByNormal(pieces, false);
        const bool swappable = level.isPiecesCouldSwap(pieces);
        if (kept != SwapCells::read(level, cell) || (kept.colour != PiecesType_None) != matchable ||
            kept.swappable != swappable || (matchable && kept.colour != pieces->PiecesType)) {
            return false;
        }
        if (!swapCells_.inBits()) continue;
        if (hasBit(swapCells_.swappableCells(), index) != kept.swappable ||
            hasBit(swapCells_.specialCells(), index) != kept.special) {
            return false;
        }
        for (int colour = 0; colour < SwapCells::kColours; ++colour) {
            const bool inWord = hasBit(swapCells_.colourCells(colour), index);
            if (inWord != (kept.colour == colour && colour != PiecesType_None)) return false;
        }
    }
    return true;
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
    const SwapCells::Cell* cells = swapCells_.data() + index;
    const PiecesType colour = cells->colour;
    if (colour == PiecesType_None) return false;
    const auto same = [&](ptrdiff_t offset) { return cells[offset].colour == colour; };
    const ptrdiff_t stride = swapCells_.stride();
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
