/*
 * Builds the floor as sprites under one root node. DrawTile makes the root and walks the board and
 * the ring around it, and DrawCell lays up to three sprites for each cell: an outline corner, and
 * then either the floor of a tile or a mask. CornerCode chooses the outline from the four cells
 * that meet at a corner. gameExit destroys the root.
 */
#include "client/views/floor/tile_manager.h"

#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"
#include "platform/render/sprite_renderer.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

// Sprites 1 to 15 are the corners.
constexpr int kDarkSprite = 16;
constexpr int kFigureSprite = 17;

// Also asked about the ring, such as column -1, and about cells one further out, so the engine has
// to answer for places off the board.
bool HasTile(CoordinateInt cell) {
    return Engine().tilesExistAtColumnRow(cell.column, cell.row);
}

}  // namespace

// A lone tile at (0, 0) gives 2 for its own cell, 1 for (1, 0), 8 for (0, 1) and 4 for (1, 1):
// four corners, laid from four cells. This is why the walk must go one past the last row and
// column.
int CornerCode(CoordinateInt cell, const std::function<bool(CoordinateInt)>& isFilled) {
    const auto bit = [&](int column, int row, int value) {
        return isFilled(cell + CoordinateInt(column, row)) ? value : 0;
    };
    return bit(-1, 0, 1) + bit(0, 0, 2) + bit(-1, -1, 4) + bit(0, -1, 8);
}

void TileManager::DrawTile() {
    // A second call does nothing while the root exists.
    if (mRootObject_Tile_) return;
    mRootObject_Tile_ = Node::Create("TileRoot", FindExpected("GameScene"));
    mRootObject_Tile_->SetPosition(OnBoardPlane(Stage().boardCenter));
    // The ring around the board has the outer corners, and hides pieces as they enter.
    for (int row = -1; row <= MatchDataPool::TotalNumRows; ++row) {
        for (int column = -1; column <= MatchDataPool::TotalNumColumns; ++column) DrawCell({column, row});
    }
}

void TileManager::gameExit() {
    DestroyNode(mRootObject_Tile_);
}

void TileManager::DrawCell(CoordinateInt cell) {
    // The engine's points include the board's centre, where the root stands.
    const Vec3 centre = CellCenter(cell) - OnBoardPlane(Stage().boardCenter);
    // The row comes before the column in the name: column 2, row 3 gives "Tile_3*2".
    const auto lay = [&](Node& node, const std::string& prefix, Vec3 position, int sprite, int order) {
        node.name = prefix + std::to_string(cell.row) + "*" + std::to_string(cell.column);
        node.SetLocalPosition(position);
        node.SetLocalScale(Vec3(1.0f));
        node.GetOrAdd<tf::SpriteRenderer>().sortingOrder = order;
        SetSprite(&node, "board_new_tile_" + std::to_string(sprite));
    };
    const auto blank = [this]() -> Node& { return Node::Create({}, mRootObject_Tile_); };

    // Code 0 means that no tile touches the corner, so there is nothing to lay. Code 15, with all
    // four filled, still gets its sprite.
    if (const int code = CornerCode(cell, HasTile)) {
        // Half a tile to the left and down from the centre, which is the corner that the code
        // describes.
        lay(blank(), "Tile_", centre + Vec3(-0.5f * TileSize(), 1.0f), code, BattleOrderInLayer::Tile);
    }
    if (HasTile(cell)) {
        // Every other cell is darkened: (0, 0) and (1, 1) are, (1, 0) is not.
        if ((cell.column + cell.row) % 2 == 0)
            lay(blank(), "AddTile_", centre, kDarkSprite, BattleOrderInLayer::Tile_Dark);
        lay(blank(), "Figure_", centre, kFigureSprite, BattleOrderInLayer::Tile_Figure);
    } else if (const Node* mask = Stage().maskBack) {
        // Copies the stage's mask, and lays nothing if the stage has none.
        lay(mask->Instantiate(mRootObject_Tile_), "TileMask_", centre, kDarkSprite, BattleOrderInLayer::MaskBack);
    }
}
