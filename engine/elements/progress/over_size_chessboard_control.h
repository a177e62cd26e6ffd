// A board larger than the screen is played one focus zone after another. This decides what the current zone demands,
// and moves on when that is met.
#pragma once

#include <vector>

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
    struct ZoneTarget {
        MissionTypeEnum mission = Mission_None;
        int target = 0;  // Compared with the progress of the whole level, so it includes the earlier zones.
    };

    void setCurrentMissionTarget();
    int getCurrentMissionJamCount() const;
    bool isCurrentMissionComplete() const;
    bool isCurrentMissionDropCollectComplete() const;

    MatchDataPool& level;
    int focusIndex = 0;
    bool isWaitIntoNextZone = false;
    std::vector<ZoneTarget> currentTargetList;
};

}  // namespace MatchThree
