// Keeps panels clear of notches and rounded corners.
#pragma once

#include "platform/base/math.h"
#include "platform/scene/component.h"

class SafeAreaUtils {
public:
    // Screen pixels from the bottom left.
    static tf::Rect Get();
    // Whether there is a notch that the system, being Android 8.1 or older, leaves out of its own safe area.
    static bool HasNotchInScreen();
    // The API level; 0 on other platforms.
    static int GetAndroidVersion();
};

// Anchors its rect, when it is created, to the screen's left and bottom and to the safe area's right and top.
class SafeAreaPanel final : public tf::Component {
public:
    // A screen is tall when its height is this many times its width.
    static constexpr int xScreenRate = 2;

    // Pixels that are left free at the bottom of a tall screen.
    float customBottomFixedOffsetY = 30.0f;

    void ApplySafeArea();

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;

    bool xScreenLike_ = false;
};
