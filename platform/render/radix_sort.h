// A stable sort by a 64-bit number that costs a few passes over the items, whatever their number.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <utility>

namespace tf {

// Sorts `items` by `keyOf(item)`, keeping the order of items with equal keys, and answers which of `items` and
// `spare` (which must be as long) then holds them. The keys are taken a byte at a time from the lowest, measured from
// the smallest key, so that bytes that every item shares cost no pass: keys that span a range of 200 take one pass.
template <class T, class KeyOf>
std::span<T> RadixSort(std::span<T> items, std::span<T> spare, KeyOf keyOf) {
    if (items.size() < 2) return items;
    uint64_t lowest = UINT64_MAX;
    for (const T& item : items) lowest = std::min(lowest, keyOf(item));
    uint64_t differing = 0;
    for (const T& item : items) differing |= keyOf(item) - lowest;

    std::span<T> from = items;
    std::span<T> to = spare.first(items.size());
    for (int shift = 0; shift < 64 && differing >> shift != 0; shift += 8) {
        if ((differing >> shift & 0xFF) == 0) continue;
        const auto digit = [&](const T& item) { return (keyOf(item) - lowest) >> shift & 0xFF; };
        std::array<uint32_t, 256> place{};
        for (const T& item : from) ++place[digit(item)];
        uint32_t next = 0;
        for (uint32_t& start : place) next += std::exchange(start, next);
        for (const T& item : from) to[place[digit(item)]++] = item;
        std::swap(from, to);
    }
    return from;
}

}  // namespace tf
