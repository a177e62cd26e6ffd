// Counts the hits on popping candy one by one, with a pause after each, and removes a candy that is used up.
#pragma once

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class PoppingCandyControl : public BaseControl {
public:
    explicit PoppingCandyControl(MatchDataPool& pool) : level(pool) {}

    void update(float dTime) override {
        if (!level.recordElementMap[Ele_PoppingCandy].empty()) updateCandies(dTime);
    }
    bool handleComplete() override;

private:
    void updateCandies(float dTime);
    void countOneHit(ItemPoppingCandy& candy);

    MatchDataPool& level;
};

}  // namespace MatchThree
