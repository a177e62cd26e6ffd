/*
 * Runs the game in an SDL window. BeginFrame waits for the frame's deadline, passes the queued
 * events on to Input and Application, and then begins the input frame; BeginDrawing gives the area
 * to draw in, and Present swaps the buffers. Drawing and pointer positions both go through
 * Letterbox, so that a press lands on what is shown under it.
 */
#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include <SDL.h>
#include <glm/common.hpp>

#include "platform/host/application.h"
#include "platform/host/gl_window.h"
#include "platform/host/host.h"
#include "platform/host/input.h"
#include "platform/host/screen.h"

namespace tf {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

// After a stall the game goes on from where it was, instead of jumping ahead.
constexpr Seconds kLongestFrame(0.1f);
// Leaves room for the title bar.
constexpr float kShareOfDesktop = 0.9f;

// Several codes may share one Key: left and right Control are the same to the game, and so are
// Return and the keypad's Enter.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Escape}, {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return},
    {SDLK_TAB, Key::Tab},       {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},   {SDLK_UP, Key::Up},
    {SDLK_DOWN, Key::Down},     {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},       {SDLK_LALT, Key::LeftAlt},
    {SDLK_LCTRL, Key::Control}, {SDLK_RCTRL, Key::Control},
    {SDLK_LSHIFT, Key::Shift},  {SDLK_RSHIFT, Key::Shift},
    {SDLK_a, Key::A},           {SDLK_c, Key::C},
    {SDLK_s, Key::S},           {SDLK_v, Key::V},
    {SDLK_x, Key::X},
};

// A code outside the table gives Key::None, and Handle posts that as well.
Key KeyOf(SDL_Keycode code) {
    const auto found = std::ranges::find(kKeys, code, &std::pair<SDL_Keycode, Key>::first);
    return found == std::end(kKeys) ? Key::None : found->second;
}

GlWindow OpenWindow(const std::string& title) {
    // Without a display SDL falls back on a driver that shows nothing, and the player would wait for ever.
    if (std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        throw std::runtime_error("cannot open a window: there is no display");
    }
    // Input presents mouse and fingers as each other by itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The click that brings the window to the front also reaches the game, instead of being
    // swallowed.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");

    // The logical size stands in if SDL cannot tell the usable bounds, since the result of the
    // call is not checked.
    SDL_Rect desktop{0, 0, Screen::Width(), Screen::Height()};
    SDL_GetDisplayUsableBounds(0, &desktop);
    // For a 1080 by 1920 screen on a usable desktop of 2560 by 1400, the room is 1080 by 1260, and
    // Letterbox makes that a window of 709 by 1260. The window never opens larger than the logical
    // screen.
    const Vec2 room = glm::min(Vec2(desktop.w, desktop.h) * kShareOfDesktop, Screen::Size());
    const Rect area = Letterbox(static_cast<int>(room.x), static_cast<int>(room.y));
    return {title, static_cast<int>(area.width), static_cast<int>(area.height),
            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI};
}

class WindowHost : public Host {
public:
    // The swap interval belongs to the current GL context, so it can be set only once the window
    // exists.
    explicit WindowHost(const std::string& title) : window_(OpenWindow(title)) { SDL_GL_SetSwapInterval(1); }

    float BeginFrame() override {
        // Sleeping comes before polling, so events that arrive during the sleep still count for
        // this frame.
        const float seconds = WaitForFrame();
        for (SDL_Event event; SDL_PollEvent(&event);) Handle(event);
        Input::BeginFrame();
        return seconds;
    }

    bool IsWatched() const override { return !minimised_; }

    Rect BeginDrawing() override {
        int width = 0;
        int height = 0;
        // In pixels, which on a high-density display are more than the window units that ToScreen
        // works in.
        SDL_GL_GetDrawableSize(window_.Get(), &width, &height);
        return Letterbox(width, height);
    }

    void Present() override { SDL_GL_SwapWindow(window_.Get()); }

private:
    // At 50 frames a second the period is 20 ms. Waking at 101 ms for a deadline of 100 sets the
    // next one to 120; waking at 150 sets it to 150, so the next frame starts at once but missed
    // frames are not made up. The target rate is read anew each frame.
    float WaitForFrame() {
        std::this_thread::sleep_until(due_);
        const Clock::time_point now = Clock::now();
        const Clock::duration period = Clock::duration(std::chrono::seconds(1)) / Application::TargetFrameRate();
        // Counting from the last deadline keeps the rate exact, although every sleep ends a little late.
        due_ = std::max(due_ + period, now);
        return std::min<Seconds>(now - std::exchange(lastFrame_, now), kLongestFrame).count();
    }

    Vec2 WindowSize() const {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_.Get(), &width, &height);
        return {width, height};
    }

    // From window coordinates, whose origin is at the top left.
    Vec2 ToScreen(Vec2 point) const {
        const Vec2 window = WindowSize();
        const Rect area = Letterbox(static_cast<int>(window.x), static_cast<int>(window.y));
        // With a 1080 by 1920 screen in a 1000 by 960 window, the area is 540 by 960 at x 230, so
        // the point (500, 240) becomes (540, 1440). Points on the bars beside the area are not
        // clamped and fall outside the screen.
        return Vec2((point.x - area.x) / area.width, (window.y - point.y - area.y) / area.height) * Screen::Size();
    }

    void PostButton(PointerAction action, const SDL_MouseButtonEvent& event) const {
        if (event.button == SDL_BUTTON_LEFT) Input::PostPointer(action, ToScreen({event.x, event.y}));
    }

    void PostFinger(PointerAction action, const SDL_TouchFingerEvent& event) const {
        if (SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // A touchpad is a mouse.
        // SDL gives finger positions as fractions of the window, so they are scaled to window
        // coordinates first. The finger's id keeps several touches apart.
        Input::PostPointer(action, ToScreen(Vec2(event.x, event.y) * WindowSize()), event.fingerId);
    }

    void SetMinimised(bool minimised) {
        // Signals only a real change, since moving or resizing the window leads here too.
        if (std::exchange(minimised_, minimised) != minimised) Application::Paused()(minimised);
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT: return Application::Quit();
            case SDL_MOUSEBUTTONDOWN: return PostButton(PointerAction::Press, event.button);
            case SDL_MOUSEBUTTONUP: return PostButton(PointerAction::Release, event.button);
            case SDL_MOUSEMOTION:
                return Input::PostPointer(PointerAction::Move, ToScreen({event.motion.x, event.motion.y}));
            case SDL_MOUSEWHEEL: return Input::PostWheel(event.wheel.preciseY);
            case SDL_FINGERDOWN: return PostFinger(PointerAction::Press, event.tfinger);
            case SDL_FINGERMOTION: return PostFinger(PointerAction::Move, event.tfinger);
            case SDL_FINGERUP: return PostFinger(PointerAction::Release, event.tfinger);
            case SDL_KEYDOWN:
            // SDL reports a held key as repeated SDL_KEYDOWN events, and these are posted like the
            // first one.
            case SDL_KEYUP: return Input::PostKey(KeyOf(event.key.keysym.sym), event.type == SDL_KEYDOWN);
            case SDL_TEXTINPUT: return Input::PostText(event.text.text);
            // Asks for the window's present state instead of telling the kinds of window event
            // apart.
            case SDL_WINDOWEVENT: return SetMinimised(SDL_GetWindowFlags(window_.Get()) & SDL_WINDOW_MINIMIZED);
            default: return;
        }
    }

    // Must stay above window_: members are built in this order, and OpenWindow asks SDL for its
    // current video driver. It is also destroyed after the window.
    VideoDriver driver_{nullptr};
    GlWindow window_;
    Clock::time_point lastFrame_ = Clock::now();
    // Already due, so the first frame does not wait.
    Clock::time_point due_ = lastFrame_;
    bool minimised_ = false;
};

}  // namespace

std::unique_ptr<Host> MakeWindowHost(const std::string& title) {
    return std::make_unique<WindowHost>(title);
}

}  // namespace tf
