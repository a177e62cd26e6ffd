// A board larger than the screen is played one focus zone after another. This decides what the current zone demands,
// and moves on when that is met.
#pragma once

#include <cstdint>

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class OverSizeChessboardControl : public BaseControl {
public:
    explicit OverSizeChessboardControl(MatchDataPool& pool) : level(pool) {}

    void initData() override;
    void readyAfterInitChessBoard() override { setCurrentMissionTarget(); }
    void update(float dTime) override;

    // The current zone is done and another follows. Swaps are locked until the focus has moved.
    bool isWillChangeFocus() const { return isWaitIntoNextZone; }
    bool checkMoveChessboardFocus();

    // Does nothing for a mission that the level does not have.
    void addMissionTargetNum(MissionTypeEnum mission, int count);

private:
    void setCurrentMissionTarget();
    int64_t getCurrentMissionJamCount() const;
    bool isCurrentMissionComplete() const;
    bool isCurrentMissionDropCollectComplete() const;

    MatchDataPool& level;
    int focusIndex = 0;
    bool isWaitIntoNextZone = false;
    // Compared with the progress of the whole level, so each target includes the earlier zones.
    OrderedMap<MissionTypeEnum, int64_t> currentTargetList;
};

}  // namespace MatchThree
