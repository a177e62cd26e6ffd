/*
 * Sorts a swap by what its two pieces are: the same kind, two specials, or a colour bomb with
 * something else. isColourBomb turns a null piece into false, so a tap with no second piece passes
 * none of the tests that need a pair.
 */
#include "engine/board/match_swap.h"

namespace MatchThree {

namespace {

bool isColourBomb(const Pieces* pieces) {
    return pieces && pieces->EffectType() == PiecesEffect_Color;
}

// Whether either piece is a colour bomb and the other passes the test.
bool isColourBombWith(const MatchSwap& swap, bool (Pieces::*test)() const) {
    // The test is called on the other piece, so both must exist before either order is tried.
    if (!swap.PiecesA || !swap.PiecesB) return false;
    return (isColourBomb(swap.PiecesA) && (swap.PiecesB->*test)()) ||
           (isColourBomb(swap.PiecesB) && (swap.PiecesA->*test)());
}

}  // namespace

bool MatchSwap::isSamePiecesType() const {
    return PiecesA && PiecesB && PiecesA->PiecesType == PiecesB->PiecesType &&
           PiecesA->EffectType() == PiecesB->EffectType();
}

bool MatchSwap::isEffectPiecesSwapMatch() const {
    return PiecesA && PiecesB && PiecesA->couldSwapMatchDirectly() && PiecesB->couldSwapMatchDirectly();
}

// Holds for a lone colour bomb too: with PiecesB null, PiecesA alone decides.
bool MatchSwap::isContainColorPieces() const {
    return isColourBomb(PiecesA) || isColourBomb(PiecesB);
}

bool MatchSwap::isColorEffectWithNormalEffect() const {
    return isColourBombWith(*this, &Pieces::isNormalEffectPieces);
}

bool MatchSwap::isColorEffectWithNormalPieces() const {
    return isColourBombWith(*this, &Pieces::isCouldNormalMatchType);
}

bool MatchSwap::isColorEffectWithColorEffect() const {
    return isColourBomb(PiecesA) && isColourBomb(PiecesB);
}

}  // namespace MatchThree
