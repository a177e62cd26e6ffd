/*
 * A run is started once and then driven by the frame update, which plays one beat per time gap.
 * The shared beat counter picks the same step of every gravity line, counted from the line's
 * start, and a grid made anew for the run keeps a cell from beating twice. The board itself is not
 * changed, since a beat only posts a message.
 */
#include "engine/elements/hints/move_line_tips_control.h"

#include <algorithm>

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"

namespace MatchThree {

bool MoveLineTipsControl::getNeedMoveLineTips() {
    if (!needTips) {
        needTips = std::ranges::any_of(level._tiles, [](const std::optional<MatchTile>& tile) {
            return tile && tile->TileDirection != MatchDefine::CoorDirection_Bottom;
        });
    }
    return *needTips;
}

bool MoveLineTipsControl::startMoveLineTips() {
    if (!getNeedMoveLineTips() || running_) return false;
    running_ = true;
    moveLineTipsTimes = 0;
    // The first beat comes with the next frame.
    moveLineTipsGapTimeSum = MatchConfig::Cof_MoveLineTipsGapTime;
    recordTipsHandleWithTile = Grid<bool>(MatchDataPool::TotalNumColumns, MatchDataPool::TotalNumRows);
    for (const CellList& line : level.totalMoveLineList) {
        maxTileCountInMoveLine = std::max(maxTileCountInMoveLine, line.size());
    }
    return true;
}

void MoveLineTipsControl::update(float dTime) {
    if (!running_) return;
    moveLineTipsGapTimeSum += dTime;
    if (moveLineTipsGapTimeSum < MatchConfig::Cof_MoveLineTipsGapTime) return;
    // The surplus over the gap is kept so that uneven frames do not slow the rhythm. A very long
    // frame still plays a single beat.
    moveLineTipsGapTimeSum -= MatchConfig::Cof_MoveLineTipsGapTime;
    handleTipsOneRound();
    running_ = ++moveLineTipsTimes < maxTileCountInMoveLine;
}

void MoveLineTipsControl::handleTipsOneRound() {
    // Lines are stored end first, and the beat runs from the start.
    for (const CellList& line : level.totalMoveLineList) {
        // A line of 4 cells gives index 3 at beat 0 and index 0 at beat 3. From beat 4 on, the
        // size test leaves it out.
        if (line.size() > moveLineTipsTimes) beatAt(line.rbegin()[moveLineTipsTimes], line.size());
    }
}

void MoveLineTipsControl::beatAt(CoordinateInt cell, size_t lineLength) {
    const MatchTile* tile = level.tileAt(cell);
    if (!tile || recordTipsHandleWithTile[cell]) return;
    // A cell that several lines share gets its beat from the longest.
    if (lineLength < getMaxCountInLine(tile->getBelongLineIndexList())) return;
    const ItemBase* item = level.itemsAt(cell).getPiecesOrderItem();
    if (item && (item->as<ItemEgg>() || item->as<ItemChocMachine>())) return;

    Pieces* pieces = level.piecesAt(cell);
    recordTipsHandleWithTile[cell] = true;
    MsgMoveLineTipsInfo& message = ObjectCache::INS()._MsgMoveLineTipsInfo;
    message.matchTile = tile;
    // The message object is reused, so both fields are written each time. A moving or covered
    // piece goes out as null, and the beat then concerns the tile alone.
    message.pieces = pieces && pieces->isMatchStateNone() && !isCovered(level, cell) ? pieces : nullptr;
    post(message);
}

size_t MoveLineTipsControl::getMaxCountInLine(const std::vector<int>& lineIndexList) const {
    size_t longest = 0;
    for (size_t index : lineIndexList) {
        // A negative index becomes a huge unsigned number and fails this test.
        if (index < level.totalMoveLineList.size()) longest = std::max(longest, level.totalMoveLineList[index].size());
    }
    return longest;
}

}  // namespace MatchThree
