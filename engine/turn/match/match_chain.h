// One found match: its pieces, its shape and the special it leaves behind.
#pragma once

#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"

namespace MatchThree {

class Pieces;

// The order in which one reads a page: higher rows first, each from the left.
constexpr bool readsBefore(CoordinateInt a, CoordinateInt b) {
    return a.row != b.row ? a.row > b.row : a.column < b.column;
}

class MatchChain {
public:
    MatchChain() = default;
    MatchChain(MatchThree::ChainType shape, PiecesType colour) : ChainType(shape), ChainPiecesType(colour) {}

    MatchThree::ChainType ChainType = ChainType_None;
    PiecesType ChainPiecesType = PiecesType_None;
    // Filled by the swap tips only.
    PiecesEffectType CreateEffectType = PiecesEffect_None;
    // The piece that turns into the new special, if the chain makes one.
    Pieces* CombineEffectPieces = nullptr;
    // The chain's place in the turn's cascade, from 1.
    int MatchBouns = 1;

    // In detection order, which decides where a randomly placed special lands.
    std::vector<Pieces*>& getPiecesList() { return _piecesList; }
    const std::vector<Pieces*>& getPiecesList() const { return _piecesList; }
    void addPieces(Pieces* pieces) { _piecesList.push_back(pieces); }
    bool isPiecesExist(const Pieces* pieces) const;
    bool existMovingPieces() const;
    // Takes the mission and skill marks off the pieces and lets go of them.
    void clearPiecesStatus();

    // The leftmost cell of the chain's top row, as it was when first asked.
    CoordinateInt getShowScorePos() const;
    // The piece at which a resolved balloon chain bursts; null for other colours.
    Pieces* getTargetBalloonPieces() const;

private:
    std::vector<Pieces*> _piecesList;
    mutable CoordinateInt showScorePos = kNoCell;
};

}  // namespace MatchThree
