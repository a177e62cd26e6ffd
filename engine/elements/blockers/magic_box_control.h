// An armed magic box chooses cells to strike, then recovers. The match resolution carries out the hits.
#pragma once

#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class MagicBoxControl : public BaseControl {
public:
    explicit MagicBoxControl(MatchDataPool& pool) : level(pool) {}

    void happenConsumeStep() override { strikers_.clear(); }
    void update(float dTime) override {
        if (!level.recordElementMap[Ele_MagicBox].empty()) updateBoxes(dTime);
    }
    bool handleComplete() override;

    // Claims each chosen cell with `ChessBoardState_SingleMatch`; the hit releases it.
    void strikeMatch(ItemMagicBox* magicBox);

private:
    void updateBoxes(float dTime);

    MatchDataPool& level;
    // One entry for each strike since the last move.
    std::vector<const ItemMagicBox*> strikers_;
};

}  // namespace MatchThree
