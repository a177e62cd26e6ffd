// Hits fences on behalf of the effects that reach them, and removes the broken ones.
#pragma once

#include <span>

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

struct MatchInfoDef;

class ItemFenceControl : public BaseControl {
public:
    explicit ItemFenceControl(MatchDataPool& pool);
    ~ItemFenceControl() override;

    // The running battle's control; null between battles.
    static ItemFenceControl* getInstance() { return s_ItemFenceControl; }

    void deleteData() override;
    void update(float dTime) override {
        if (!level.recordElementMap[Ele_Fence].empty()) updateFences(dTime);
    }
    bool handleComplete() override;

    // Hits the fence on that side of the cell, whichever of the two cells holds it.
    void tryMatchItemFence(const MatchInfoDef& matchInfo, int column, int row, CoordinateInt side);
    void tryMatchItemFence(const MatchInfoDef& matchInfo, int column, int row, std::span<const CoordinateInt> sides);

private:
    void updateFences(float dTime);
    bool mayHit(int column, int row, std::span<const CoordinateInt> sides) const;
    void hit(const MatchInfoDef& matchInfo, int column, int row, CoordinateInt side);

    static inline ItemFenceControl* s_ItemFenceControl = nullptr;

    MatchDataPool& level;
};

}  // namespace MatchThree
