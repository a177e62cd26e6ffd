// Places on the board. They are local to the element root, and equal to world positions unless the board is shaking.
#pragma once

#include "engine/board/geometry.h"
#include "platform/base/math.h"

inline tf::Vec3 ToPosition(MatchThree::MatchVec2 point) {
    return {point.x, point.y, 0.0f};
}
inline tf::Vec3 OnBoardPlane(tf::Vec3 position) {
    return {position.x, position.y, 0.0f};
}
tf::Vec3 CellCenter(int column, int row);
tf::Vec3 CellCenter(MatchThree::CoordinateInt cell);
tf::Vec2 TileSize();
