// Asks for memory ahead of its use, where a loop walks objects scattered over the heap.
#pragma once

#include <cstddef>

namespace tf {

// How many objects ahead of the one at hand a loop over renderers asks for their nodes, and twice as far for the
// renderers, whose node pointers must have come before the nodes can be asked for. The loads then overlap instead of
// each waiting for the one before.
constexpr size_t kFetchAhead = 4;

// Each cache line of the `kBytes` from `start`.
template <size_t kBytes>
void Prefetch(const void* start) {
    const auto* bytes = static_cast<const char*>(start);
    for (size_t line = 0; line < (kBytes + 63) / 64; ++line) __builtin_prefetch(bytes + 64 * line);
}

}  // namespace tf
