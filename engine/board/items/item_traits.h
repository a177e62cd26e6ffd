// What the item classes differ in as plain data.
#pragma once

#include <cstdint>

#include "engine/board/enums.h"

namespace MatchThree {

struct ItemTraits {
    enum Flag : uint32_t {
        kOccupies = 1 << 0,
        kBansMatch = 1 << 1,
        kCovers = 1 << 2,
        kRidesConveyor = 1 << 3,
        kBansDrop = 1 << 4,
        kBansSwap = 1 << 5,
        kHitByEffect = 1 << 6,
        kHitByNearMatch = 1 << 7,
        kHitByNearEffect = 1 << 8,
        kStopsJam = 1 << 9,
        // While it is not being removed.
        kFishTarget = 1 << 10,
    };

    // Throws std::out_of_range for a number that is no item type.
    static const ItemTraits& of(ItemTypeEnum type);

    bool has(Flag flag) const { return (flags & flag) != 0; }

    ItemTypeEnum type = ItemType_None;
    MyElement element = Ele_Init;
    OrderTypeEnum layer = OrderType_None;
    uint32_t flags = 0;
    // Tunables; null stands for 0.
    const int32_t* score = nullptr;
    const float* removalTime = nullptr;
    const float* recoveryTime = nullptr;
};

}  // namespace MatchThree
