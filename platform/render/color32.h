// A colour as vertices and pixels store it.
#pragma once

#include <cstdint>

#include "platform/base/math.h"

namespace tf {

// The default is opaque white.
struct Color32 {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    Color32 operator*(Color32 other) const {
        const auto times = [](unsigned x, unsigned y) { return static_cast<uint8_t>((x * y + 127) / 255); };
        return {times(r, other.r), times(g, other.g), times(b, other.b), times(a, other.a)};
    }
    bool operator==(const Color32&) const = default;
};

inline Color32 ToColor32(const Color& color) {
    // In this order of min and max, what is not a number gives 0.
    const auto byte = [](float value) {
        // NOLINTNEXTLINE(bugprone-incorrect-roundings): never below 0 here, so adding a half rounds to nearest.
        return static_cast<uint8_t>(std::min(1.0f, std::max(0.0f, value)) * 255 + 0.5f);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

}  // namespace tf
