/*
 * Builds a piece's sprite name by joining one part for the kind and one for the effect, and turns
 * the six colours into missions. A kind or effect that is not listed adds an empty part.
 */
#include "client/battle/pieces/piece_kinds.h"

using namespace MatchThree;

namespace {

std::string BaseName(PiecesType kind, int level) {
    switch (kind) {
        case PiecesType_A: return "qizi_red";
        case PiecesType_B: return "qizi_yellow";
        case PiecesType_C: return "qizi_orange";
        case PiecesType_D: return "qizi_blue";
        case PiecesType_E: return "qizi_green";
        case PiecesType_F: return "qizi_purple";
        case PiecesType_Liquorice: return "qizi_bobantang";
        case PiecesType_CollectA: return "qizi_collecta";
        // The one kind whose name depends on the level: level 2 gives "qizi_walnut2".
        case PiecesType_Walnut: return "qizi_walnut" + std::to_string(level);
        default: return {};
    }
}

}  // namespace

std::string PieceKinds::GetPiecesSpriteName(PiecesType kind, PiecesEffectType effect, int level) {
    return BaseName(kind, level) + GetPiecesSpriteNameByEffectType(effect);
}

std::string PieceKinds::GetPiecesSpriteNameByEffectType(PiecesEffectType effect) {
    switch (effect) {
        case PiecesEffect_Color: return "qizi_clear";
        case PiecesEffect_Fish: return "qizi_fish";
        case PiecesEffect_Vertical: return "qizi_vertical";
        case PiecesEffect_Horizontal: return "qizi_transverse";
        case PiecesEffect_Bomb: return "qizi_bomb";
        // These two are endings for a colour's name: PiecesType_A with this effect gives
        // "qizi_red_bottle".
        case PiecesEffect_Chameleon: return "_bottle";
        case PiecesEffect_Gift: return "_giftbox";
        default: return {};
    }
}

MissionTypeEnum PieceKinds::GetPiecesMissionType(PiecesType kind) {
    // The cast needs A to F to stay one unbroken run, with the same numbers in both enumerations.
    const bool isColour = kind >= PiecesType_A && kind <= PiecesType_F;
    return isColour ? static_cast<MissionTypeEnum>(kind) : Mission_None;
}
