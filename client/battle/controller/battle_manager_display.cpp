// Drawing a loaded level, and the way between its cells and the screen.
#include <cmath>

#include "client/battle/controller/battle_manager.h"
#include "client/battle/controller/game_scene.h"
#include "client/battle/pieces/chess_board_manager.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_views.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/root/game_app.h"
#include "engine/board/match_data_pool.h"
#include "platform/host/screen.h"

using namespace MatchThree;
using tf::Vec2;

namespace {

constexpr float kFrontMaskScale = 11.0f;
// Farther from any board than matters, and well inside an int.
constexpr float kFarthestCell = 1e6f;

// The size is in world units, not pixels; it is multiplied by kPixelsPerUnit where canvas units
// are needed.
Vec2 BoardSize() {
    return TileSize() * Vec2(MatchDataPool::TotalNumColumns, MatchDataPool::TotalNumRows);
}

// The cell that an offset falls into, given in cells. On the far side of the origin a boundary counts to the left.
int CellAlong(float cells) {
    // The clamp comes before the cast because converting a float outside the range of int is
    // undefined. A NaN also leaves fmax as the lower limit.
    const int whole = static_cast<int>(std::fmin(std::fmax(cells, -kFarthestCell), kFarthestCell));
    // The cast cuts toward zero, so -0.3 would land in cell 0 with 0.3. Taking one off gives -1,
    // and an exact -1.0 gives -2.
    return cells < 0.0f ? whole - 1 : whole;
}

}  // namespace

// The nodes are looked up first, since drawing hangs pieces under them. The scale and the corner
// are set before anything is drawn, and the conversions between touches and cells rely on both.
void BattleManager::loadGameDisplay() {
    RequirePlaying();
    prepareBeforeDraw();
    canvasScaleFactor_ = GameApp::App().GetCanvasScaleFactor();
    const Vec2 corner = Vec2(ChessBoardCenter) - BoardSize() * 0.5f;
    // The corner is kept in canvas units: half the screen divided by the scale, plus the world
    // offset in pixels. Conversions therefore divide by the scale on the way in and multiply on
    // the way out.
    ChessBoardLeftBottomPos = tf::Screen::Size() * 0.5f / canvasScaleFactor_ + corner * tf::kPixelsPerUnit;

    drawBackground();
    const BattleViews& views = BattleViews::Registered();
    for (const BattleViews::Drawer draw : views.underPieces) draw();
    ChessBoardManager::getInstance().drawElement();
    for (const BattleViews::Drawer draw : views.overPieces) draw();
}

void BattleManager::prepareBeforeDraw() {
    // ElementRootObject doubles as the mark that this work is done. While it is null, the next
    // load searches again.
    if (ElementRootObject) return;
    ElementRootObject = FindExpected("GameScene/ElementRoot");
    MaskSprite_Front = FindExpected("GameScene/MaskSprite_Front");
    MaskSprite_Back = FindExpected("GameScene/MaskSprite_Back");

    SetOrder(MaskSprite_Back, BattleOrderInLayer::MaskBack);
    SetOrder(MaskSprite_Front, BattleOrderInLayer::MaskFront);
    SetSprite(MaskSprite_Front, "board_new_tile_16");
    if (MaskSprite_Front) MaskSprite_Front->SetLocalScale(tf::Vec3(kFrontMaskScale));
}

void BattleManager::drawBackground() {
    // The background is made once and then kept. Without a scene or a template nothing is stored,
    // so a later load tries again.
    if (backgroundObject_ || !GameScene::Instance()) return;
    const tf::Node* original = LoadEffectTemplate("battle_backgroud");
    if (!original) return;
    backgroundObject_ = original->Instantiate(&GameScene::Instance()->node());
    SetGroupOrder(backgroundObject_->Find("bg"), BattleOrderInLayer::BackGround);
    backgroundMask_ = backgroundObject_->Find("bg_mask");
}

void BattleManager::showBackgroundMask() {
    if (backgroundMask_) backgroundMask_->SetActive(true);
}

// With a scale of 2, a corner at 20 and tiles of 64 pixels, x = 300 becomes 150, then 130 past the
// corner, then 2.03 tiles, which is column 2. The result isn't limited to the board, so callers
// must check it.
CoordinateInt BattleManager::getTouchPosColumnRow(Vec2 position) const {
    const Vec2 cells = (position / canvasScaleFactor_ - ChessBoardLeftBottomPos) / (TileSize() * tf::kPixelsPerUnit);
    return {CellAlong(cells.x), CellAlong(cells.y)};
}

// The half tile gives the centre of the cell. With a scale of 2, a corner at 20 and tiles of 64,
// column 2 gives (20 + 160) * 2 = 360, which getTouchPosColumnRow turns back into column 2.
Vec2 BattleManager::GetPeiceScreenPosAt(int col, int row) const {
    return (ChessBoardLeftBottomPos + (Vec2(col, row) + 0.5f) * TileSize() * tf::kPixelsPerUnit) * canvasScaleFactor_;
}

// The point is in world units, unlike the screen position of a touch. A point outside the board
// leaves cell as it was.
bool BattleManager::getColumRowByPoint(MatchVec2 point, CoordinateInt& cell) const {
    const tf::Rect board = tf::Rect::Around(Vec2(ChessBoardCenter), BoardSize());
    if (!board.Contains({point.x, point.y})) return false;
    const Vec2 cells = (Vec2(point.x, point.y) - board.Min()) / TileSize();
    cell = {CellAlong(cells.x), CellAlong(cells.y)};
    // A point exactly on the right or top edge divides to the full count, one past the last index,
    // so it is refused even if the rectangle accepts it. By then cell has been written, so callers
    // must go by the result.
    return cell.column < MatchDataPool::TotalNumColumns && cell.row < MatchDataPool::TotalNumRows;
}
