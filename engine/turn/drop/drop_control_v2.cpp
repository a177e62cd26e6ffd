// DropControlV2: the frame, and the pieces and mirrors that are under way.
#include "engine/turn/drop/drop_control_v2.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <utility>

#include "engine/board/config/match_config.h"
#include "engine/board/messages/msg_dispatch.h"

namespace MatchThree {

namespace {

constexpr float kCellLockSeconds = 0.045f;
constexpr float kCellLockSpent = 0.005f;
constexpr float kDiagonalLength = 1.4142135f;
// World units.
constexpr float kCloseEnough = 0.01f;

MatchVec2 along(CoordinateInt direction, float distance) {
    return MatchVec2(static_cast<float>(direction.column), static_cast<float>(direction.row)) * distance;
}

bool hasReached(float position, float target, int32_t direction) {
    if (direction == 0) return false;
    return (direction > 0 ? position >= target : position <= target) || std::fabs(target - position) < kCloseEnough;
}

bool isUnderWay(const Pieces& piece) {
    return !piece.isDropStateNone() && !piece.ArriveTargetPos;
}

Pieces* asPieces(BlockBase* block) {
    return block->BlockType == Block_Pieces ? static_cast<Pieces*>(block) : nullptr;
}

}  // namespace

void DropControlV2::update(float dTime) {
    updateCentres();
    // Each of these has nothing to do on an empty list.
    if (!movePosLockList_.empty()) updateMovePosUnlock(dTime);
    updatePiecesMove(dTime);
    if (!level_.transmitCopyList.empty()) updateTransmitCopyPiecesMove();
    checkCollect();
    if (!level_.elementDropControlInfoMap.empty()) refill_.checkElementCreateControl(Ele_None, false);
    // The lock stops only new moves: what is under way goes on and lands.
    if (!level_.isGlobalDropLocked()) checkPiecesMove();
    checkPiecesOverMove(dTime);
}

// Only this control sets a piece falling, and each piece that it sets falling stays in recordMovingList_ until it is
// at rest again: the board's falling pieces are among those listed.
bool DropControlV2::handleComplete() {
    if (!movePosLockList_.empty() || !hasLandingSettled()) return false;
    return !isAnyDropping(recordMovingList_);
}

void DropControlV2::findCentres() {
    const auto columns = static_cast<size_t>(std::max(MatchDataPool::TotalNumColumns, 0));
    const auto rows = static_cast<size_t>(std::max(MatchDataPool::TotalNumRows, 0));
    const MatchVec2 centre = level_.CenterPos;
    const float width = MatchConfig::Cof_TileWidth;
    const float height = MatchConfig::Cof_TileHeight;
    centres_.points.clear();
    for (size_t column = 0; column < columns; ++column) {
        for (size_t row = 0; row < rows; ++row) {
            centres_.points.push_back(
                level_.pointForColumnRow(static_cast<int32_t>(column), static_cast<int32_t>(row)));
        }
    }
    centres_ = {std::move(centres_.points), columns, rows, centre, width, height};
}

// By bits: the same sums give the same bits, while "not a number" equals nothing, not even itself.
bool DropControlV2::isCentreOf(MatchVec2 centre, CoordinateInt cell) const {
    const MatchVec2 fresh = level_.pointForColumnRow(cell);
    return std::bit_cast<uint32_t>(centre.x) == std::bit_cast<uint32_t>(fresh.x) &&
           std::bit_cast<uint32_t>(centre.y) == std::bit_cast<uint32_t>(fresh.y);
}

void DropControlV2::increaseMovePosLock(CoordinateInt lockPos) {
    movePosLockList_.push_back({lockPos, kCellLockSeconds});
    level_.increaseStateAtColumnRow(lockPos.column, lockPos.row, ChessBoardState_ForbidFill);
}

void DropControlV2::updateMovePosUnlock(float dTime) {
    const auto isSpent = [](const LockPosTime& lock) { return lock.time <= kCellLockSpent; };
    for (LockPosTime& lock : movePosLockList_) {
        lock.time -= dTime;
        if (isSpent(lock)) level_.decreaseStateAtColumnRow(lock.pos.column, lock.pos.row, ChessBoardState_ForbidFill);
    }
    std::erase_if(movePosLockList_, isSpent);
}

void DropControlV2::piecesStartingMove(Pieces& piece, CoordinateInt moveDirection) {
    piece.DropState = DropState_Dropping;
    piece.MoveDirection = moveDirection;
    piece.MoveSpeed = MatchConfig::Cof_VerticalDropSpeedStart;
    recordMovingList_.push_back(&piece);
}

inline void DropControlV2::checkMovingPiecesArriveTargetPos(Pieces& piece) const {
    const MatchVec2 centre = centreOf(piece.cell());
    const CoordinateInt direction = piece.MoveDirection;
    // A spawner or a portal exit on a tile without gravity gives no direction; such a piece is where it belongs.
    if (direction == CoordinateInt() || hasReached(piece.CurrentPos.x, centre.x, direction.column) ||
        hasReached(piece.CurrentPos.y, centre.y, direction.row)) {
        piece.ArriveTargetPos = true;
        piece.CurrentPos = centre;
    }
}

void DropControlV2::updatePiecesMove(float dTime) {
    const float fastest = MatchConfig::Cof_VerticalDropMaxSpeed;
    // The same product for every piece, taken once: the writes to the pieces could otherwise change it, for all the
    // compiler knows.
    const float growth = MatchConfig::Cof_VerticalDropSpeedUp * dTime;
    for (Pieces* piece : recordMovingList_) {
        if (!piece->isMatchStateNone()) piece->DropState = DropState_None;
        // The pieces after one that was stopped lose this frame too; seeded games depend on it.
        if (piece->isDropStateNone()) return;

        // The speed is a distance a frame; only its growth depends on the frame time.
        if (piece->MoveSpeed < fastest) piece->MoveSpeed = std::min(piece->MoveSpeed + growth, fastest);
        const CoordinateInt direction = piece->MoveDirection;
        const bool diagonal = direction.column != 0 && direction.row != 0;
        piece->CurrentPos.add(along(direction, diagonal ? piece->MoveSpeed / kDiagonalLength : piece->MoveSpeed));
        checkMovingPiecesArriveTargetPos(*piece);
    }
}

// A piece that has arrived and was not sent on in this frame lands, and leaves the list.
void DropControlV2::checkPiecesOverMove(float dTime) {
    countLandingDelayDown(dTime);
    // Nothing under way: nothing lands, and there are no moves to report.
    if (recordMovingList_.empty() && level_.transmitCopyList.empty()) return;
    // The moves reach no one while their type is silenced, as it is while a bonus is fast-forwarded, or while no
    // receiver hears it, as in a game without a view: then they are not gathered.
    const bool reported = MsgDispatch::getInstance().isHeard(Msg_PiecesDrop);
    size_t kept = 0;
    for (Pieces* piece : recordMovingList_) {
        if (reported && piece->isMatchStateNone()) movedList_.push_back(piece);
        if (isUnderWay(*piece)) {
            recordMovingList_[kept++] = piece;
            continue;
        }
        piece->ArriveTargetPos = false;
        piece->DropState = DropState_None;
        piece->CurrentPos = centreOf(piece->cell());
        piece->LastMoveDirection = std::exchange(piece->MoveDirection, {});
        piece->MoveSpeed = 0.0f;
        restartLandingDelay();
    }
    recordMovingList_.resize(kept);

    if (!reported) return;
    for (BlockBase* copy : level_.transmitCopyList) {
        if (Pieces* mirror = asPieces(copy)) movedList_.push_back(mirror);
    }
    reportMoves(movedList_);
}

// The piece is already in the exit's cell.
void DropControlV2::piecesIntoTransmit(Pieces& piece) {
    const CoordinateInt entry = level_.tileAt(piece.cell())->PartnerTransmitInPos;
    Pieces& mirror = makeMirror(piece, entry);
    mirror.MirroringPieces = &piece;
    mirror.MoveDirection = gravityAt(entry);
    mirror.setCell(entry + mirror.MoveDirection);
    if (const AttachedItem* rider = riderOf(piece, entry)) makeMirror(*rider, mirror);
}

// A mirror is as far from leaving the entry as its piece is from the exit's centre.
void DropControlV2::updateTransmitCopyPiecesMove() {
    for (BlockBase* copy : level_.transmitCopyList) {
        Pieces* ownMirror = asPieces(copy);
        const Pieces& piece =
            *(ownMirror ? ownMirror : static_cast<AttachedItem*>(copy)->AttachPieces)->MirroringPieces;
        if (!piece.isMatchStateNone() || !isUnderWay(piece)) {
            finishedMirrors_.push_back(copy);
        } else if (ownMirror) {
            const float toGo = piece.CurrentPos.distance(level_.pointForColumnRow(piece.cell()));
            copy->CurrentPos = level_.pointForColumnRow(copy->cell()) - along(copy->MoveDirection, toGo);
        }
    }
    for (BlockBase* copy : finishedMirrors_) endMirror(copy);
    finishedMirrors_.clear();
}

}  // namespace MatchThree
