/*
 * Moves an orthographic camera up and down by drag, by coasting after it, or in step with another
 * camera. Drags and coasting go through SetTargetPosition, which applies the hard limits, while
 * followers and jumps move the node directly. At the end of the frame a scrolling camera compares
 * its position with the last reported one and raises OnCameraMoving with the difference, which is
 * what moves the followers. The limits depend on the half height that FitView stores, so it has to
 * run first.
 */
#include "client/town/tower/render_camera.h"

#include <fmt/core.h>

#include "client/town/map/inertia.h"
#include "platform/host/screen.h"
#include "platform/scene/world.h"

namespace InfinityLevel {
namespace {

// One step of a critically damped spring, which never overshoots.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float seconds) {
    const float omega = 2.0f / std::max(0.0001f, smoothTime);
    const float x = omega * seconds;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float pull = (speed + omega * change) * seconds;
    speed = (speed - omega * pull) * decay;
    const float result = target + (change + pull) * decay;
    // True while the result is still on the starting side of the target. Once it has passed, the
    // spring ends exactly on the target with no speed left.
    if ((target > current) != (result > target)) return result;
    speed = 0.0f;
    return target;
}

const char* Text(bool value) {
    return value ? "True" : "False";
}

std::string Text(tf::Vec3 value) {
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", value.x, value.y, value.z);
}

}  // namespace

void RenderCamera::Fields(tf::FieldList& fields) {
    fields("BottomLimitBound", BottomLimitBound)("MaxBottomLimitBound", MaxBottomLimitBound);
    fields("TopLimitBound", TopLimitBound)("MaxTopLimitBound", MaxTopLimitBound);
    fields("CameraFixedWidth", CameraFixedWidth)("Speed", Speed)("layerType", layerType);
    fields("movementType", movementType)("followRenderCamera", followRenderCamera);
    fields("isElastic", isElastic)("elasticity", elasticity);
    fields("isInertia", isInertia)("inertiaDecelerationRate", inertiaDecelerationRate);
}

void RenderCamera::FitView() {
    tf::Camera* camera = ViewCamera();
    if (!camera) return;
    camera->orthographic = true;
    camera->orthographicSize = CalculateOrthographicSize();
    halfViewHeight_ = camera->orthographicSize;
    // The orthographic size is half the view's height. A width of 9.6 on a 1080 by 1920 screen
    // gives a size of about 8.53 and 0.0089 units per pixel, so the view follows the finger one to
    // one at Speed 1.
    cameraUnitsPerPixel_ = 2.0f * halfViewHeight_ / tf::Screen::Size().y;
}

float RenderCamera::CalculateOrthographicSize() const {
    constexpr float kSizeWithoutMainCamera = 9.6f;
    const tf::Vec2 screen = tf::Screen::Size();
    if (CameraFixedWidth > 0.0f) return CameraFixedWidth * (screen.y / screen.x) * 0.5f;
    const tf::Camera* main = tf::Camera::Main();
    return main ? main->orthographicSize : kSizeWithoutMainCamera;
}

void RenderCamera::OnEnable() {
    if (movementType != MovementType::Follow || !followRenderCamera) return;
    followRenderCamera->OnCameraMoving.Add(this, [this](float delta) { OnFollow(delta); });
}

void RenderCamera::OnDisable() {
    if (followRenderCamera) followRenderCamera->OnCameraMoving.Remove(this);
}

bool RenderCamera::IsReachBottomBound() const {
    // The bottom counts as reached at the middle of its box, but the top only at the upper edge of
    // its box.
    return BottomLimitBound && BottomLimitBound->Bounds().Center().y >= ViewSizeMinY();
}

bool RenderCamera::IsReachTopBound() const {
    return TopLimitBound && TopLimitBound->Bounds().Max().y <= ViewSizeMaxY();
}

float RenderCamera::RubberDelta(float overStretching, float viewSize) {
    constexpr float kGive = 0.55f;
    if (viewSize <= 0.0f) return 0.0f;
    // The stretch grows ever more slowly and stays below the view's size: in a view of 10, an
    // overshoot of 2 gives about 0.99 and one of 10 about 3.55.
    const float stretch = (1.0f - 1.0f / (std::abs(overStretching) * kGive / viewSize + 1.0f)) * viewSize;
    return std::copysign(stretch, overStretching);
}

float RenderCamera::CalculateLimitOffset(float delta, const tf::BoxCollider* bottomLimitBox,
                                         const tf::BoxCollider* topLimitBox) const {
    // Positive means that the view is too low, negative that it is too high. With the limit at 0,
    // a lower edge at 1 and a delta of -3, the edge would be at -2 and the result is 2. The bottom
    // wins if both are passed, and a missing top box means no upper limit.
    const float below = (bottomLimitBox ? bottomLimitBox->Bounds().Min().y : 0.0f) - (ViewSizeMinY() + delta);
    if (below > 0.0f) return below;
    return topLimitBox ? std::min(topLimitBox->Bounds().Max().y - (ViewSizeMaxY() + delta), 0.0f) : 0.0f;
}

void RenderCamera::OnDrag(float yAxisMovement) {
    if (movementType == MovementType::Follow) return;
    isDragging_ = true;
    verticalMovement_ = cameraUnitsPerPixel_ * yAxisMovement * Speed;
    offset_ = CalculateOffset(verticalMovement_);
    const float stretch = isElastic ? RubberDelta(offset_, 2.0f * halfViewHeight_) : 0.0f;
    // The offset takes back the whole overshoot and the stretch gives some of it again. In a view
    // of 10, a move of -3 that passes the limit by 2 becomes -3 + 2 + 0.99, so the edge stops 0.99
    // beyond the limit.
    SetTargetPosition(Y() + verticalMovement_ + offset_ - stretch);
}

void RenderCamera::OnFollow(float delta) {
    verticalMovement_ = Speed * delta;
    MoveBy(verticalMovement_);
}

void RenderCamera::JumpBy(float delta) {
    MoveBy(delta);
    ReportMove();
}

void RenderCamera::SetTargetPosition(float y) {
    constexpr float kLeastMoveSquared = 0.001f;
    const float delta = y - Y();
    // Drops moves of up to about 0.03 units, the root of 0.001.
    if (delta * delta <= kLeastMoveSquared) return;
    MoveBy(delta + CalculateLimitOffset(delta, MaxBottomLimitBound, MaxTopLimitBound));
}

void RenderCamera::Coast(float seconds) {
    // How far the view is outside the elastic limits right now; 0 means inside, where inertia
    // takes over from the spring.
    const float offset = CalculateOffset(0.0f);
    float& speed = velocity_.y;
    if (isElastic && offset != 0.0f) {
        const float y = SmoothDamp(Y(), Y() + offset, speed, elasticity, seconds);
        speed = StopIfSlow(speed);
        SetTargetPosition(y);
    } else {
        speed = isInertia ? Decelerated(speed, inertiaDecelerationRate, seconds) : 0.0f;
        SetTargetPosition(Y() + speed * seconds);
    }
}

void RenderCamera::OnLateUpdate() {
    if (movementType == MovementType::Follow) return;
    // Real time, so scrolling goes on at its own pace when the game's time is slowed or paused.
    const float seconds = tf::Time().unscaledDelta;
    if (!isDragging_) {
        Coast(seconds);
    } else if (isInertia) {
        // Must come before ReportMove, which overwrites prevPosition_ and would leave no movement
        // to measure.
        velocity_ = TrackVelocity(velocity_, node().Position() - prevPosition_, seconds);
    }
    ReportMove();
}

void RenderCamera::ReportMove() {
    const tf::Vec3 position = node().Position();
    // The new position is stored before the event is raised, so a listener that calls JumpBy does
    // not report the same distance twice.
    const tf::Vec3 before = std::exchange(prevPosition_, position);
    if (position != before) OnCameraMoving(position.y - before.y);
}

std::string RenderCamera::GetStatistic() const {
    return fmt::format(
        "\nreach top:\t\t{}\nreach bottom:\t{}\nview min Y:\t{}\nview max Y:\t{}\ndraging:\t\t{}\nvelocity:\t\t{}"
        "\ndrag delta:\t{}\ndrag offset:\t{}\nprev position:\t{}\ncamera units per pixel:\t{}",
        Text(IsReachTopBound()), Text(IsReachBottomBound()), ViewSizeMinY(), ViewSizeMaxY(), Text(isDragging_),
        Text(velocity_), Text(tf::Vec3(0.0f, verticalMovement_, 0.0f)), Text(tf::Vec3(0.0f, offset_, 0.0f)),
        Text(prevPosition_), cameraUnitsPerPixel_);
}

}  // namespace InfinityLevel
