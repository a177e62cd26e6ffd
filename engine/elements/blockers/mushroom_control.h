// The mushrooms of the match zone go all together, once every one of them is down to level 1.
#pragma once

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class MushroomControl : public BaseControl {
public:
    explicit MushroomControl(MatchDataPool& pool) : level(pool) {}

    void update(float dTime) override;
    bool handleComplete() override { return waitTime <= 0.0f; }
    bool afterHandleComplete() override { return checkMushroomWholeMatch(); }

    bool checkMushroomWholeMatch();

private:
    MatchDataPool& level;
    float waitTime = 0.0f;
};

}  // namespace MatchThree
