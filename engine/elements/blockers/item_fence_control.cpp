#include "engine/elements/blockers/item_fence_control.h"

#include "engine/elements/common/board_queries.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

ItemFenceControl::ItemFenceControl(MatchDataPool& pool) : level(pool) {
    s_ItemFenceControl = this;
}

ItemFenceControl::~ItemFenceControl() {
    ItemFenceControl::deleteData();
}

void ItemFenceControl::deleteData() {
    if (s_ItemFenceControl == this) s_ItemFenceControl = nullptr;
}

// No other control runs the timers of an item without a layer. Fences have no recovery to count down.
void ItemFenceControl::updateFences(float dTime) {
    const auto fences = level.elements<ItemFence>(Ele_Fence);
    for (size_t index = 0; index < fences.size();) {
        ItemFence* fence = fences[index];
        if (fence->MatchState == MatchState_MatchOver) {
            level.removeItemFromCell(fence);
            level.removeElementRecord(fence);
            continue;
        }
        if (fence->MatchState == MatchState_Matching) {
            fence->MatchProcessTime -= dTime;
            if (fence->MatchProcessTime <= 0.0f) fence->MatchState = MatchState_MatchOver;
        }
        ++index;
    }
}

bool ItemFenceControl::handleComplete() {
    return !anyRecorded<ItemFence>(level, Ele_Fence, [](const ItemFence& fence) { return !fence.isMatchStateNone(); });
}

void ItemFenceControl::tryMatchItemFence(const MatchInfoDef& matchInfo, int column, int row, CoordinateInt side) {
    if (!level.FenceMatchEnable) return;
    ItemFence* fence = level.getItemFence(column, row, side);
    if (fence && fence->isMatchStateNone() && fence->itemMatchDecreaseLevel(1))
        postItemMatch(fence, matchInfo.matchType);
}

void ItemFenceControl::tryMatchItemFence(const MatchInfoDef& matchInfo, int column, int row,
                                         std::span<const CoordinateInt> sides) {
    for (CoordinateInt side : sides) tryMatchItemFence(matchInfo, column, row, side);
}

}  // namespace MatchThree
