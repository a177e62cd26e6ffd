// The delay that counted missions ask for before the level's all-complete sequence may start.
#pragma once

#include <algorithm>

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class TimeControl : public BaseControl {
public:
    void update(float dTime) override {
        if (static_cast<double>(timeWithDelayCompleteMission) > 0.0001) {
            timeWithDelayCompleteMission = std::max(timeWithDelayCompleteMission - dTime, 0.0f);
        }
    }

    // Delays do not add up: the longest one stays.
    void setTimeWithDelayCompleteMission(float delayTime) {
        timeWithDelayCompleteMission = std::max(timeWithDelayCompleteMission, delayTime);
    }
    float getTimeWithDelayCompleteMission() const { return timeWithDelayCompleteMission; }

private:
    float timeWithDelayCompleteMission = 0.0f;
};

}  // namespace MatchThree
