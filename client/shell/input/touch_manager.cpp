/*
 * Polls the input once a frame, touches on a mobile device and otherwise the wheel and then the
 * mouse button, and turns it into gesture events through RaiseEvent. The readers compare the new
 * input with what earlier frames left in the members, such as the finger being followed and the
 * last distance between two fingers. OnStart turns TouchProcess on, and while it is off no reader
 * runs.
 */
#include "client/shell/input/touch_manager.h"

#include <algorithm>

#include "client/shell/input/engine_helper.h"
#include "platform/host/device.h"
#include "platform/host/screen.h"
#include "platform/scene/world.h"

using tf::Input;
using tf::TouchPhase;

namespace {

struct Latest : tf::System {
    tf::Handle<TouchManager> instance;
};

}  // namespace

TouchManager* TouchManager::GetInstance() {
    return tf::Use<Latest>().instance;
}

bool TouchManager::IsInited() {
    return GetInstance() && GetInstance()->isInited_;
}

// The two-finger and multi-touch calls in this file leave touchedPos at zero, so their listeners
// get a place from GetMidPointOfTwoTouch instead.
void TouchManager::RaiseEvent(TouchType touchType, tf::Vec2 touchedPos, float twoMvDis) const {
    switch (touchType) {
        case OneTouchBegin: return OneTouchBeginHandler(touchedPos, twoMvDis);
        case OneTouchMove: return OneTouchMovedHandler(touchedPos, twoMvDis);
        case OneTouchEnd: return OneTouchEndedHandler(touchedPos, twoMvDis);
        case TwoTouchBegin: return TwoTouchBeginHandler(touchedPos, twoMvDis);
        case TwoTouchMoved: return TwoTouchMovedHandler(touchedPos, twoMvDis);
        case TwoTouchEnd: return TwoTouchEndHandler(touchedPos, twoMvDis);
        case MultiTouchBegin: return MultiTouchBeginHandler(touchedPos, twoMvDis);
    }
}

tf::Vec2 TouchManager::GetSecondFingerPosition() {
    if (Input::KeyHeld(tf::Key::LeftAlt)) {
        if (Input::MousePressed()) disBtwTouch_ = 0.0f;
        if (Input::MouseHeld()) return Input::MousePosition();
    }
    return {tf::Screen::Width() / 2, tf::Screen::Height() / 2};
}

void TouchManager::OnCreate() {
    tf::Use<Latest>().instance = this;
}

void TouchManager::OnStart() {
    isInited_ = true;
    TouchProcess = true;
}

void TouchManager::OnUpdate() {
    if (!TouchProcess) return;
    if (tf::Device::IsMobile()) return ReadTouches();
    ReadWheel();
    ReadMouseButton();
}

void TouchManager::ReadTouches() {
    const auto touches = Input::Touches();
    // The return uses up the frame, so a finger that stays down is looked at again only from the
    // next one.
    if (touches.size() <= 1 && getTwoTouch_) {
        getTwoTouch_ = false;
        twoTouchMidPos_ = {};
        return RaiseEvent(TwoTouchEnd);
    }
    const auto isNewOrResting = [](const tf::Touch& touch) {
        return touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Stationary;
    };
    // Also raised for two fingers, ahead of TwoTouchBegin, and again in each frame where a finger
    // rests, so listeners must accept repeats.
    if (touches.size() > 1 && std::ranges::any_of(touches, isNewOrResting)) RaiseEvent(MultiTouchBegin);
    if (touches.size() == 1) ReadOneFinger(touches[0]);
    if (touches.size() == 2) ReadTwoFingers(touches[0], touches[1]);
}

void TouchManager::ReadOneFinger(const tf::Touch& touch) {
    if (touch.phase == TouchPhase::Began) {
        RaiseEvent(OneTouchBegin, touch.position);
        currentOneTouch_ = touch;
        return;
    }
    // Follows only the finger whose start was seen while it was alone. If finger 0 presses, finger
    // 1 joins and 0 lifts, finger 1 raises nothing here.
    if (touch.fingerId != currentOneTouch_.fingerId) return;
    if (touch.phase == TouchPhase::Moved) {
        currentOneTouch_ = touch;
        RaiseEvent(OneTouchMove, touch.position);
    } else if (IsTouchEnd(touch)) {
        RaiseEvent(OneTouchEnd, touch.position);
    }
}

void TouchManager::ReadTwoFingers(const tf::Touch& a, const tf::Touch& b) {
    if (a.phase == TouchPhase::Began || b.phase == TouchPhase::Began) {
        disBtwTouch_ = 0.0f;
        getTwoTouch_ = false;
        twoTouchMidPos_ = {};
        RaiseEvent(TwoTouchBegin);
    }
    // The gesture stays in progress, so its end is raised once more in the next frame.
    if (!IsTouchDown(a) && !IsTouchDown(b)) return RaiseEvent(TwoTouchEnd);

    const float distance = EngineHelper::GetGenScreenDis(a.position, b.position);
    // The first frame only records the midpoint and a baseline distance. After that, going from
    // 0.30 to 0.35 raises +0.05, and a pinch gives a negative value.
    if (!getTwoTouch_) {
        twoTouchMidPos_ = (a.position + b.position) * 0.5f;
        getTwoTouch_ = true;
    } else if (distance != disBtwTouch_) {
        RaiseEvent(TwoTouchMoved, {}, distance - disBtwTouch_);
    }
    disBtwTouch_ = distance;
}

void TouchManager::ReadWheel() {
    if (Input::Wheel() != 0.0f) {
        twoTouchMidPos_ = Input::MousePosition();
        hasMouseWheeled_ = true;
        RaiseEvent(TwoTouchMoved, {}, Input::Wheel());
    } else if (isMouseDown_ && hasMouseWheeled_) {
        hasMouseWheeled_ = false;
        RaiseEvent(TwoTouchEnd);
    }
}

void TouchManager::ReadMouseButton() {
    // The square of 1e-5, compared with a squared length to avoid a square root.
    constexpr float kStillSquared = 1e-10f;
    const tf::Vec2 cursor = Input::MousePosition();
    const tf::Vec2 moved = cursor - touchStartPos_;
    if (Input::MousePressed() || Input::MouseReleased()) {
        touchStartPos_ = cursor;
        RaiseEvent(Input::MousePressed() ? OneTouchBegin : OneTouchEnd, cursor);
        // Moves need a press that was seen here, so a button that went down while TouchProcess was
        // off drags nothing.
        isMouseDown_ = Input::MousePressed();
    } else if (Input::MouseHeld() && isMouseDown_ && glm::dot(moved, moved) >= kStillSquared) {
        // A drag is reported one mouse event late, on purpose: the first move carries the position of the press.
        RaiseEvent(OneTouchMove, touchStartPos_);
        // With a press at x 100 and the cursor then at 110 and 125, the moves report 100 and 110.
        touchStartPos_ = cursor;
    }
}
