// Lamps grow back to their second level after every move. One that was hit in the meantime sits a growth out.
#pragma once

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class LampControl : public BaseControl {
public:
    explicit LampControl(MatchDataPool& pool) : level(pool) {}

    void happenConsumeStep() override;
    void update(float dTime) override;
    bool handleComplete() override;
    bool afterHandleComplete() override;

    bool tryLampAutoUpgrade();

private:
    MatchDataPool& level;
    int usedStep = 0;  // Moves since the last end-of-turn growth.
    float waitLampUpgradeTime = 0.0f;
    bool lampNeedUpgrade = false;
};

}  // namespace MatchThree
