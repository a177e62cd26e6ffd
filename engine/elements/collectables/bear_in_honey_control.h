// Hides the level's bears in honey, and collects each one when the honey over it is worn away.
#pragma once

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class BearInHoneyControl : public BaseControl {
public:
    explicit BearInHoneyControl(MatchDataPool& pool) : level(pool) {}

    void readyBeforeInitChessBoard() override { randomCreateHoneyBear(); }
    void update(float dTime) override;
    bool handleComplete() override;

    // Clears the honey left in the match zone, if the configuration asks for that. True when any was hit.
    bool strikeHoneyAutoMatch();

private:
    void randomCreateHoneyBear();
    void randomCreateHoneyBearWithCount(int64_t needCreateCount);
    bool couldHideBear(const ItemHoney& honey) const;
    bool isFreed(const ItemBearInHoney& bear) const;
    void checkBearCollect();

    MatchDataPool& level;
    float honeyAutoMatchWaitTime = 0.0f;
};

}  // namespace MatchThree
