// Hides the level's random bears under the ice, and collects each bear when no ice is left on any of its cells.
#pragma once

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class BearBottomIceControl : public BaseControl {
public:
    explicit BearBottomIceControl(MatchDataPool& pool) : level(pool) {}

    void readyBeforeInitChessBoard() override { randomCreateBear(); }
    void update(float dTime) override;
    bool handleComplete() override;

    // True when at least one bear was collected.
    bool checkBearBottomIceCollect();

private:
    void randomCreateBear();
    void collect(ItemBearBottomIce& bear);

    MatchDataPool& level;
    float collectBearWaitTime = 0.0f;
};

}  // namespace MatchThree
