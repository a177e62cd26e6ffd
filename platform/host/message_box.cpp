#include "platform/host/message_box.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <SDL.h>

#include "platform/host/gl_window.h"

namespace tf {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The driver that reaches the display that the environment names, if any. Only these put a window in front of the
// player: elsewhere a box would wait for a click that never comes. SDL is not left to try each driver in turn, as
// those that find no display say so on standard error.
const char* DisplayDriver() {
    const std::string_view chosen = Variable("SDL_VIDEODRIVER");
    if (!chosen.empty()) return chosen == "x11" ? "x11" : chosen == "wayland" ? "wayland" : nullptr;
    if (!Variable("DISPLAY").empty()) return "x11";
    if (!Variable("WAYLAND_DISPLAY").empty()) return "wayland";
    return nullptr;
}

}  // namespace

bool ShowMessageBox(const std::string& title, const std::string& text) {
    const char* name = DisplayDriver();
    if (!name) return false;
    std::optional<VideoDriver> driver;
    try {
        driver.emplace(name);
    } catch (const std::runtime_error&) {
        return false;
    }
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace tf
