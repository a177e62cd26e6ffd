#include "engine/elements/blockers/item_fence_control.h"

#include <algorithm>
#include <cassert>

#include "engine/board/board_queries.h"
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

// Every fence is recorded as it is placed, so a board without a record of one, as most are, has none to hit: every
// hit of a cell tries its sides, and a falling board is hit in nearly every frame of a bonus.
bool ItemFenceControl::mayHit([[maybe_unused]] int column, [[maybe_unused]] int row,
                              [[maybe_unused]] std::span<const CoordinateInt> sides) const {
    if (!level.FenceMatchEnable) return false;
    const bool recorded = !level.recordElementMap[Ele_Fence].empty();
    assert((recorded ||
            std::ranges::none_of(
                sides, [&](CoordinateInt side) { return level.getItemFence(column, row, side) != nullptr; })) &&
           "a fence went unrecorded");
    return recorded;
}

void ItemFenceControl::tryMatchItemFence(const MatchInfoDef& matchInfo, int column, int row, CoordinateInt side) {
    if (!mayHit(column, row, {&side, 1})) return;
    hit(matchInfo, column, row, side);
}

void ItemFenceControl::tryMatchItemFence(const MatchInfoDef& matchInfo, int column, int row,
                                         std::span<const CoordinateInt> sides) {
    if (!mayHit(column, row, sides)) return;
    for (CoordinateInt side : sides) hit(matchInfo, column, row, side);
}

void ItemFenceControl::hit(const MatchInfoDef& matchInfo, int column, int row, CoordinateInt side) {
    ItemFence* fence = level.getItemFence(column, row, side);
    if (fence && fence->isMatchStateNone() && fence->itemMatchDecreaseLevel(1))
        postItemMatch(fence, matchInfo.matchType);
}

}  // namespace MatchThree
