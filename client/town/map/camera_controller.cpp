/*
 * Collects pans, looks and zooms as a pending move and a pending change of size, which the late
 * update adds to the last accepted position and size. If the view then crosses the background's
 * edge, the whole step is undone, and the crossed edges are remembered for Move, Zoom and Glide to
 * read. Code that writes the node or the camera directly has to call AcceptCurrentView, or the
 * next update starts from the old place.
 */
#include "client/town/map/camera_controller.h"

#include "client/town/map/inertia.h"
#include "client/town/map/scene_reference.h"
#include "client/ui/screen/screen_adapters.h"
#include "platform/base/random.h"
#include "platform/host/screen.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"

namespace {

constexpr int kX = 0;
constexpr int kY = 1;
// A view that was moved exactly up to an edge must not count as past it for a rounding error.
constexpr float kEdgeTolerance = 1e-4f;

// Unlike std::clamp it allows low > high, which is how a view that is past an edge is brought back.
float Limit(float value, float low, float high) {
    return value < low ? low : std::min(value, high);
}

}  // namespace

void CameraController::Fields(tf::FieldList& fields) {
    fields("defaultCameraSize", defaultCameraSize)("maxCameraSize", maxCameraSize_)("shakeValue", shakeValue);
    fields("orthoZoomSpeed", orthoZoomSpeed)("inertiaDecelerationRate", inertiaDecelerationRate);
    fields("backgroudCollider", backgroudCollider);
}

void CameraController::OnCreate() {
    townCamera_ = TownCamera();
    // Read once, so a background that is moved or resized afterwards does not shift the limits.
    if (backgroudCollider) backgroudBounds_ = backgroudCollider->Bounds();
    if (!townCamera_) return;
    // So that a script can look somewhere in the frame that makes the town, before the adapter has run.
    AcceptCurrentView();
    if (auto* adapter = node().Get<ScreenAdapterCamera>()) {
        adapter->RegisterCameraAdaptCompleteListener(this, [this, adapter] {
            OnCameraAdaptComplete();
            adapter->RemoveCameraAdaptCompleteListener(this);
        });
    }
}

tf::Camera& CameraController::ViewCamera() const {
    return SceneReference<tf::Camera>(townCamera_, *this, "camera");
}

void CameraController::OnCameraAdaptComplete() {
    // Must be read before the default size overwrites it. If the adapter arrives at 24, zooming
    // runs from 12 to 24, and with the default setting the view starts at 19.2.
    maxCameraSize_ = GetCurrentOrthographicSize();
    minCameraSize_ = maxCameraSize_ * 0.5f;
    ViewCamera().orthographicSize = defaultCameraSize;
    AcceptCurrentView();
}

void CameraController::AcceptCurrentView() {
    UpdateViewBounds();
    cameraCurrentPosition_ = GetPosition();
    cameraCurrentOrthographicSize_ = GetCurrentOrthographicSize();
}

tf::Vec2 CameraController::GetCameraViewWidthAndHeight(float increaseSize) const {
    const tf::Camera& camera = ViewCamera();
    if (!camera.orthographic) return {};
    const float height = 2.0f * (camera.orthographicSize + increaseSize);
    return {height * camera.Aspect(), height};
}

void CameraController::Move(tf::Vec2 delta) {
    if (delta == tf::Vec2(0.0f)) return;
    // Pixels become a share of the screen and then world units, negated so that the map follows
    // the finger: 108 pixels to the right on a screen 1080 wide, with a view 20 wide, move the
    // camera 2 to the left.
    tf::Vec2 move = -delta / tf::Screen::Size() * GetCameraViewWidthAndHeight(0.0f);
    // Along an edge the map slides at half speed.
    if (IsBlocked(kX, move.x)) move = {0.0f, move.y * 0.5f};
    if (IsBlocked(kY, move.y)) move = {move.x * 0.5f, 0.0f};
    moveDeltaVector_ = tf::Vec3(move, 0.0f);
}

void CameraController::LookAt(tf::Vec3 pos, bool interpolate) {
    constexpr float kEasingRate = 10.0f;
    for (const int axis : {kX, kY}) {
        float move = pos[axis] - GetPosition()[axis];
        if (move < 0.0f) {
            // With the background's left edge at -30 and the view's at -25, a move of -12 is cut
            // to -5. With the view's at -31 the lower limit is 1, and the view goes 1 to the
            // right, back to the edge.
            move = Limit(move, backgroudBounds_.Min()[axis] - viewBounds_.Min()[axis], 0.0f);
        } else if (move > 0.0f) {
            move = Limit(move, 0.0f, backgroudBounds_.Max()[axis] - viewBounds_.Max()[axis]);
        }
        moveDeltaVector_[axis] = interpolate ? move * tf::Clamp01(tf::Time().delta * kEasingRate) : move;
    }
}

bool CameraController::Zoom(float deltaPintch, tf::Vec2 focusPoint) {
    constexpr float kPushBack = 1.1f;
    const bool isZoomOut = deltaPintch < 0.0f;
    const bool spansBackground = (outBelow_.x && outAbove_.x) || (outBelow_.y && outAbove_.y);
    if (deltaPintch == 0.0f || (isZoomOut && spansBackground)) return false;

    zoomFocusScreenPosition_ = focusPoint == tf::Vec2(0.0f) ? tf::Screen::Size() * 0.5f : focusPoint;
    const float size = GetCurrentOrthographicSize();
    increaseOthorgraphicSize_ = Limit(size - orthoZoomSpeed * deltaPintch, minCameraSize_, maxCameraSize_) - size;
    if (!isZoomOut) return true;

    // Moves the camera away from the edges that the last check found crossed, by 1.1 times what
    // each side of the view grows: when the size grows by 1, a crossed bottom edge sends the
    // camera up by 1.1.
    const tf::Vec2 push = tf::Vec2(ViewCamera().Aspect(), 1.0f) * (increaseOthorgraphicSize_ * kPushBack);
    for (const int axis : {kX, kY}) {
        if (outBelow_[axis]) moveDeltaVector_[axis] += push[axis];
        if (outAbove_[axis]) moveDeltaVector_[axis] -= push[axis];
    }
    return true;
}

void CameraController::ZoomAndLook(bool isZoomIn, float to, tf::Vec3 lookAtPosition) {
    if (orthoZoomSpeed == 0.0f) return;
    // Solves Zoom's formula for the pinch: from size 20 to 14 at speed 2 the growth is -3, so Zoom
    // gets 3 and takes 2 * 3 off.
    const float growth = (to - GetCurrentOrthographicSize()) / orthoZoomSpeed;
    if (isZoomIn ? growth > 0.0f : growth < 0.0f) return;
    Zoom(-growth, {});
    // Has to follow Zoom: LookAt assigns the move on both axes and so replaces the push that a
    // zoom out may have added.
    if (lookAtPosition != tf::Vec3(0.0f)) LookAt(lookAtPosition, false);
}

void CameraController::ZoomFocusOnScreenPoint(tf::Vec2 focusPoint, float increaseSize) {
    if (increaseSize == 0.0f) return;
    // Needs the camera at its old size, so UpdateCamera calls this first. If the view narrows from
    // 20 to 18 with the focus at three quarters of the width, the camera moves 0.5 to the right,
    // and the focused point keeps its place on the screen.
    const tf::Vec2 shrinkage = GetCameraViewWidthAndHeight(0.0f) - GetCameraViewWidthAndHeight(increaseSize);
    moveDeltaVector_ += tf::Vec3(shrinkage * (focusPoint / tf::Screen::Size() - 0.5f), 0.0f);
}

void CameraController::StartShake(Callback complete) {
    StartRoutine(Shake(std::move(complete)));
}

tf::Routine CameraController::Shake(Callback complete) {
    constexpr float kLeastAmplitude = 0.05f;
    constexpr float kDamping = 1.05f;
    const tf::Vec3 origin = GetPosition();
    // From 1 the amplitude falls to the limit after 62 frames. Targets are measured from the
    // origin, so the jitter does not add up to a drift.
    for (float amplitude = shakeValue; amplitude > kLeastAmplitude; amplitude /= kDamping) {
        tf::Vec3 target = origin;
        for (const int axis : {kX, kY}) target[axis] += tf::RandomFloat(-0.5f, 0.5f) * amplitude;
        LookAt(target, false);
        co_await tf::NextFrame();
    }
    node().SetPosition(origin);
    AcceptCurrentView();
    if (complete) complete();
}

bool CameraController::CheckBoundary() {
    UpdateViewBounds();
    for (const int axis : {kX, kY}) {
        outBelow_[axis] = viewBounds_.Min()[axis] < backgroudBounds_.Min()[axis] - kEdgeTolerance;
        outAbove_[axis] = viewBounds_.Max()[axis] > backgroudBounds_.Max()[axis] + kEdgeTolerance;
    }
    return !IsOutOfBoundary();
}

void CameraController::UpdateViewBounds() {
    viewBounds_ = tf::Rect::Around(tf::Vec2(GetPosition()), GetCameraViewWidthAndHeight(0.0f));
}

void CameraController::UpdateCamera() {
    ZoomFocusOnScreenPoint(zoomFocusScreenPosition_, increaseOthorgraphicSize_);
    ViewCamera().orthographicSize = cameraCurrentOrthographicSize_ + increaseOthorgraphicSize_;
    node().SetPosition(cameraCurrentPosition_ + moveDeltaVector_);
    UpdateViewBounds();
}

void CameraController::DropPending() {
    moveDeltaVector_ = tf::Vec3(0.0f);
    increaseOthorgraphicSize_ = 0.0f;
}

void CameraController::Glide(float seconds) {
    for (const int axis : {kX, kY}) {
        float& speed = velocity_[axis];
        speed = IsBlocked(axis, speed) ? 0.0f : Decelerated(speed, inertiaDecelerationRate, seconds);
        moveDeltaVector_[axis] += speed * seconds;
    }
}

void CameraController::OnLateUpdate() {
    const float seconds = tf::Time().unscaledDelta;
    if (!isDragging_ && velocity_ != tf::Vec3(0.0f)) Glide(seconds);
    if (!townCamera_ || (moveDeltaVector_ == tf::Vec3(0.0f) && increaseOthorgraphicSize_ == 0.0f)) return;

    const tf::Vec3 before = cameraCurrentPosition_;
    UpdateCamera();
    // Comes before the callback, whose own requests must survive until the next update, and before
    // the undo, which with nothing pending returns to the accepted view.
    DropPending();
    if (CheckBoundary()) {
        AcceptCurrentView();
        tf::CallCopy(onCameraChanged_);
    } else {
        UpdateCamera();  // taken back whole, not trimmed
    }
    if (isDragging_) velocity_ = TrackVelocity(velocity_, cameraCurrentPosition_ - before, seconds);
}
