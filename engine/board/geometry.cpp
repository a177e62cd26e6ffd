/*
 * Defines the direction lists, filled from the constant steps at program start, and the text and
 * hash helpers.
 */
#include "engine/board/geometry.h"

#include <bit>

namespace MatchThree {

std::vector<CoordinateInt> MatchDefine::FourCoorDirectionList{CoorDirection_Top, CoorDirection_Bottom,
                                                              CoorDirection_Left, CoorDirection_Right};

std::vector<CoordinateInt> MatchDefine::EightCoorDirectionList{
    CoorDirection_Top,     CoorDirection_Bottom,   CoorDirection_Left,       CoorDirection_Right,
    CoorDirection_TopLeft, CoorDirection_TopRight, CoorDirection_BottomLeft, CoorDirection_BottomRight};

std::string toString(CoordinateInt cell) {
    return "(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) + ")";
}

// -0.0f equals 0.0f but has the bits 0x80000000, so without the test equal zeros would hash
// differently.
int32_t hashOfFloat(float value) {
    return value == 0.0f ? 0 : std::bit_cast<int32_t>(value);
}

}  // namespace MatchThree
