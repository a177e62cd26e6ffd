// The two list operations that the rules use everywhere.
#pragma once

#include <algorithm>

namespace MatchThree {

template <typename List, typename Value>
bool contains(const List& list, const Value& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Keeps the order of the rest. False when the list holds no such element.
template <typename List, typename Value>
bool eraseFirst(List& list, const Value& value) {
    const auto found = std::find(list.begin(), list.end(), value);
    if (found == list.end()) return false;
    list.erase(found);
    return true;
}

}  // namespace MatchThree
