/*
 * Does the work on the board that a drop model builds on: filling spawner cells, moving pieces
 * between cells, copying them for portals and timing the end of a drop. A spawner's piece is
 * chosen by refill_, put on the board, handed to the model's launch, and then noted by refill_
 * before the next choice. gaps_ is told of each piece created or moved here, so a change to the
 * grid that bypasses these methods would leave it out of step. Mirrors live in transmitCopyList
 * and are not put in the grid, so the sweep for falling pieces does not see them.
 */
#include "engine/turn/drop/drop_control_base.h"

#include <algorithm>
#include <cassert>

#include "engine/board/config/match_config.h"
#include "engine/board/messages/msg_dispatch.h"
#include "engine/board/messages/object_cache.h"
#include "engine/turn/game_director.h"

namespace MatchThree {

namespace {

// Seconds of the landing delay below which it stops running, and below which it no longer holds the phase up.
constexpr float kDelaySpent = 0.0001f;
// Has to stay above kDelaySpent: the countdown stops there, and a delay that stopped above this
// limit would hold the phase up for good.
constexpr float kDelayNegligible = 0.001f;

}  // namespace

bool DropControlBase::hasLandingSettled() const {
    return !level_.isGlobalDropLocked() && moveOverWaitTime_ <= kDelayNegligible;
}

bool DropControlBase::isAnyPieceDropping() const {
    return std::any_of(level_._chessBoard.begin(), level_._chessBoard.end(),
                       [](const Pieces* piece) { return piece && !piece->isDropStateNone(); });
}

bool DropControlBase::isAnyDropping(std::span<Pieces* const> listed) const {
    const bool any = std::ranges::any_of(listed, [this](const Pieces* piece) {
        // A listed piece may have left the board or lost its cell to another, so it counts only
        // while the grid still points to it.
        return !piece->isDropStateNone() && level_._chessBoard.contains(piece->cell()) &&
               level_._chessBoard[piece->cell()] == piece;
    });
    assert(any == isAnyPieceDropping() && "a piece falls unlisted");
    return any;
}

bool DropControlBase::checkPiecesCreate() {
    bool anyEmpty = false;
    for (ItemPiecesCreate* spawner : level_.elements<ItemPiecesCreate>(Ele_PiecesCreate)) {
        if (!isNeedFillColumnRow(spawner->cell())) continue;
        anyEmpty = true;
        if (!isFedByBoard(spawner->cell())) waitingSpawners_.push_back(spawner);
    }
    // Noted before the loop empties the list. True means that a spawner was asked, not that it
    // created a piece.
    spawnersDrew_ = !waitingSpawners_.empty();
    while (!waitingSpawners_.empty()) {
        const size_t drawn = MatchDataPool::randomIndex(waitingSpawners_.size());
        ItemPiecesCreate* spawner = waitingSpawners_[drawn];
        waitingSpawners_.erase(waitingSpawners_.begin() + static_cast<ptrdiff_t>(drawn));
        // A level may list two spawners in one cell.
        if (!level_.piecesAt(spawner->cell())) createAt(*spawner);
    }
    return anyEmpty;
}

void DropControlBase::createAt(ItemPiecesCreate& spawner) {
    const std::optional<Spawn> spawn = refill_.choose(spawner);
    // Without a choice the cell stays empty, and the spawner is asked again at the next call.
    if (!spawn) return;
    Pieces* piece =
        level_.createPiecesAtColumnRow(spawner.Column, spawner.Row, spawn->type, spawn->effect, spawn->level);
    ItemBase* iceBox = nullptr;
    if (spawn->iceBoxLevel)
        iceBox = level_.createElementAtColumnRow(spawner.Column, spawner.Row, Ele_IceBox, *spawn->iceBoxLevel);
    gaps_.pieceCreated(spawner.cell());
    launch(*piece, iceBox);
    refill_.noteCreated(spawner, *spawn);
}

bool DropControlBase::isDiagonalFenced(CoordinateInt source, CoordinateInt target) const {
    const CoordinateInt across{target.column - source.column, 0};
    const CoordinateInt along{0, target.row - source.row};
    // One line for each way round. From column 3, row 5 to column 2, row 4, the first goes
    // sideways and then down, crossing the source's left side and the target's top; the second
    // goes down and then sideways, crossing the source's bottom and the target's right side. One
    // fence on each way is enough to block the corner.
    return (isFenced(source, across) || isFenced(target, -along)) &&
           (isFenced(source, along) || isFenced(target, -across));
}

// The target must be empty, or its piece would drop out of the grid. setCell comes last, because
// the old cell is still needed to clear the entry there.
void DropControlBase::moveInGrid(Pieces& piece, CoordinateInt target) {
    gaps_.pieceMoved(piece.cell(), target);
    level_._chessBoard[piece.cell()] = nullptr;
    level_._chessBoard[target] = &piece;
    piece.setCell(target);
}

Pieces& DropControlBase::makeMirror(const Pieces& piece, CoordinateInt entry) {
    Pieces& mirror = *level_.make<Pieces>();
    mirror.PiecesType = piece.PiecesType;
    mirror.changePiecesEffect(piece.EffectType());
    mirror.changePiecesLevel(piece.ItemLevel());
    mirror.DropState = piece.DropState;
    mirror.CurrentPos = level_.pointForColumnRow(entry);
    level_.transmitCopyList.push_back(&mirror);
    return mirror;
}

// Looks in the entry's cell and not the piece's own, since startPassage has already moved the
// piece to the exit in the grid.
AttachedItem* DropControlBase::riderOf(const Pieces& piece, CoordinateInt entry) const {
    ItemBase* top = level_.itemsAt(entry).getTopOrderItem();
    if (!top || !top->isAttachPieces() || !top->isMatchStateNone()) return nullptr;
    auto* rider = static_cast<AttachedItem*>(top);
    return rider->AttachPieces == &piece ? rider : nullptr;
}

AttachedItem& DropControlBase::makeMirror(const AttachedItem& rider, Pieces& mirror) {
    AttachedItem* copy = nullptr;
    if (rider.ItemType == ItemType_Fly) {
        copy = level_.make<ItemFly>(rider.ItemLevel());
    } else {
        copy = level_.make<ItemIceBox>(rider.ItemLevel());
    }
    copy->AttachPieces = &mirror;
    copy->setCell(mirror.cell());
    copy->CurrentPos = mirror.CurrentPos;
    level_.transmitCopyList.push_back(copy);
    return *copy;
}

void DropControlBase::endMirror(BlockBase* mirror) {
    post(MsgBase(Msg_TransmitOver, mirror->ObjUUID()));
    eraseFirst(level_.transmitCopyList, mirror);
}

void DropControlBase::reportMoves(std::vector<Pieces*>& pieces) {
    if (pieces.empty()) return;
    MsgPiecesDrop& message = ObjectCache::INS()._MsgPiecesDrop;
    // The message borrows the caller's list, so the list is emptied only after the post.
    message.piecesDropList = &pieces;
    postAndReset(message);
    pieces.clear();
}

// A board without collectables has none to take, and the collectables' control looks at this board alone.
void DropControlBase::checkCollect() const {
    if (level_.recordElementMap[Ele_CollectA].empty() && level_.recordElementMap[Ele_CollectB].empty()) {
        assert((!GameDirector::getInstance().isLoaded() || &GameDirector::getInstance().level() == &level_) &&
               "the drop plays another board than the collectables' control");
        return;
    }
    GameDirector::getInstance().updatePiecesMoveComplete();
}

void DropControlBase::countLandingDelayDown(float dTime) {
    // The last step may go below zero, as 0.010 less 0.016 does; the value then rests there until
    // the next landing.
    if (moveOverWaitTime_ > kDelaySpent) moveOverWaitTime_ -= dTime;
}

void DropControlBase::restartLandingDelay() {
    moveOverWaitTime_ = MatchConfig::Cof_Time_DropOverDelay;
}

}  // namespace MatchThree
