// Finds the runs and squares of the match zone and merges those that touch. This runs in every frame of a matching
// phase, so each scan compares two colours before it asks anything dearer, and allocates only when it finds something.
#include <algorithm>
#include <array>

#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

using Chains = std::vector<MatchChain>;

constexpr size_t kShortestRun = 3;
constexpr size_t kColorBombRun = 5;

size_t sizeOf(const MatchChain& chain) {
    return chain.getPiecesList().size();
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

// With Cof_NormalMatchWaitDrop falling pieces are found too, so that their chain can be held back until they land.
std::vector<MatchChain> MatchControl::detectRuns(ChainType shape) const {
    const bool horizontal = shape == ChainType_Horizontal;
    const CoordinateInt step = horizontal ? MatchDefine::CoorDirection_Right : MatchDefine::CoorDirection_Top;
    const bool ignoreMove = MatchConfig::Cof_NormalMatchWaitDrop;

    Chains runs;
    for (CoordinateInt cell : horizontal ? ZoneWalk::byRows() : ZoneWalk::byColumns()) {
        const Pieces* first = level._chessBoard[cell];
        if (!sameColor(first, level.piecesAt(cell + step * 2)) || !sameColor(first, level.piecesAt(cell + step)))
            continue;

        const PiecesType color = first->PiecesType;
        const int length = countRunFrom(cell, step, color, ignoreMove);
        const bool startsEarlier = countRunFrom(cell - step, -step, color, ignoreMove) > 0;
        if (length < static_cast<int>(kShortestRun) || startsEarlier) continue;

        MatchChain& run = runs.emplace_back(shape, color);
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
        Pieces* first = level._chessBoard[cell];
        const CoordinateInt opposite = cell + MatchDefine::CoorDirection_TopRight;
        if (!sameColor(first, level.piecesAt(opposite)) || !level.isMatchZoneColumnRow(opposite)) continue;

        const std::array corners{first, level._chessBoard(opposite.column, cell.row),
                                 level._chessBoard(cell.column, opposite.row), level._chessBoard[opposite]};
        if (!sameColor(first, corners[1]) || !sameColor(first, corners[2])) continue;
        const auto matchable = [&](const Pieces* corner) {
            return piecesCouldMatchByNormal(corner, MatchConfig::Cof_NormalMatchWaitDrop);
        };
        if (!std::ranges::all_of(corners, matchable)) continue;

        squares.emplace_back(ChainType_Square, first->PiecesType)
            .getPiecesList()
            .assign(corners.begin(), corners.end());
    }
    return squares;
}

bool MatchControl::isExistCouldMatchs() const {
    return !detectHorizontalMatches().empty() || !detectVerticalMatches().empty() ||
           (MatchConfig::Cof_MatchSquare == 2 && !detectSquareMatches().empty());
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
    Chains threes;
    Chains specials;
    for (MatchChain& chain : mergeRuns(detectHorizontalMatches(), detectVerticalMatches())) {
        (sizeOf(chain) <= kShortestRun ? threes : specials).push_back(std::move(chain));
    }
    if (MatchConfig::Cof_MatchSquare == 2) mergeSquares(detectSquareMatches(), threes, specials);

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
