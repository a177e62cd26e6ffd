// The names of enumerators, for scripts and traces.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace MatchThree {

struct Enumerator {
    std::string_view name;
    int32_t value = 0;
};

// Every enumerator of Enum in ascending order. It exists for the enumerations listed at the end of enum_names.cpp.
template <typename Enum>
std::span<const Enumerator> enumerators();

// Empty for a number that has no name.
template <typename Enum>
std::string_view enumName(Enum value) {
    for (const Enumerator& each : enumerators<Enum>()) {
        if (each.value == value) return each.name;
    }
    return {};
}

}  // namespace MatchThree
