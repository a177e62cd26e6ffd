// Lists the moves that the player could make, and picks one for automatic play.
#include <array>
#include <cassert>
#include <chrono>
#include <cstdint>
#include <optional>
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

// The search's array as bits, one for each cell, for a zone small enough; the cells of one colour are one such word,
// and a shift by an offset in the array moves each cell onto the one that lies that far from it.
__extension__ using SwapBits = unsigned __int128;
constexpr ptrdiff_t kSwapBits = 128;
// Matchable colours are small numbers; a larger one sends the search back to trying each swap on its own.
constexpr int kSwapColours = 16;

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
// The steps for each swap are inlined into it, each with its direction: their calls cost two fifths more. On a zone
// whose array fits in the bits of a word, the exchanges that make a line or a square are found for all the swaps of
// each direction and colour at once; on a larger one, or with a colour past the words kept, each swap is tried.
void MatchControl::detectPossibleSwaps() {
    possibleSwaps.clear();
    const ZoneSize zone = ZoneSize::now();
    swapStride_ = zone.rows + 2;
    const size_t arrayCells = static_cast<size_t>(zone.columns + 2) * swapStride_;
    swapCells_.assign(arrayCells, SwapCell{});
    std::array<SwapBits, kSwapColours> colourCells{};
    uint32_t coloursSeen = 0;
    bool inBits = zone.cells() > 0 && arrayCells < static_cast<size_t>(kSwapBits);
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level._chessBoard[cell];
        const SwapAnswers answers = askForSwaps(level, pieces);
        assert(answers.matchable == piecesCouldMatchByNormal(pieces, false) &&
               answers.swappable == level.isPiecesCouldSwap(pieces));
        const ptrdiff_t index = swapIndexOf(cell);
        SwapCell& entry = swapCells_[index];
        entry.colour = answers.matchable ? pieces->PiecesType.get() : PiecesType_None;
        entry.swappable = answers.swappable;
        entry.special = answers.swappable && pieces->couldSwapMatchDirectly();
        if (!inBits || entry.colour == PiecesType_None) continue;
        if (entry.colour < 0 || entry.colour >= kSwapColours) {
            inBits = false;
            continue;
        }
        colourCells[entry.colour] |= SwapBits{1} << index;
        coloursSeen |= 1U << entry.colour;
    }

    SwapBits matchRight = 0;
    SwapBits matchUp = 0;
    if (inBits) {
        const bool squares = MatchConfig::Cof_MatchSquare == 2;
        for (int colour = 0; colour < kSwapColours; ++colour) {
            if ((coloursSeen & (1U << colour)) == 0) continue;
            matchRight |= exchangesMatching(colourCells[colour], swapStride_, 1, squares);
            matchUp |= exchangesMatching(colourCells[colour], 1, swapStride_, squares);
        }
    }
    const auto known = [&](SwapBits matches, ptrdiff_t index) {
        return inBits ? std::optional<bool>(hasBit(matches, index)) : std::nullopt;
    };

    for (CoordinateInt cell : ZoneWalk::byRows()) {
        const ptrdiff_t index = swapIndexOf(cell);
        if (!swapCells_[index].swappable) continue;
        Pieces* pieces = level._chessBoard[cell];
        if (MatchConfig::Cof_EffectWithColor == 2 && pieces->isNormalEffectPieces()) {
            possibleSwaps.emplace_back(pieces, nullptr).clickMatch = true;
        }
        addSwapIfPossible(cell, index, MatchDefine::CoorDirection_Right, swapStride_, known(matchRight, index));
        addSwapIfPossible(cell, index, MatchDefine::CoorDirection_Top, 1, known(matchUp, index));
    }
}

// The neighbour lies `step` further on in the search's array. `exchangeMatches` is what trying the exchange would
// answer, when that is known already.
[[gnu::always_inline]] inline void MatchControl::addSwapIfPossible(CoordinateInt cell, ptrdiff_t index,
                                                                   CoordinateInt direction, ptrdiff_t step,
                                                                   std::optional<bool> exchangeMatches) {
    const SwapCell& here = swapCells_[index];
    const SwapCell& there = swapCells_[index + step];
    if (!there.swappable) return;
    if (level.ExistFenceThisRound && level.checkItemFenceExist(cell.column, cell.row, direction)) return;

    const auto swap = [&] { return MatchSwap(level._chessBoard[cell], level._chessBoard[cell + direction]); };
    const bool fires = (here.special || there.special) && firesSpecials(swap());
    assert(!exchangeMatches || *exchangeMatches == wouldExchangeMatch(index, index + step));
    if (fires || (exchangeMatches ? *exchangeMatches : wouldExchangeMatch(index, index + step))) {
        possibleSwaps.push_back(swap());
    }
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
