// A black candy worn down to level 0 takes the candies joined to it along, at once or ring by ring.
#pragma once

#include <utility>
#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class BlackCandyControl : public BaseControl {
public:
    using TwinList = std::vector<std::pair<ItemBlackCandy*, ItemBlackCandy*>>;

    explicit BlackCandyControl(MatchDataPool& pool) : level(pool) {}

    void update(float dTime) override {
        if (blackCandyRelatedMatchList.empty() && level.recordElementMap[Ele_BlackCandy].empty()) return;
        updateCandies(dTime);
    }
    bool handleComplete() override { return blackCandyRelatedMatchList.empty(); }

    // Every pair of candies in adjacent cells, once.
    TwinList getTwinBlackCandyList() const;

private:
    // A matched candy whose neighbours follow when the gap has passed.
    struct Ring {
        CoordinateInt centre;
        float gap = 0.0f;
    };

    void updateCandies(float dTime);
    void checkRelatedMatch(float dTime);
    void startRings(const std::vector<ItemBlackCandy*>& candies);
    std::vector<ItemBlackCandy*> findRelatedMatchEnableWithRoundFour(CoordinateInt centre) const;
    ItemBlackCandy* candyAt(CoordinateInt cell) const;
    void findAssociatedBlackCandy(ItemBlackCandy* candy, std::vector<ItemBlackCandy*>& found) const;
    void findTwinBlackCandy(ItemBlackCandy* candy, TwinList& twins) const;

    MatchDataPool& level;
    std::vector<Ring> blackCandyRelatedMatchList;
};

}  // namespace MatchThree
