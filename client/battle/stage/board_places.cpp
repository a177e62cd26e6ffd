/*
 * Turns board cells into scene positions: the engine maps a column and row to a point, which is
 * laid on the plane z = 0. Asking the engine makes CellCenter throw between battles, while
 * TileSize only reads the configuration.
 */
#include "client/battle/stage/board_places.h"

#include "client/battle/stage/engine_objects.h"
#include "engine/board/config/match_config.h"
#include "engine/turn/game_director.h"

using namespace MatchThree;
using tf::Vec3;

Vec3 CellCenter(int column, int row) {
    return ToPosition(Engine().pointForColumnRow(column, row));
}

Vec3 CellCenter(CoordinateInt cell) {
    return CellCenter(cell.column, cell.row);
}

tf::Vec2 TileSize() {
    return {MatchConfig::Cof_TileWidth, MatchConfig::Cof_TileHeight};
}
