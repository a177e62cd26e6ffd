/*
 * Decides what a piece counts as from its type and its effect: its element kind, the effect it may
 * carry and the hit it deals when struck. The two depend on each other, since collectables and
 * obstacles refuse effects, while some effects in turn erase the type.
 */
#include "engine/board/blocks/pieces.h"

#include "engine/board/config/match_config.h"

namespace MatchThree {

MyElement Pieces::ElementType() const {
    switch (PiecesType) {
        case PiecesType_CollectA: return Ele_CollectA;
        case PiecesType_CollectB: return Ele_CollectB;
        case PiecesType_Liquorice: return Ele_Liquorice;
        case PiecesType_Walnut: return Ele_Waltnut;
        default: return Ele_None;
    }
}

void Pieces::changePiecesEffect(PiecesEffectType effectType) {
    if (isCollectionTypePieces() || isObstaclePieces()) {
        // A refused request also clears the effect that the piece had before.
        effectType_ = PiecesEffect_None;
        return;
    }
    effectType_ = effectType;
    const bool specialsAreColourless = MatchConfig::Cof_EffectWithColor == 2;
    // isNormalEffectPieces reads effectType_, so the assignment must come first. With the setting
    // at 2, a PiecesType_A piece that becomes a bomb ends as PiecesType_None; at 1 it keeps its
    // type.
    if (effectType == PiecesEffect_Color || (specialsAreColourless && isNormalEffectPieces()))
        PiecesType = PiecesType_None;
}

float Pieces::piecesMatchNeedTime() const {
    return MatchConfig::Cof_PiecesMatchNeedTime;
}

MatchTypeEnum Pieces::getMatchTypeWhenStriked() const {
    switch (effectType_) {
        case PiecesEffect_Fish: return MatchType_Fish;
        case PiecesEffect_Vertical: return MatchType_Vertical;
        case PiecesEffect_Horizontal: return MatchType_Horizontal;
        case PiecesEffect_Bomb: return MatchType_Bomb;
        case PiecesEffect_Color: return MatchType_Color;
        default: return MatchType_None;
    }
}

void Pieces::piecesIntoCombining() {
    // Without the step, flag and timer stay untouched, so this call does not hold back
    // couldMatchByEffect.
    if (!MatchConfig::Cof_NeedCombineProcess) return;
    BeInCombining = true;
    CombineRemainTime = MatchConfig::Cof_PiecesCombineTime;
}

}  // namespace MatchThree
