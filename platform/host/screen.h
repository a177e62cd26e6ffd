// The logical screen: pixels with the origin at the bottom left, whatever the size of the window.
#pragma once

#include "platform/base/math.h"

namespace tf {

class Screen {
public:
    static int Width() { return state_.width; }
    static int Height() { return state_.height; }
    static Vec2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // The part that no notch or rounded corner covers.
    static Rect SafeArea();
    static float Dpi() { return state_.dpi; }

    static void SetSize(int width, int height);
    // Reads "screenWidth", "screenHeight", "screenDpi", "safeAreaTop" and "safeAreaBottom". Throws std::runtime_error
    // for a value out of range.
    static void ApplySettings();
    static void Reset() { state_ = State(); }

private:
    struct State {
        State() {}
        int width = 1080;
        int height = 1920;
        float dpi = 320;
        float topInset = 0;
        float bottomInset = 0;
    };

    static inline State state_;
};

// The largest rectangle of the screen's shape that fits into the middle of a window, in whole window pixels.
Rect Letterbox(int windowWidth, int windowHeight);

}  // namespace tf
