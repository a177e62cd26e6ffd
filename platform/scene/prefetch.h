// Asks for memory ahead of its use, where a loop walks components scattered over the heap.
#pragma once

#include <cstddef>
#include <span>

#include "platform/scene/node.h"

namespace tf {

// How many components ahead of the one at hand a loop asks for their nodes, and twice as far for the components,
// whose node pointers must have come before the nodes can be asked for. The loads then overlap instead of each
// waiting for the one before.
constexpr size_t kFetchAhead = 4;

// These two are inlined by force: the compiler finds that a function which only prefetches has no effect, and may
// drop its calls.

// Each cache line of the `kBytes` from `start`, which may be null.
template <size_t kBytes>
[[gnu::always_inline]] inline void Prefetch(const void* start) {
    const auto* bytes = static_cast<const char*>(start);
    for (size_t line = 0; line < (kBytes + 63) / 64; ++line) __builtin_prefetch(bytes + 64 * line);
}

// In a loop over `components`, at `i`: the first `kBytes` of a component ahead, and the node of one less far ahead.
// A null entry is passed over.
template <size_t kBytes, class T>
[[gnu::always_inline]] inline void FetchAhead(std::span<T* const> components, size_t i) {
    if (i + 2 * kFetchAhead < components.size()) Prefetch<kBytes>(components[i + 2 * kFetchAhead]);
    if (i + kFetchAhead >= components.size()) return;
    if (const T* ahead = components[i + kFetchAhead]) Prefetch<sizeof(Node)>(&ahead->node());
}

}  // namespace tf
