// What pieces and items have in common. They hold state only: the controls drive their timers.
#pragma once

#include <cstdint>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"
#include "engine/board/support/board_changes.h"

namespace MatchThree {

// MatchDataPool owns every block until its battle ends, so plain pointers to blocks stay valid that long.
class BlockBase {
public:
    virtual ~BlockBase() = default;
    BlockBase(const BlockBase&) = delete;
    BlockBase& operator=(const BlockBase&) = delete;

    // A state that the board's sweeps read, counted as a change to the block's cell. It reads as its value; writing
    // the value that it already holds counts nothing, and assigning another block's copies only the value.
    template <class T>
    class Counted {
    public:
        Counted(BlockBase* owner, T value) : owner_(owner), value_(value) {}
        Counted(const Counted&) = delete;
        Counted& operator=(const Counted& other) { return *this = other.value_; }
        Counted& operator=(T value) {
            if (value_ != value) {
                value_ = value;
                owner_->noteChange();
            }
            return *this;
        }
        ~Counted() = default;

        operator T() const { return value_; }  // NOLINT(google-explicit-constructor): it stands for the field
        T get() const { return value_; }

    private:
        BlockBase* owner_;
        T value_;
    };

    // Unique within the level.
    uint64_t ObjUUID() const { return objUUID_; }

    virtual MyElement ElementType() const { return elementType_; }
    // The kind of an item decides what stands in its cell.
    void SetElementType(MyElement type) {
        elementType_ = type;
        BoardChanges::noteLayout();
    }

    // The level of an item, or of a liquorice or walnut piece.
    virtual int32_t ItemLevel() const { return itemLevel_; }
    void SetItemLevel(int32_t level) {
        itemLevel_ = level;
        BoardChanges::note();
    }

    CoordinateInt cell() const { return {Column, Row}; }
    void setCell(CoordinateInt cell) {
        noteChange();
        Column = cell.column;
        Row = cell.row;
        noteChange();
    }

    // A piece notes the change at its cell, which the grid holds it in; an item, which may ride on a piece or
    // stand in another cell's stack, as one to the whole board.
    void noteChange() const {
        if (BlockType == Block_Pieces) {
            BoardChanges::noteAt(Column, Row);
        } else {
            BoardChanges::note();
        }
    }

    virtual bool isMatchStateNone() const { return MatchState == MatchState_None; }
    virtual bool isMatchRecoverStateNone() const { return MatchRecoverState == MatchRecover_None; }
    bool isDropStateNone() const { return DropState == DropState_None; }

    // False during a diagonal slide.
    bool isMoveStraight() const;

    // A locked block must not be hit.
    void increaseBeMatchLock() { ++beMatchLockedTimes_; }
    void decreaseBeMatchLock() { --beMatchLockedTimes_; }
    bool isBeMatchLocked() const { return beMatchLockedTimes_ > 0; }

    BlockTypeEnum BlockType = Block_None;

    // A falling piece already belongs to the cell it falls into. Written only through setCell, which counts the change.
    int32_t Column = -1;
    int32_t Row = -1;
    MatchVec2 CurrentPos;

    // The states that the board's sweeps look for; their timers below are not counted.
    Counted<MatchThree::MatchState> MatchState{this, MatchState_None};
    Counted<MatchThree::MatchRecoverState> MatchRecoverState{this, MatchRecover_None};
    Counted<MatchThree::DropState> DropState{this, DropState_None};

    // Seconds left of MatchState_Matching, MatchRecover_Ing and MatchState_MatchOver.
    float MatchProcessTime = 0.0f;
    float MatchRecoverTime = 0.0f;
    float OverToDeleteTime = 0.0f;

    // Drop model 1. Speeds are in world units a frame.
    MatchThree::DropType DropType = DropType_None;
    float SpeedX = 0.0f;
    float SpeedY = 0.0f;

    // Drop model 2.
    CoordinateInt MoveDirection;
    CoordinateInt LastMoveDirection;
    float MoveSpeed = 0.0f;
    Counted<bool> ArriveTargetPos{this, false};

    // 1 once a piece has been queued for an automatic match; it is never queued twice.
    int32_t Tag = 0;

protected:
    // Takes the next object id.
    explicit BlockBase(BlockTypeEnum blockType);
    BlockBase& operator=(BlockBase&&) = default;

private:
    MyElement elementType_ = Ele_Init;
    int32_t itemLevel_ = 0;
    int32_t beMatchLockedTimes_ = 0;
    uint64_t objUUID_ = 0;
};

}  // namespace MatchThree
