// The sprite names and missions of the kinds of piece.
#pragma once

#include <string>

#include "engine/board/enums.h"

class PieceKinds {
public:
    // The kind's name and then the effect's, with nothing between: "qizi_redqizi_bomb". Either may be empty.
    static std::string GetPiecesSpriteName(MatchThree::PiecesType kind, MatchThree::PiecesEffectType effect, int level);
    static std::string GetPiecesSpriteNameByEffectType(MatchThree::PiecesEffectType effect);
    // Mission_None for all but the six colours.
    static MatchThree::MissionTypeEnum GetPiecesMissionType(MatchThree::PiecesType kind);
};
