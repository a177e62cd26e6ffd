// What the player does in this frame, with fingers, mouse and keyboard. Positions are pixels of the logical screen.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/base/math.h"

namespace tf {

enum class TouchPhase : int32_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;  // The lowest number that was free when the finger came down.
    Vec2 position{};
    Vec2 deltaPosition{};  // Since the frame before.
    TouchPhase phase = TouchPhase::Began;

    bool IsDown() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

enum class Key : int32_t {
    None,
    Escape,  // Also a phone's back key.
    Return,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    LeftAlt,
    Control,
    Shift,
    A,
    C,
    S,
    V,
    X,
};

// One thing typed: a key (a held one repeats), or with Key::None a piece of UTF-8 text.
struct Keystroke {
    Key key = Key::None;
    std::string text;
};

enum class PointerAction { Press, Move, Release, Cancel };

// The mouse with its left button held is also a touch, and the first finger is also the mouse, so code may read either.
// A pointer does one thing a frame: however fast a click or a flick is, its press, move and release get a frame each.
class Input {
public:
    static constexpr int64_t kMouse = -1;

    // Includes the touches that end in this frame.
    static std::span<const Touch> Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // While off, fingers beyond the first are ignored.
    static void SetMultiTouchEnabled(bool enabled);

    static Vec2 MousePosition();
    static bool MousePressed();
    static bool MouseHeld();
    static bool MouseReleased();
    // 0.1 for each notch that the wheel turned away from the player.
    static float Wheel();

    static bool KeyPressed(Key key);
    static bool KeyHeld(Key key);
    static bool KeyReleased(Key key);
    static std::span<const Keystroke> Keystrokes();

    // The host, or a test, posts what happens; it shows from the next BeginFrame on. `source` tells the fingers apart.
    static void PostPointer(PointerAction action, Vec2 position, int64_t source = kMouse);
    static void PostWheel(float notches);
    static void PostKey(Key key, bool down);
    static void PostText(std::string text);
    static void BeginFrame();
    static void Reset();
};

}  // namespace tf
