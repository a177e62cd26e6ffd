// An armed rocket shell launches along its row or column, then recovers. The match resolution clears the line.
#pragma once

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class RocketShellControl : public BaseControl {
public:
    explicit RocketShellControl(MatchDataPool& pool) : level(pool) {}

    void update(float dTime) override {
        if (!level.recordElementMap[Ele_RocketShell].empty()) updateShells(dTime);
    }
    bool handleComplete() override;

    static void strikeLuanch(ItemRocketShell* rocketShell);

private:
    void updateShells(float dTime);

    MatchDataPool& level;
};

}  // namespace MatchThree
