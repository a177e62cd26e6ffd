// What carries a hit to the neighbouring cells within a frame.
#pragma once

#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"

namespace MatchThree {

// A cell hit by an effect.
struct EffectRoundRecord {
    int column = -1;
    int row = -1;
    MatchTypeEnum matchType = MatchType_None;
};

// A cell matched by a chain, and the colour of its piece.
struct CreateRoundMatch {
    CoordinateInt coordinate = kNoCell;
    PiecesType piecesType = PiecesType_None;
};

// A cell next to a chain, and every colour that was matched beside it.
struct HandleRoundMatch {
    CoordinateInt coordinate = kNoCell;
    std::vector<PiecesType> piecesTypeList;
};

}  // namespace MatchThree
