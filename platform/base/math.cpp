/*
 * Reads colours from hexadecimal text and turns Euler angles into quaternions and back. ToEuler
 * undoes the turning order of FromEuler, so a change to one needs the same change in the other.
 */
#include "platform/base/math.h"

#include <charconv>

#include <glm/gtc/quaternion.hpp>

namespace tf {
namespace {

float ToPositiveDegrees(float radians) {
    constexpr float kRoundingError = 1e-4f;
    const float degrees = radians * kRadiansToDegrees;
    // -90 becomes 270, but -0.00005 becomes 0 and not nearly 360.
    return degrees < -kRoundingError ? degrees + 360.0f : std::max(0.0f, degrees);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#')) return std::nullopt;
    text.remove_prefix(1);
    if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;

    const size_t digits = text.size() == 3 ? 1 : 2;
    float channels[] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 0; i < text.size() / digits; ++i) {
        const char* first = text.data() + i * digits;
        unsigned value = 0;
        if (std::from_chars(first, first + digits, value, 16).ptr != first + digits) return std::nullopt;
        // One digit is scaled by 15 and two by 255: "#f80" gives 1, 0.533 and 0. Without alpha
        // digits the fourth channel stays 1.
        channels[i] = static_cast<float>(value) / (digits == 1 ? 15.0f : 255.0f);
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = degrees * kDegreesToRadians;
    const Quat aboutZ = glm::angleAxis(radians.z, Vec3(0, 0, 1));
    if (degrees.x == 0.0f && degrees.y == 0.0f) return aboutZ;
    // The rightmost factor turns first, hence z, x, y.
    return glm::angleAxis(radians.y, Vec3(0, 1, 0)) * glm::angleAxis(radians.x, Vec3(1, 0, 0)) * aboutZ;
}

Vec3 ToEuler(const Quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // This element is minus the sine of x. Rounding can push it just past 1, where asin gives NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float x = ToPositiveDegrees(std::asin(sinX));
    // Looking straight up or down, y and z turn about one axis; all of the turn is given to y.
    if (std::abs(sinX) > 0.99999f) return {x, ToPositiveDegrees(std::atan2(-m[0][2], m[0][0])), 0.0f};
    // The arcsine keeps x within 90 degrees of level, so (120, 0, 0) comes back as the equal turn
    // (60, 180, 180).
    return {x, ToPositiveDegrees(std::atan2(m[2][0], m[2][2])), ToPositiveDegrees(std::atan2(m[0][1], m[1][1]))};
}

}  // namespace tf
