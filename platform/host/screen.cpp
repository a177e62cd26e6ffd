/*
 * Keeps the size, dot density and insets of the logical screen in one static state, and fits that
 * screen into a window. ApplySettings takes its values from Settings, so a file counts only if it
 * was loaded before. Letterbox reads the current size at each call.
 */
#include "platform/host/screen.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "platform/host/settings.h"

namespace tf {
namespace {

constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 8192;
constexpr int kHighestDpi = 2000;

// The check is made in 64 bits before narrowing, so 4294967297 is refused instead of wrapping
// round to 1.
int ReadWithin(std::string_view key, int fallback, int lowest, int highest) {
    const int64_t value = Settings::Integer(key, fallback);
    if (value < lowest || value > highest) {
        throw std::runtime_error(fmt::format("settings.json: \"{}\" must be from {} to {}", key, lowest, highest));
    }
    return static_cast<int>(value);
}

}  // namespace

Rect Screen::SafeArea() {
    return {0, state_.bottomInset, Size().x, Size().y - state_.topInset - state_.bottomInset};
}

void Screen::SetSize(int width, int height) {
    state_.width = std::clamp(width, kSmallestSide, kLargestSide);
    state_.height = std::clamp(height, kSmallestSide, kLargestSide);
}

void Screen::ApplySettings() {
    // Starts from the defaults, not from the current state, and is copied over at the end, so a
    // value that throws leaves the screen as it was.
    State state;
    state.width = ReadWithin("screenWidth", state.width, kSmallestSide, kLargestSide);
    state.height = ReadWithin("screenHeight", state.height, kSmallestSide, kLargestSide);
    state.dpi = static_cast<float>(ReadWithin("screenDpi", static_cast<int>(state.dpi), 0, kHighestDpi));
    // The height must be read first. With 1920 each inset may reach 960, so both together leave a
    // height of 0 at the least.
    state.topInset = static_cast<float>(ReadWithin("safeAreaTop", 0, 0, state.height / 2));
    state.bottomInset = static_cast<float>(ReadWithin("safeAreaBottom", 0, 0, state.height / 2));
    state_ = state;
}

Rect Letterbox(int windowWidth, int windowHeight) {
    const Vec2 window(windowWidth, windowHeight);
    const float scale = std::min(window.x / Screen::Size().x, window.y / Screen::Size().y);
    // A 1080 by 1920 screen in a 1000 by 960 window has the scale 0.5, which gives 540 by 960 at x
    // 230. The lower limit of 1 keeps callers from dividing by zero when the window has no size.
    const float width = std::max(1.0f, std::round(Screen::Size().x * scale));
    const float height = std::max(1.0f, std::round(Screen::Size().y * scale));
    return {std::floor((window.x - width) / 2), std::floor((window.y - height) / 2), width, height};
}

}  // namespace tf
