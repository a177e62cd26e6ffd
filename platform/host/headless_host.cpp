#include <optional>

#include <SDL.h>

#include "platform/host/gl_window.h"
#include "platform/host/host.h"
#include "platform/host/input.h"
#include "platform/host/screen.h"

namespace tf {
namespace {

constexpr float kFrameSeconds = 1.0f / 60;

class HeadlessHost : public Host {
public:
    float BeginFrame() override {
        Input::BeginFrame();
        return kFrameSeconds;
    }

    bool IsWatched() const override { return false; }

    // OpenGL starts with the first picture, since most runs never take one.
    Rect BeginDrawing() override {
        if (!driver_) {
            // SDL would turn Ctrl+C into an event, which nobody reads here.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
            driver_.emplace("offscreen");
        }
        if (!window_) {
            window_.emplace("", Screen::Width(), Screen::Height(), SDL_WINDOW_HIDDEN);
            area_ = Letterbox(Screen::Width(), Screen::Height());
        }
        return area_;
    }

    void Present() override {}

private:
    std::optional<VideoDriver> driver_;
    std::optional<GlWindow> window_;
    Rect area_{};
};

}  // namespace

std::unique_ptr<Host> MakeHeadlessHost() {
    return std::make_unique<HeadlessHost>();
}

}  // namespace tf
