/*
 * Draws the honey on its cells and the floor around it. DrawTile tests each corner of the board's
 * cells and keeps a sprite for those that touch honey; clear later brings the four corners of an
 * emptied cell up to date. Both ask the engine where honey is, and not the message, so the floor
 * is right only once the engine has taken the honey away.
 */
#include "client/views/elements/honey_control.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

using Order = BattleOrderInLayer;

std::string FloorSprite(int code) {
    return "fengmi_floor_" + std::to_string(code);
}

}  // namespace

void ElementHoneyControl::setNode(Node* node, int level) {
    Skin(node, "Honey", "element_fengmi" + std::to_string(level), level == 1 ? Order::Honey_1 : Order::Honey_2_5);
}

void ElementHoneyControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    Wear(hit);
    if (hit.level <= 0) {
        // A corner is named by the cell above it and to its right, so the cell in column 3, row 5
        // has its corners at columns 3 and 4, rows 5 and 6.
        for (const int row : {hit.item.Row, hit.item.Row + 1}) {
            for (const int column : {hit.item.Column, hit.item.Column + 1}) onHoneyDrawChange(column, row);
        }
    }
    hit.Burst(ParticalType::Fengmi);
    PlaySound(BattleSound::honey);
}

void ElementHoneyControl::DrawTile() {
    // The root is made on the first call and kept, so later calls replace just the corners below
    // it.
    if (!mRootObject_Tile_) {
        mRootObject_Tile_ = Node::Create("HoneyTileRoot");
        mRootObject_Tile_->SetPosition(OnBoardPlane(Stage().boardCenter));
        Stage().Own(*mRootObject_Tile_);
    }
    // Empties the map as it releases the old corners, so a second call neither doubles the floor
    // nor leaves released nodes in the map.
    for (const auto& [key, corner] : std::exchange(tileDic_, {})) ReleaseNode(corner);
    // The loops run up to and including the totals, since a row of n cells has n + 1 corners.
    for (int row = 0; row <= MatchDataPool::TotalNumRows; ++row) {
        for (int column = 0; column <= MatchDataPool::TotalNumColumns; ++column) DrawCorner(column, row);
    }
}

int ElementHoneyControl::getHoneyDrawID(int column, int row) {
    // The bits are upper left 1, upper right 2, lower left 4 and lower right 8. Honey in both
    // upper cells gives 3, honey in all four gives 15, and 0 means that the corner needs no
    // sprite.
    return isHaveHoney(column - 1, row) | isHaveHoney(column, row) << 1 | isHaveHoney(column - 1, row - 1) << 2 |
           isHaveHoney(column, row - 1) << 3;
}

bool ElementHoneyControl::isHaveHoney(int column, int row) {
    return Engine().isExistFixedElement(Ele_Honey, column, row, 1);
}

void ElementHoneyControl::DrawCorner(int column, int row) {
    const int code = getHoneyDrawID(column, row);
    if (code == 0) return;
    const std::string name = "HoneyTile_" + std::to_string(row) + "*" + std::to_string(column);
    Node* corner = SpawnSkinned(name, FloorSprite(code), Order::Honey_Tile);
    if (!corner) return;
    corner->SetParent(mRootObject_Tile_);
    // In the world, as the cells' centres take in the board's own already.
    corner->SetPosition(CellCenter(column, row) + Vec3(TileSize() * -0.5f, 1.0f));
    // Column 3, row 5 is kept under 305. Keys stay distinct as long as rows are below 100.
    tileDic_[getEncodeColumnRow(column, row)] = corner;
}

void ElementHoneyControl::onHoneyDrawChange(int column, int row) {
    const auto corner = tileDic_.find(getEncodeColumnRow(column, row));
    // A corner that had no honey when the floor was drawn is not in the map, and none is added
    // here.
    if (corner == tileDic_.end()) return;
    if (const int code = getHoneyDrawID(column, row)) return SetSprite(corner->second, FloorSprite(code));
    // No honey touches the corner any more, so the sprite goes, and its entry with it, or a later
    // change would find a released node.
    ReleaseNode(corner->second);
    tileDic_.erase(corner);
}
