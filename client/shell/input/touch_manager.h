// Turns touches, or on a desktop the mouse, into the events that the board and the maps listen to.
#pragma once

#include <cstdint>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/host/input.h"
#include "platform/scene/component.h"

class TouchManager final : public tf::Component {
public:
    // A screen position, and for TwoTouchMovedHandler how far the fingers moved apart, as a share of the screen.
    using TouchEventHandler = tf::Event<tf::Vec2, float>;

    enum TouchType : int32_t {
        OneTouchBegin,
        OneTouchMove,
        OneTouchEnd,
        TwoTouchBegin,
        TwoTouchMoved,
        TwoTouchEnd,
        MultiTouchBegin,
    };

    // The one created last, or null.
    static TouchManager* GetInstance();
    static bool IsInited();

    // While off, nothing is raised and the gesture in progress stands still.
    bool TouchProcess = false;

    TouchEventHandler OneTouchBeginHandler;
    TouchEventHandler OneTouchMovedHandler;
    TouchEventHandler OneTouchEndedHandler;
    TouchEventHandler TwoTouchBeginHandler;
    TouchEventHandler TwoTouchMovedHandler;  // also the mouse wheel
    TouchEventHandler TwoTouchEndHandler;
    TouchEventHandler MultiTouchBeginHandler;

    void RaiseEvent(TouchType touchType, tf::Vec2 touchedPos = {}, float twoMvDis = 0.0f) const;

    static bool IsTouchDown(const tf::Touch& touch) { return touch.IsDown(); }
    static bool IsTouchEnd(const tf::Touch& touch) { return !touch.IsDown(); }
    // Where the two fingers came down, or the cursor was when the wheel last turned.
    tf::Vec2 GetMidPointOfTwoTouch() const { return twoTouchMidPos_; }
    int GetTouchCount() const { return tf::Input::TouchCount(); }
    // For trying gestures on a desktop: the screen's centre, or the cursor while left Alt and the button are held.
    tf::Vec2 GetSecondFingerPosition();

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void ReadTouches();
    void ReadOneFinger(const tf::Touch& touch);
    void ReadTwoFingers(const tf::Touch& a, const tf::Touch& b);
    void ReadWheel();
    void ReadMouseButton();

    bool isInited_ = false;
    tf::Vec2 touchStartPos_{0.0f};  // of the last mouse event
    bool getTwoTouch_ = false;
    float disBtwTouch_ = 0.0f;
    bool isMouseDown_ = false;
    tf::Vec2 twoTouchMidPos_{0.0f};
    tf::Touch currentOneTouch_;
    bool hasMouseWheeled_ = false;
};
