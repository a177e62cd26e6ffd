/*
 * Answers questions about a chain from a walk over its piece list, whose order settles ties, and
 * reads each piece's state afresh except for the score cell.
 */
#include "engine/turn/match/match_chain.h"

#include <algorithm>

#include "engine/board/blocks/pieces.h"
#include "engine/board/support/lists.h"

namespace MatchThree {

bool MatchChain::isPiecesExist(const Pieces* pieces) const {
    return contains(_piecesList, pieces);
}

bool MatchChain::existMovingPieces() const {
    return std::ranges::any_of(_piecesList, [](const Pieces* pieces) { return !pieces->isDropStateNone(); });
}

void MatchChain::clearPiecesStatus() {
    for (Pieces* pieces : _piecesList) {
        pieces->MatchCompleteMission = false;
        pieces->MatchCompleteSkillCollect = false;
    }
    _piecesList.clear();
}

CoordinateInt MatchChain::getShowScorePos() const {
    if (showScorePos != kNoCell) return showScorePos;
    // kNoCell doubles as the starting value, so board cells must read before it; an empty chain
    // keeps it and searches again next time.
    for (const Pieces* pieces : _piecesList) {
        if (readsBefore(pieces->cell(), showScorePos)) showScorePos = pieces->cell();
    }
    return showScorePos;
}

Pieces* MatchChain::getTargetBalloonPieces() const {
    if (ChainPiecesType != PiecesType_Balloon) return nullptr;
    if (CombineEffectPieces) return CombineEffectPieces;

    Pieces* lowest = nullptr;
    for (Pieces* pieces : _piecesList) {
        if (pieces->isMatchStateNone()) continue;
        if (pieces->CombineFirst) return pieces;
        // The strict comparison leaves ties to the earlier piece: (2,5) listed before (4,3) stays,
        // both summing to 7.
        if (!lowest || pieces->Column + pieces->Row < lowest->Column + lowest->Row) lowest = pieces;
    }
    // Null when no piece is being matched.
    return lowest;
}

}  // namespace MatchThree
