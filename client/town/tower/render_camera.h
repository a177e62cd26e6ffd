// The camera of one layer of the tower map. One follows the finger, and the others follow that one at their own pace.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/physics/bodies.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"

namespace InfinityLevel {

enum class RenderLayerType : int32_t { Backgroud, Middlegroud, Foregroud };

constexpr auto NamesOf(RenderLayerType) {
    using enum RenderLayerType;
    return std::to_array<tf::EnumName<RenderLayerType>>(
        {{"Backgroud", Backgroud}, {"Middlegroud", Middlegroud}, {"Foregroud", Foregroud}});
}

// It moves up and down only.
class RenderCamera final : public tf::Component {
public:
    enum class MovementType : int32_t { Scroll, Follow };

    // The view stays above the bottom edge of the first box, or else above 0, and below the top edge of the second.
    tf::Handle<tf::BoxCollider> BottomLimitBound;
    tf::Handle<tf::BoxCollider> TopLimitBound;
    // Those two are elastic; these are never passed.
    tf::Handle<tf::BoxCollider> MaxBottomLimitBound;
    tf::Handle<tf::BoxCollider> MaxTopLimitBound;
    // World units; without a positive width the view is as large as the main camera's.
    float CameraFixedWidth = 9.6f;
    float Speed = 1.0f;
    RenderLayerType layerType = RenderLayerType::Backgroud;
    MovementType movementType = MovementType::Scroll;
    tf::Handle<RenderCamera> followRenderCamera;
    bool isElastic = true;
    float elasticity = 0.1f;  // seconds
    bool isInertia = true;
    float inertiaDecelerationRate = 0.1f;
    // With the change of y.
    tf::Event<float> OnCameraMoving;

    static float RubberDelta(float overStretching, float viewSize);

    tf::Camera* ViewCamera() const { return node().Get<tf::Camera>(); }
    float Y() const { return node().Position().y; }
    float ViewSizeMinY() const { return Y() - halfViewHeight_; }
    float ViewSizeMaxY() const { return Y() + halfViewHeight_; }
    bool IsReachBottomBound() const;
    bool IsReachTopBound() const;
    std::string GetStatistic() const;

    // Pixels; positive moves the camera up.
    void OnDrag(float yAxisMovement);
    void EndDrag() { isDragging_ = false; }
    // Moves past all limits, and takes the followers along at once.
    void JumpBy(float delta);

    void Fields(tf::FieldList& fields) override;

private:
    // At creation too, so that a script can jump in the frame that makes the map.
    void OnCreate() override { FitView(); }
    void OnStart() override { FitView(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    void FitView();
    float CalculateOrthographicSize() const;
    // What brings the view back inside the limits after a move by `delta`.
    float CalculateLimitOffset(float delta, const tf::BoxCollider* bottomLimitBox,
                               const tf::BoxCollider* topLimitBox) const;
    float CalculateOffset(float delta) const { return CalculateLimitOffset(delta, BottomLimitBound, TopLimitBound); }
    void OnFollow(float delta);
    void SetTargetPosition(float y);
    void MoveBy(float delta) { node().SetPosition(node().Position() + tf::Vec3(0.0f, delta, 0.0f)); }
    void Coast(float seconds);
    void ReportMove();

    tf::Vec3 velocity_{0.0f};
    tf::Vec3 prevPosition_{0.0f};  // starts at the origin, so the first frame reports the authored height as a move
    bool isDragging_ = false;
    float verticalMovement_ = 0.0f;
    float offset_ = 0.0f;
    float halfViewHeight_ = 0.0f;
    float cameraUnitsPerPixel_ = 1.0f;
};

constexpr auto NamesOf(RenderCamera::MovementType) {
    using enum RenderCamera::MovementType;
    return std::to_array<tf::EnumName<RenderCamera::MovementType>>({{"Scroll", Scroll}, {"Follow", Follow}});
}

}  // namespace InfinityLevel
