// The terrain of a cell: its gravity, its portal links and the gravity lines through it. A hole has no tile.
#pragma once

#include <vector>

#include "engine/board/geometry.h"
#include "engine/board/support/lists.h"

namespace MatchThree {

class MatchTile {
public:
    MatchTile(int32_t column, int32_t row) : Column(column), Row(row) {}

    // Positions in MatchDataPool::totalMoveLineList.
    const std::vector<int32_t>& getBelongLineIndexList() const { return belongLineIndexList_; }
    void setBelongLineIndex(int32_t index) {
        if (!contains(belongLineIndexList_, index)) belongLineIndexList_.push_back(index);
    }

    int32_t Column;
    int32_t Row;
    // The start of a line is farthest upstream; pieces come to rest at its end.
    bool IsStartPosInLine = false;
    bool IsEndPosInLine = false;
    // There is no default gravity: (0, 0) until a road line of the level sets it.
    CoordinateInt TileDirection;
    bool ExistTransmitIn = false;
    CoordinateInt PartnerTransmitOutPos = kNoCell;
    bool ExistTransmitOut = false;
    CoordinateInt PartnerTransmitInPos = kNoCell;

private:
    std::vector<int32_t> belongLineIndexList_;
};

}  // namespace MatchThree
