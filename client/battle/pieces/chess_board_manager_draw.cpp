// The board as the level starts: a node for every piece and item, each placed by its kind.
#include "client/battle/effects/chess_white_board_manager.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/pieces/chess_board_manager.h"
#include "client/battle/pieces/element_control.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/items.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

// The level of the bear that its sprite is drawn for.
constexpr float kFullSizeBear = 3.0f;

void ShiftByHalfTiles(Node& node, CoordinateInt halves) {
    node.SetLocalPosition(node.LocalPosition() + Vec3(tf::Vec2(halves.column, halves.row) * TileSize() * 0.5f, 0.0f));
}

// Its cell is the top left of those it covers.
void PlaceBear(Node& node, const ItemBearBottomIce& bear) {
    ShiftByHalfTiles(node, {bear.HoldColumn - 1, 1 - bear.HoldRow});
    const float scale = static_cast<float>(bear.ItemLevel()) / kFullSizeBear;
    node.SetLocalScale({scale, scale, 1.0f});
    if (bear.Rotate) Turn(&node, 90.0f);
}

// An entry lies on the edge that pieces leave by, and an exit on the edge that they come in by.
void PlacePortal(Node& node, const ItemTransmit& portal, CoordinateInt gravity) {
    const CoordinateInt edge = portal.TransmitType == TransmitType_In ? gravity : -gravity;
    ShiftByHalfTiles(node, edge);
    if (edge == MatchDefine::CoorDirection_Top) Turn(&node, 180.0f);
    // Sideways, both ends are turned by the gravity.
    Turn(&node, -90.0f * static_cast<float>(gravity.column));
}

void DrawItem(const ItemBase& item, CoordinateInt cell) {
    const auto* dish = item.as<ItemFruitDish>();
    if (dish && !dish->isReality()) return;

    const Vec3 centre = CellCenter(cell);
    const CoordinateInt gravity = Engine().getMoveDiretionAtTile(cell.column, cell.row);
    Node* node = ElementControl::getInstance().createElement(&item, centre);
    if (!node) {
        if (item.ItemType == ItemType_CollectionHole) FrameAniManager::getInstance().PlayExit(centre, gravity);
        return;
    }

    ShowOnBoard(item.ObjUUID(), node, centre);
    if (dish) ShiftByHalfTiles(*node, MatchDefine::CoorDirection_BottomRight);
    if (const auto* fence = item.as<ItemFence>()) ShiftByHalfTiles(*node, fence->DirectionType);
    if (const auto* bear = item.as<ItemBearBottomIce>()) PlaceBear(*node, *bear);
    if (const auto* portal = item.as<ItemTransmit>()) PlacePortal(*node, *portal, gravity);
}

void DrawCell(CoordinateInt cell) {
    const Pieces* piece = Engine().piecesAtColumnRow(cell.column, cell.row);
    const MatchItem* items = Engine().itemsAtColumnRow(cell.column, cell.row);
    if (piece) ShowOnBoard(piece->ObjUUID(), ElementControl::getInstance().createElement(piece), CellCenter(cell));
    if (items) {
        for (const ItemBase* item : items->getWholeItems()) DrawItem(*item, cell);
    }

    // The engine keeps an empty stack of items for a hole too, where nothing should flash.
    if (!Engine().tilesExistAtColumnRow(cell.column, cell.row)) return;
    if (Node* flash = ChessWhiteBoardManager::getInstance().AddWhiteAtColumnRow(cell.column, cell.row)) {
        flash->SetPosition(CellCenter(cell));
    }
}

}  // namespace

void ChessBoardManager::drawElement() {
    for (int column = 0; column < MatchDataPool::TotalNumColumns; ++column) {
        for (int row = 0; row < MatchDataPool::TotalNumRows; ++row) DrawCell({column, row});
    }
}
