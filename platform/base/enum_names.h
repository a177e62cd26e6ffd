// Names of an enumeration's values, written once for authored JSON, Lua and log lines.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tf {

template <class E>
struct EnumName {
    const char* name;
    E value;
};

// An enumeration gets its names from a function beside it:
//
//     constexpr auto NamesOf(Blend) {
//         return std::to_array<tf::EnumName<Blend>>({{"Alpha", Blend::Alpha}, {"Additive", Blend::Additive}});
//     }
template <class E>
concept NamedEnum = requires(E value) {
    NamesOf(value);
};

// The empty text for a value without a name.
template <NamedEnum E>
std::string_view NameOf(E value) {
    for (const auto& entry : NamesOf(value)) {
        if (entry.value == value) return entry.name;
    }
    return {};
}

template <NamedEnum E>
std::optional<E> EnumNamed(std::string_view name) {
    for (const auto& entry : NamesOf(E{})) {
        if (entry.name == name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace tf
