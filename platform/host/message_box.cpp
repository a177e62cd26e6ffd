#include "platform/host/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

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

// Libraries under the box write on standard error when they find no display, or one refuses them; the one line that
// says why is there already.
class QuietStandardError {
public:
    QuietStandardError() : saved_(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)) {
        std::fflush(stderr);
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, STDERR_FILENO);
        if (nowhere >= 0) close(nowhere);
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_;
};

bool Show(const char* driverName, const std::string& title, const std::string& text) {
    std::optional<VideoDriver> driver;
    try {
        driver.emplace(driverName);
    } catch (const std::runtime_error&) {
        return false;
    }
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) == 0;
}

}  // namespace

bool ShowMessageBox(const std::string& title, const std::string& text) {
    const char* name = DisplayDriver();
    if (!name) return false;
    const QuietStandardError quiet;
    // SDL would turn Ctrl+C, and a request to end such as a time limit's, into events that nobody reads while the box
    // waits for its click: they must end the process as they would without it.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const bool shown = Show(name, title, text);
    SDL_ResetHint(SDL_HINT_NO_SIGNAL_HANDLERS);
    return shown;
}

}  // namespace tf
