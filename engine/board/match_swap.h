// One swap in progress, or one move that the player could make.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board/blocks/pieces.h"

namespace MatchThree {

struct MatchSwap {
    MatchSwap() = default;
    MatchSwap(Pieces* piecesA, Pieces* piecesB) : PiecesA(piecesA), PiecesB(piecesB) {}

    // The same colour and the same special.
    bool isSamePiecesType() const;
    // Two specials.
    bool isEffectPiecesSwapMatch() const;
    bool isContainColorPieces() const;
    // A colour bomb with a fish, a line clearer or a bomb.
    bool isColorEffectWithNormalEffect() const;
    // A colour bomb with a piece that has a colour, special or not.
    bool isColorEffectWithNormalPieces() const;
    bool isColorEffectWithColorEffect() const;

    // The phase of the animation, -1 once finished, and the seconds left of it.
    int32_t swapStep = 0;
    float swapWaitTime = 0.0f;
    Pieces* PiecesA = nullptr;
    Pieces* PiecesB = nullptr;
    // Forced by the booster.
    bool forceSwap = false;
    // Sets off specials without forming a line.
    bool effectPiecesSwapMatch = false;
    // A tap on one special; there is no second piece.
    bool clickMatch = false;
    // A special other than the colour bomb was swapped with a plain piece, and which.
    bool noneColorEffectSwapWithNormal = false;
    Pieces* noneColorEffectPieces = nullptr;
    // The colour that a colour bomb aims at, and the pieces locked against swapping until it has struck.
    PiecesType colorPiecesAimPiecesType = PiecesType_None;
    std::vector<uint64_t> colorPiecesAimLockSwapID;
};

}  // namespace MatchThree
