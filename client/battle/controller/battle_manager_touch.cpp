// Touches become moves: a drag or two taps swap, a second tap fires a special, and a tap releases an armed prop.
#include <algorithm>
#include <array>
#include <cstdlib>

#include "client/battle/controller/battle_manager.h"
#include "client/battle/props/prop_use_control.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/input/touch_manager.h"
#include "client/shell/log/log.h"
#include "engine/board/blocks/pieces.h"
#include "engine/turn/game_director.h"
#include "platform/motion/animator/animator.h"
#include "platform/ui/canvas_group.h"

using namespace MatchThree;
using tf::Vec2;

namespace {

// Seconds that a selection lasts: while a second tap would fire the piece, and otherwise.
constexpr float kDoubleTapTime = 2.0f;
// This is over eleven days, so a piece that can't be fired by a second tap in effect never times
// out.
constexpr float kNoTimeLimit = 999999.0f;

// The column and row distances are added, so (2, 3) and (3, 3) give 1 and are neighbours. A
// diagonal gives 2 and the same cell gives 0, and both are refused.
bool checkTwoPosAdjacent(CoordinateInt a, CoordinateInt b) {
    return std::abs(a.column - b.column) + std::abs(a.row - b.row) == 1;
}

// The lists hold cells as float vectors. Exact comparison works because small whole numbers have
// exact float values.
bool Holds(const std::vector<Vec2>& cells, CoordinateInt cell) {
    return std::ranges::count(cells, Vec2(cell.column, cell.row)) > 0;
}

auto OneFingerEvents(TouchManager& touches) {
    return std::array{&touches.OneTouchBeginHandler, &touches.OneTouchMovedHandler, &touches.OneTouchEndedHandler};
}

// The animator is switched off so that it can't play over the sprite set here. A missing template
// gives null, which showSelectedTagSprite allows for.
tf::Node* MakeSelectionMarker(tf::Node* parent) {
    const tf::Node* original = LoadEffectTemplate("element_sprite");
    if (!original) return nullptr;
    tf::Node& marker = original->Instantiate(parent);
    marker.name = "SeletedTag";
    if (auto* animator = marker.Get<tf::Animator>()) animator->SetEnabled(false);
    SetSprite(&marker, "qizi_select");
    SetOrder(&marker, BattleOrderInLayer::SelectedTag);
    return &marker;
}

}  // namespace

// The count serves the log alone: a repeated call is reported and goes on to add its handlers. It
// also rises when there is no TouchManager, so every register needs its own deregister.
void BattleManager::registerTouchEvent() {
    if (++registerCount_ > 1)
        Log::LogError("[Battle] touch event register repeat, count: " + std::to_string(registerCount_));
    TouchManager* touches = TouchManager::GetInstance();
    if (!touches) return;
    touches->OneTouchBeginHandler.Add(this, [this](Vec2 position, float dis) { touchBegin(position, dis); });
    touches->OneTouchMovedHandler.Add(this, [this](Vec2 position, float dis) { touchMoved(position, dis); });
    touches->OneTouchEndedHandler.Add(this, [this](Vec2 position, float dis) { touchEnded(position, dis); });
}

void BattleManager::deregisterTouchEvent() {
    if (--registerCount_ != 0)
        Log::LogError("[Battle] touch event deregister error, count: " + std::to_string(registerCount_));
    TouchManager* touches = TouchManager::GetInstance();
    if (!touches) return;
    const tf::Object* key = this;
    for (auto* event : OneFingerEvents(*touches)) event->RemoveKeyed(key);
}

// The count stays, for scripts that deregister after gameExit.
void BattleManager::DropTouchHandlers() {
    TouchManager* touches = TouchManager::GetInstance();
    if (!touches) return;
    for (auto* event : OneFingerEvents(*touches)) event->Remove(this);
}

void BattleManager::SetTouchEventEnable(bool enable) {
    if (TouchManager* touches = TouchManager::GetInstance()) touches->TouchProcess = enable;
}

// A panel without a canvas group gets one here, so the setting takes hold on the first call.
void BattleManager::SetBattleUITouchable(bool enable) {
    // The scripts may have closed the panel before the battle ends.
    if (tf::Node* panel = tf::Node::FindInWorld(kBattlePanelPath))
        panel->GetOrAdd<tf::CanvasGroup>().blocksRaycasts = enable;
}

void BattleManager::touchBegin(Vec2 position, float /*dis*/) {
    const Cell cell = getTouchPosColumnRow(position);
    // A drag left over from an earlier touch is dropped before any early return, so touchMoved
    // can't swap from an old cell.
    swapStart_ = kNoCell;
    // This decides for the whole touch: if it is false, the later moves and the end do nothing. An
    // armed prop leaves it true but skips the selection below, so that touchEnded can release the
    // prop.
    couldTouchMoveEnd_ = IsPlaying() && Engine().isCurrrentSwapPiecesEnable() && CanTouchPieceAt(cell);
    if (!couldTouchMoveEnd_ || UsingProp) return;

    GameDirector& engine = Engine();
    // A touch on a cell the engine doesn't accept still offers it as a swap target for the
    // selected piece, and then ends the selection whatever the outcome.
    if (!engine.isValidColumnRow(cell.column, cell.row)) {
        if (isExistSelectTage()) trySwapPieces(SelectedCell(), cell);
        hideSeletedTagSprite();
    } else if (engine.isExistSwapEnablePieces(cell.column, cell.row)) {
        swapStart_ = cell;
        // On the selection or beside it, the end of the touch decides.
        const bool waits = isExistSelectTage() && (cell == SelectedCell() || checkTwoPosAdjacent(cell, SelectedCell()));
        // With (2, 3) selected, a touch at (5, 5) moves the selection there at once. A touch at
        // (3, 3) leaves it in place, because touchEnded needs it to swap the two.
        if (!waits) showSelectedTagSprite(cell);
    } else if (engine.getClickRespondItemAtColumnRow(cell.column, cell.row)) {
        // An item that answers clicks can't be swapped, so touching it only clears the selection.
        hideSeletedTagSprite();
    }
}

void BattleManager::touchMoved(Vec2 position, float /*dis*/) {
    if (!couldTouchMoveEnd_ || swapStart_ == kNoCell || !IsPlaying()) return;
    const Cell cell = getTouchPosColumnRow(position);
    // The drag waits until the finger is in a direct neighbour of the starting cell. Staying in
    // that cell or crossing a corner does nothing yet, and the drag stays open.
    if (!CanTouchPieceAt(cell) || !checkTwoPosAdjacent(swapStart_, cell)) return;
    // Taking the start away before the swap limits a touch to one attempt, even if the engine
    // refuses it. Hiding the selection next leaves touchEnded nothing to swap a second time.
    trySwapPieces(std::exchange(swapStart_, kNoCell), cell);
    hideSeletedTagSprite();
}

void BattleManager::touchEnded(Vec2 position, float /*dis*/) {
    if (!couldTouchMoveEnd_ || !IsPlaying()) return;
    const Cell cell = getTouchPosColumnRow(position);
    // An armed prop comes first, and its release uses up the touch. If it can't be released on
    // this cell, the touch goes on as an ordinary tap.
    if (UsingProp && Props().tryReleasePropAtColumnRow(cell.column, cell.row)) return;
    if (!isExistSelectTage() || !CanTouchPieceAt(cell)) return;

    if (checkTwoPosAdjacent(SelectedCell(), cell)) {
        trySwapPieces(SelectedCell(), cell);
        hideSeletedTagSprite();
    } else if (cell == SelectedCell()) {
        TapSelectedCell();
    }
}

// Selecting a piece sets the count to 0, so lifting that finger makes it 1 and returns, and the
// next tap makes it 2 and fires. If the engine refuses, the selection and count stay, and another
// tap tries again.
void BattleManager::TapSelectedCell() {
    // The first is the end of the tap that selected it.
    if (++countTouchEndedInSelectedTagPos_ < 2 || !CanDoubleClickPieceAt(SelectedCell())) return;
    if (Engine().tryClickEffectPiecesMatch(SelectedTagColumn, SelectedTagRow)) hideSeletedTagSprite();
    OnDoubleClickPieceMatched();
}

void BattleManager::OnDoubleClickPieceMatched() const {
    tf::CallCopy(onDoubleClickPieceMatched);
}

// The locks are checked before the engine is asked, so a refused swap never reaches it. Only the
// target is tested against the touch area here, as touchBegin tests the starting cell before it
// can be dragged or selected.
bool BattleManager::trySwapPieces(Cell from, Cell to) {
    return CanSwapOrSingleClickPieceAt(from) && CanSwapOrSingleClickPieceAt(to) && CanTouchPieceAt(to) &&
           Engine().trySwapPieces(from.column, from.row, to.column, to.row);
}

// The cell must hold a piece, because its id is read without a null check; touchBegin makes sure
// of that with isExistSwapEnablePieces. Selecting again also restarts the tap count and the time
// limit.
void BattleManager::showSelectedTagSprite(Cell cell) {
    SelectedTagColumn = cell.column;
    SelectedTagRow = cell.row;
    countTouchEndedInSelectedTagPos_ = 0;
    SelectedTagPiecesId = Engine().piecesAtColumnRow(cell.column, cell.row)->ObjUUID();
    delayHideSelectedTime_ =
        Engine().isPiecesCouldDoubleClickMatch(cell.column, cell.row) ? kDoubleTapTime : kNoTimeLimit;

    // One marker is made on first use and then moved about. The selection is already stored by
    // now, so swaps and second taps work even if no marker could be made.
    if (!seletedTagObject_) seletedTagObject_ = MakeSelectionMarker(ElementRootObject);
    if (!seletedTagObject_) return;
    seletedTagObject_->SetActive(true);
    seletedTagObject_->SetLocalPosition(CellCenter(cell));
}

// Column and row -1 with id 0 stand for no selection. Calling this with nothing selected changes
// nothing, so callers needn't check first.
void BattleManager::hideSeletedTagSprite() {
    if (seletedTagObject_) seletedTagObject_->SetActive(false);
    SelectedTagColumn = SelectedTagRow = -1;
    SelectedTagPiecesId = 0;
    countTouchEndedInSelectedTagPos_ = 0;
}

// The id is compared rather than the cell, so the selection ends only for the very piece that was
// selected, not for another that has come to its place.
void BattleManager::DeselectPiece(uint64_t objectId) {
    if (objectId == SelectedTagPiecesId) hideSeletedTagSprite();
}

// Steps of 0.5 bring the 2 seconds to exactly 0 after four calls, which still keeps the selection;
// the fifth ends it. Only a piece with an effect is deselected, and the test repeats on later
// calls while the selection lasts.
void BattleManager::CountDownSelection(float seconds) {
    if (!isExistSelectTage()) return;
    delayHideSelectedTime_ -= seconds;
    if (delayHideSelectedTime_ >= 0.0f) return;
    const Pieces* piece = Engine().piecesAtColumnRow(SelectedTagColumn, SelectedTagRow);
    if (piece && !piece->isEffectNone()) hideSeletedTagSprite();
}

// With all three lists unset, the checks below allow every cell again.
void BattleManager::ClearAlllockedPieces() {
    lockedSwapOrSigleClickPieces_.reset();
    lockedDoubleClickPieces_.reset();
    lockedTouchArea_.reset();
}

// A list that is set names the only cells allowed. If just the double-click list is set, swaps are
// refused everywhere; with neither list set, all cells are open.
bool BattleManager::CanSwapOrSingleClickPieceAt(Cell cell) const {
    return lockedSwapOrSigleClickPieces_ ? Holds(*lockedSwapOrSigleClickPieces_, cell) : !lockedDoubleClickPieces_;
}

// This mirrors the swap check: a swap list alone blocks second taps on the whole board, and with
// both lists set each check uses its own.
bool BattleManager::CanDoubleClickPieceAt(Cell cell) const {
    return lockedDoubleClickPieces_ ? Holds(*lockedDoubleClickPieces_, cell) : !lockedSwapOrSigleClickPieces_;
}

// An unset area allows every cell, but a list that is set and empty allows none.
bool BattleManager::CanTouchPieceAt(Cell cell) const {
    return !lockedTouchArea_ || Holds(*lockedTouchArea_, cell);
}
