// Finds the runs and squares of the match zone and merges those that touch. This runs in every frame of a matching
// phase, so each scan compares two colours before it asks anything dearer, and allocates only when it finds something.
// The chains that the game resolves are merged from the runs that match_control_kept_runs.cpp keeps; a fresh find of
// the whole zone checks them in builds with assertions.
#include <algorithm>
#include <array>
#include <cassert>
#include <initializer_list>
#include <utility>

#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

using Chains = std::vector<MatchChain>;

constexpr int kShortestRun = 3;
constexpr int kColorBombRun = 5;
constexpr int kSquareCells = 4;
constexpr CoordinateInt kRight = MatchDefine::CoorDirection_Right;
constexpr CoordinateInt kUp = MatchDefine::CoorDirection_Top;

int sizeOf(const MatchChain& chain) {
    return static_cast<int>(chain.getPiecesList().size());
}

// Where a cell of the zone lies in a copy of it.
ptrdiff_t copyIndexOf(const ZoneCopy& copy, CoordinateInt cell) {
    return static_cast<ptrdiff_t>(cell.column - MatchDataPool::MZ_StartColumn) * copy.stride +
           (cell.row - MatchDataPool::MZ_StartRow);
}

bool sameColor(const Pieces* a, const Pieces* b) {
    return a && b && a->PiecesType == b->PiecesType;
}

bool hasLongRun(const MatchChain& chain) {
    return sizeOf(chain) >= kColorBombRun && chain.ChainType != ChainType_T;
}

void dropTouching(Chains& chains, const MatchChain& other) {
    std::erase_if(chains,
                  [&](const MatchChain& chain) { return MatchControl::checkSamePiecesWithChain(chain, other); });
}

Chains mergeRuns(Chains horizontal, Chains vertical) {
    for (MatchChain& row : horizontal) {
        for (auto column = vertical.begin(); column != vertical.end();) {
            column = MatchControl::combineChain(row, *column) ? vertical.erase(column) : column + 1;
        }
    }
    // Rows that a column has joined share a piece now. Erasing an earlier one moves the next row into place i.
    for (size_t i = 0; i < horizontal.size(); ++i) {
        for (size_t j = 0; j < horizontal.size() && i < horizontal.size();) {
            if (i != j && MatchControl::combineChain(horizontal[i], horizontal[j])) {
                horizontal.erase(horizontal.begin() + static_cast<ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
    std::ranges::move(vertical, std::back_inserter(horizontal));
    return horizontal;
}

// A square yields to any chain that makes a special, and swallows one run of three that it touches.
void mergeSquares(Chains squares, Chains& threes, Chains& specials) {
    for (const MatchChain& special : specials) dropTouching(squares, special);

    while (!squares.empty()) {
        MatchChain square = std::move(squares.front());
        squares.erase(squares.begin());

        auto three = threes.begin();
        while (three != threes.end() && !MatchControl::combineChain(*three, square)) ++three;
        if (three == threes.end()) {
            specials.push_back(std::move(square));
            continue;
        }
        const MatchChain& merged = specials.emplace_back(std::move(*three));
        threes.erase(three);
        dropTouching(squares, merged);
        dropTouching(threes, merged);
    }
}

}  // namespace

bool MatchControl::piecesCouldMatchByNormal(const Pieces* pieces, bool ignoreMove) const {
    return pieces && pieces->isMatchStateNone() && !pieces->BeInCombining && !pieces->BeInSwapping &&
           pieces->NormalMatchEnable && pieces->isCouldNormalMatchType() && (ignoreMove || pieces->isDropStateNone()) &&
           !level.itemsAt(pieces->cell()).isHaveForbidPiecesNormalMatch();
}

bool MatchControl::isMatchableColor(const Pieces* pieces, PiecesType color, bool ignoreMove) const {
    return pieces && pieces->PiecesType == color && piecesCouldMatchByNormal(pieces, ignoreMove);
}

// Counts the cell itself, and stops at the edge of the match zone.
int MatchControl::countRunFrom(CoordinateInt cell, CoordinateInt direction, PiecesType color, bool ignoreMove) const {
    int length = 0;
    while (level.isMatchZoneColumnRow(cell) && isMatchableColor(level._chessBoard[cell], color, ignoreMove)) {
        ++length;
        cell = cell + direction;
    }
    return length;
}

// The length of the run of three or more that starts at the cell, or 0.
inline int MatchControl::runStartingAt(CoordinateInt cell, CoordinateInt step, bool ignoreMove) const {
    const Pieces* first = level._chessBoard[cell];
    if (!sameColor(first, level.piecesAt(cell + step)) || !sameColor(first, level.piecesAt(cell + step * 2))) return 0;
    if (countRunFrom(cell - step, -step, first->PiecesType, ignoreMove) > 0) return 0;
    const int length = countRunFrom(cell, step, first->PiecesType, ignoreMove);
    return length >= kShortestRun ? length : 0;
}

// The cell is the bottom left of a square.
inline bool MatchControl::isSquareStartingAt(CoordinateInt cell, bool ignoreMove) const {
    const Pieces* first = level._chessBoard[cell];
    if (!sameColor(first, level.piecesAt(cell + kRight)) || !sameColor(first, level.piecesAt(cell + kUp))) return false;
    return countRunFrom(cell, kRight, first->PiecesType, ignoreMove) >= 2 &&
           countRunFrom(cell + kUp, kRight, first->PiecesType, ignoreMove) >= 2;
}

// A fresh find over the zone, without the copy, for the checks of the answers that are kept.
bool MatchControl::zoneHoldsRunOrSquare(bool ignoreMove) const {
    for (CoordinateInt cell : ZoneWalk::byRows()) {
        if (runStartingAt(cell, kRight, ignoreMove) > 0 || runStartingAt(cell, kUp, ignoreMove) > 0) return true;
        if (MatchConfig::Cof_MatchSquare == 2 && isSquareStartingAt(cell, ignoreMove)) return true;
    }
    return false;
}

std::vector<MatchChain> MatchControl::detectRuns(ChainType shape) const {
    const bool horizontal = shape == ChainType_Horizontal;
    const CoordinateInt step = horizontal ? kRight : kUp;

    Chains runs;
    for (CoordinateInt cell : horizontal ? ZoneWalk::byRows() : ZoneWalk::byColumns()) {
        const int length = runStartingAt(cell, step, MatchConfig::Cof_NormalMatchWaitDrop);
        if (length == 0) continue;
        MatchChain& run = runs.emplace_back(shape, level._chessBoard[cell]->PiecesType);
        for (int i = 0; i < length; ++i) run.addPieces(level._chessBoard[cell + step * i]);
    }
    return runs;
}

std::vector<MatchChain> MatchControl::detectHorizontalMatches() const {
    return detectRuns(ChainType_Horizontal);
}

std::vector<MatchChain> MatchControl::detectVerticalMatches() const {
    return detectRuns(ChainType_Vertical);
}

std::vector<MatchChain> MatchControl::detectSquareMatches() const {
    Chains squares;
    for (CoordinateInt cell : ZoneWalk::byRows()) {
        if (!isSquareStartingAt(cell, MatchConfig::Cof_NormalMatchWaitDrop)) continue;
        MatchChain& square = squares.emplace_back(ChainType_Square, level._chessBoard[cell]->PiecesType);
        for (CoordinateInt corner : {cell, cell + kRight, cell + kUp, cell + kUp + kRight}) {
            square.addPieces(level._chessBoard[corner]);
        }
    }
    return squares;
}

// The same runs as a fresh find lists in the line. A run starts only where three cells of the copy share a colour,
// and a cell inside a run starts none.
void MatchControl::listRunsOfLine(const ZoneCopy& copy, CoordinateInt first, CoordinateInt step,
                                  KeptRuns::Runs& runs) const {
    const int cells = step == kUp ? copy.rows : copy.columns;
    const PiecesType* colours = copy.colours.data() + copyIndexOf(copy, first);
    const ptrdiff_t along = step.column * copy.stride + step.row;
    for (int i = 0; i + kShortestRun <= cells;) {
        const PiecesType colour = colours[i * along];
        int length = 0;
        if (colour != PiecesType_None && colours[(i + 1) * along] == colour && colours[(i + 2) * along] == colour) {
            length = runStartingAt(first + step * i, step, MatchConfig::Cof_NormalMatchWaitDrop);
        }
        if (length > 0) runs.push_back({first + step * i, length});
        i += std::max(length, 1);
    }
}

// A square starts only where the copy's four cells share a colour; the copy's border closes the top row and the
// rightmost column.
void MatchControl::listSquaresOfRow(const ZoneCopy& copy, CoordinateInt first, KeptRuns::Runs& squares) const {
    const int cells = copy.columns;
    const PiecesType* colours = copy.colours.data() + copyIndexOf(copy, first);
    const ptrdiff_t stride = copy.stride;
    for (int i = 0; i < cells; ++i) {
        const PiecesType* cell = colours + i * stride;
        if (*cell == PiecesType_None || cell[1] != *cell || cell[stride] != *cell || cell[stride + 1] != *cell)
            continue;
        const CoordinateInt bottomLeft = first + kRight * i;
        if (isSquareStartingAt(bottomLeft, MatchConfig::Cof_NormalMatchWaitDrop)) {
            squares.push_back({bottomLeft, kSquareCells});
        }
    }
}

bool MatchControl::checkSamePiecesWithChain(const MatchChain& chainA, const MatchChain& chainB) {
    return std::ranges::any_of(chainB.getPiecesList(),
                               [&](const Pieces* pieces) { return chainA.isPiecesExist(pieces); });
}

bool MatchControl::combineChain(MatchChain& chainA, MatchChain& chainB) {
    const bool makesColorBomb = hasLongRun(chainA) || hasLongRun(chainB);
    if (std::erase_if(chainB.getPiecesList(), [&](const Pieces* pieces) { return chainA.isPiecesExist(pieces); }) ==
        0) {
        return false;
    }

    if (chainB.ChainType == ChainType_Square) {
        const bool isRun = chainA.ChainType == ChainType_Horizontal || chainA.ChainType == ChainType_Vertical;
        if (!isRun || sizeOf(chainA) > kShortestRun) return true;
        chainA.ChainType = ChainType_Square;
    } else {
        chainA.ChainType = makesColorBomb ? ChainType_TLine : ChainType_T;
    }
    for (Pieces* pieces : chainB.getPiecesList()) chainA.addPieces(pieces);
    return true;
}

std::vector<MatchChain> MatchControl::checkEnableMatchChain() const {
    // The usual frame ends here: no chain can resolve before some run or square has come to rest.
    if (!holdsMatch(false)) {
        assert(findEnabledChains().empty() && "a change to the board went uncounted");
        return {};
    }
    // A chain that waits for a falling piece is found in every frame until the piece lands: the runs and squares
    // are kept, and listed anew only in the lines that changed.
    return keptEnabledChains();
}

std::vector<MatchChain> MatchControl::findEnabledChains() const {
    return enabledAmong(detectHorizontalMatches(), detectVerticalMatches(),
                        MatchConfig::Cof_MatchSquare == 2 ? detectSquareMatches() : Chains{});
}

std::vector<MatchChain> MatchControl::enabledAmong(Chains horizontal, Chains vertical, Chains squares) const {
    Chains threes;
    Chains specials;
    for (MatchChain& chain : mergeRuns(std::move(horizontal), std::move(vertical))) {
        (sizeOf(chain) <= kShortestRun ? threes : specials).push_back(std::move(chain));
    }
    if (MatchConfig::Cof_MatchSquare == 2) mergeSquares(std::move(squares), threes, specials);

    Chains enabled = std::move(threes);
    std::ranges::move(specials, std::back_inserter(enabled));
    if (MatchConfig::Cof_NormalMatchWaitDrop) {
        std::erase_if(enabled, [](const MatchChain& chain) { return chain.existMovingPieces(); });
    }
    std::ranges::stable_sort(enabled, readsBefore, &MatchChain::getShowScorePos);
    return enabled;
}

std::vector<MatchChain> MatchControl::getMatchChainOfSwap(const MatchSwap& swap) {
    if (!isOnBoard(swap.PiecesA) || !isOnBoard(swap.PiecesB)) return {};
    level.performSwap(swap);
    Chains chains = checkEnableMatchChain();
    // Asking fixes each score cell, which must be that of the exchanged board.
    for (const MatchChain& chain : chains) chain.getShowScorePos();
    level.performSwap(swap);
    return chains;
}

}  // namespace MatchThree
