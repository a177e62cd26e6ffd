// Line clearers. One body serves rows and columns, and both halves of each.
#include <cstddef>
#include <cstdint>

#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/elements/blockers/item_fence_control.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// A combination and the cross booster announce their lines themselves.
bool announcesItself(EffectSwapEnum effectSwapType, MatchWayEnum matchWay) {
    return effectSwapType == EffectSwap_None && matchWay != MatchWay_CrossMatchItem;
}

bool hasLeftZone(CoordinateInt cell, CoordinateInt direction) {
    if (direction.column < 0) return cell.column < MatchDataPool::MZ_StartColumn;
    if (direction.column > 0) return cell.column > MatchDataPool::MZ_EndColumn;
    return direction.row < 0 ? cell.row < MatchDataPool::MZ_StartRow : cell.row > MatchDataPool::MZ_EndRow;
}

// The cells from one in the zone to its edge, that one included.
size_t cellsToEdge(CoordinateInt cell, CoordinateInt direction) {
    int64_t count = 0;
    if (direction.column < 0) {
        count = int64_t{cell.column} - MatchDataPool::MZ_StartColumn;
    } else if (direction.column > 0) {
        count = int64_t{MatchDataPool::MZ_EndColumn} - cell.column;
    } else {
        count = direction.row < 0 ? int64_t{cell.row} - MatchDataPool::MZ_StartRow
                                  : int64_t{MatchDataPool::MZ_EndRow} - cell.row;
    }
    return static_cast<size_t>(count + 1);
}

bool stopsLine(const BlockBase* block, const MatchInfoDef& matchInfo) {
    return block && block->ElementType() == Ele_Liquorice &&
           (matchInfo.matchWay != MatchWay_CrossMatchItem || MatchConfig::Cof_CrossMatchBreakEnable);
}

}  // namespace

VerticalMatchDelay& MatchControl::effectVerticalPiecesMatch(int beginColumn, int beginRow,
                                                            EffectSwapEnum effectSwapType, MatchWayEnum matchWay) {
    auto& line = startEffect<VerticalMatchDelay>(beginColumn, beginRow, MatchConfig::Cof_VerticalMatchWaitTime_1);
    handleHorVerMatchStart(line, effectSwapType, matchWay);
    if (announcesItself(effectSwapType, matchWay)) {
        MsgVerticalMatch message(beginColumn, beginRow, matchWay);
        message.top_id = line.TopUUID();
        message.bottom_id = line.BottomUUID();
        post(message);
    }
    return line;
}

HorizontalMatchDelay& MatchControl::effectHorizontalPiecesMatch(int beginColumn, int beginRow,
                                                                EffectSwapEnum effectSwapType, MatchWayEnum matchWay) {
    auto& line = startEffect<HorizontalMatchDelay>(beginColumn, beginRow, MatchConfig::Cof_HorizontalMatchWaitTime_1);
    handleHorVerMatchStart(line, effectSwapType, matchWay);
    if (announcesItself(effectSwapType, matchWay)) {
        MsgHorizontalMatch message(beginColumn, beginRow, matchWay);
        message.left_id = line.LeftUUID();
        message.right_id = line.RightUUID();
        post(message);
    }
    return line;
}

// Both halves leave with the same hit, jam from the start cell included.
void MatchControl::handleHorVerMatchStart(LineMatchDelay& line, EffectSwapEnum effectSwapType, MatchWayEnum matchWay) {
    forbidFill(line.origin());
    line.matchInfo.effectSwapType = effectSwapType;
    if (matchWay != MatchWay_None) line.matchInfo.matchWay = matchWay;
    handleEffectMatchCreateJam(line.OriginalColumn, line.OriginalRow, line.matchInfo,
                               matchWay == MatchWay_CrossMatchItem);
    line.low.matchInfo = line.matchInfo;
    line.high.matchInfo = line.matchInfo;
}

void MatchControl::handleVerticalDelayMatch(VerticalMatchDelay& line, float dTime) {
    if (!line.countDown(dTime)) return;
    stepLine(line, MatchConfig::Cof_VerticalMatchWaitTime_2, MatchConfig::Cof_VerticalMatchUnlockType != 0);
}

void MatchControl::handleHorizontalDelayMatch(HorizontalMatchDelay& line, float dTime) {
    if (line.countDown(dTime)) stepLine(line, MatchConfig::Cof_HorizontalMatchWaitTime_2, false);
}

void MatchControl::stepLine(LineMatchDelay& line, float releaseWait, bool releaseAtOnce) {
    line.DelayTime = line.GapTimeEachSpread;
    if (line.MatchProcessTag == LineMatchDelay::Stage::Release) {
        do {
            releaseNextLineCells(line);
        } while (releaseAtOnce && !line.MatchComplete);
        return;
    }

    ++line.MatchTimes;
    for (HalfLine* half : {&line.low, &line.high}) {
        if (!half->complete) sweepHalfLine(line, *half);
    }
    if (line.low.complete && line.high.complete) {
        line.MatchProcessTag = LineMatchDelay::Stage::Release;
        line.MatchTimes = 0;
        line.DelayTime = releaseWait;
    }
}

void MatchControl::sweepHalfLine(LineMatchDelay& line, HalfLine& half) {
    const CoordinateInt cell = line.origin() + half.direction * line.MatchTimes;
    if (hasLeftZone(cell, half.direction)) {
        half.complete = true;
        return;
    }
    forbidFill(cell);
    // A half holds at most the cells up to the edge, so that its list asks the heap once.
    if (half.lockDropList.empty()) half.lockDropList.reserve(cellsToEdge(cell, half.direction));
    half.lockDropList.push_back(cell);

    if (contains(line.needSkipPosList, cell)) {
        handleEffectMatchCreateJam(cell.column, cell.row, half.matchInfo, false);
    } else {
        if (level.isExistTileMatchZone(cell.column, cell.row)) highlight(cell, half.matchInfo.matchType);
        if (stopsLine(fixedPosHappenEffectMatch(half.matchInfo, cell.column, cell.row, true), half.matchInfo)) {
            half.complete = true;
            post(MsgLineMatchBroken(half.uuid, cell.column, cell.row));
        }
    }
    ItemFenceControl::getInstance()->tryMatchItemFence(half.matchInfo, cell.column, cell.row, -half.direction);
}

// The start cell has a step of its own; then each step gives back one cell on each side.
void MatchControl::releaseNextLineCells(LineMatchDelay& line) {
    if (!line.OriginalPosUnlock) {
        line.OriginalPosUnlock = true;
        allowFill(line.origin());
        return;
    }

    const size_t index = line.MatchTimes++;
    line.MatchComplete = true;
    for (const HalfLine* half : {&line.low, &line.high}) {
        if (index < half->lockDropList.size()) allowFill(half->lockDropList[index]);
        if (index + 1 < half->lockDropList.size()) line.MatchComplete = false;
    }
}

}  // namespace MatchThree
