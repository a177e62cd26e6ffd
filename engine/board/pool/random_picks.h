// Random choices among candidates. They draw from the board generator, and recorded games depend on the number of
// draws, including those that find nothing.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "engine/board/pool/generators.h"

namespace MatchThree {

// The list must not be empty.
template <typename List>
auto randomEntry(const List& list) {
    return list[PoolGenerators::randomIndex(list.size())];
}

// Walks once round the list from a drawn start and answers the index of the first entry that is accepted. Only an
// empty list costs no draw.
template <typename List, typename Accept>
std::optional<size_t> findFromRandomStart(const List& list, Accept accept) {
    const size_t start = PoolGenerators::randomIndex(list.size());
    for (size_t step = 0; step < list.size(); ++step) {
        const size_t index = (start + step) % list.size();
        if (accept(list[index])) return index;
    }
    return std::nullopt;
}

// Candidates to be taken at random. One that is taken leaves a gap, and later draws still range over the gaps.
template <typename T>
class Candidates {
public:
    Candidates() = default;
    explicit Candidates(const std::vector<T>& values) : slots_(values.begin(), values.end()) {}

    void add(T value) { slots_.emplace_back(value); }
    void clear() { slots_.clear(); }

    // Moves one candidate to the end of `taken`. False when none is left.
    bool takeOneInto(std::vector<T>& taken) {
        const auto index = findFromRandomStart(slots_, [](const auto& slot) { return slot.has_value(); });
        if (index) taken.push_back(*std::exchange(slots_[*index], std::nullopt));
        return index.has_value();
    }

    // The same until `taken` holds `limit` entries. False when the candidates ran out first.
    bool takeInto(std::vector<T>& taken, int limit) {
        while (std::ssize(taken) < limit) {
            if (!takeOneInto(taken)) return false;
        }
        return true;
    }

private:
    std::vector<std::optional<T>> slots_;
};

template <typename T>
std::vector<T> takeAtRandom(const std::vector<T>& values, int limit) {
    std::vector<T> taken;
    Candidates<T>(values).takeInto(taken, limit);
    return taken;
}

}  // namespace MatchThree
