// Pans, zooms and shakes the town's camera, and keeps its view inside the background.
#pragma once

#include <functional>

#include <glm/ext/vector_bool2.hpp>

#include "platform/physics/bodies.h"
#include "platform/render/camera.h"
#include "platform/scene/fields.h"

// A request only sets a pending move or change of size. The late update applies both, and takes both back when the view
// would leave the background; the edges that were crossed then steer the next requests.
// Sizes are half the view's height, in world units.
class CameraController final : public tf::Component {
public:
    using Callback = std::function<void()>;

    float defaultCameraSize = 19.2f;
    float shakeValue = 1.0f;
    float orthoZoomSpeed = 1.0f;
    // The share of a glide's speed that is left after a second.
    float inertiaDecelerationRate = 0.1f;
    tf::Handle<tf::BoxCollider> backgroudCollider;

    tf::Camera* TownCamera() const { return node().Get<tf::Camera>(); }
    // The size that ScreenAdapterCamera arrives at, and half of it.
    float MaxCameraSize() const { return maxCameraSize_; }
    float MinCameraSize() const { return minCameraSize_; }
    float DefaultCameraSize() const { return defaultCameraSize; }
    tf::Rect ViewBounds() const { return viewBounds_; }
    tf::Vec3 GetPosition() const { return node().Position(); }
    float GetCurrentOrthographicSize() const { return ViewCamera().orthographicSize; }
    tf::Vec2 GetCameraViewWidthAndHeight(float increaseSize) const;

    // Called after every change that was accepted.
    void SetCameraChangedCallback(Callback callback) { onCameraChanged_ = std::move(callback); }
    void SetDragging(bool isDragging) { isDragging_ = isDragging; }

    // The map follows a finger that moved by `delta` pixels.
    void Move(tf::Vec2 delta);
    // As near to the world point as the background allows.
    void LookAt(tf::Vec3 pos, bool interpolate);
    // A positive pinch zooms in, about a pixel of the screen; (0, 0) stands for its centre. False when refused.
    bool Zoom(float deltaPintch, tf::Vec2 focusPoint);
    // One step of a zoom towards the size `to`. A zero `lookAtPosition` means none.
    void ZoomAndLook(bool isZoomIn, float to, tf::Vec3 lookAtPosition);
    void ZoomFocusOnScreenPoint(tf::Vec2 focusPoint, float increaseSize);
    void StartShake(Callback complete);

    // As the last check found it.
    bool IsOutOfBoundary() const { return outBelow_.x || outBelow_.y || outAbove_.x || outAbove_.y; }
    // True when the view is inside the background.
    bool CheckBoundary();
    void UpdateViewBounds();
    void UpdateCamera();

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override { onCameraChanged_ = nullptr; }

    // Throws, naming the node, when it carries no camera.
    tf::Camera& ViewCamera() const;
    void OnCameraAdaptComplete();
    void AcceptCurrentView();
    void DropPending();
    bool IsBlocked(int axis, float move) const {
        return move < 0.0f ? outBelow_[axis] : move > 0.0f && outAbove_[axis];
    }
    void Glide(float seconds);
    tf::Routine Shake(Callback complete);

    tf::Handle<tf::Camera> townCamera_;
    float minCameraSize_ = 0.0f;
    float maxCameraSize_ = 19.2f;
    tf::Vec3 velocity_{0.0f};
    tf::Vec3 cameraCurrentPosition_{0.0f};
    float cameraCurrentOrthographicSize_ = 0.0f;
    tf::Vec3 moveDeltaVector_{0.0f};
    float increaseOthorgraphicSize_ = 0.0f;
    tf::Vec2 zoomFocusScreenPosition_{0.0f};
    bool isDragging_ = false;
    glm::bvec2 outBelow_{false};  // past the left and the bottom edge
    glm::bvec2 outAbove_{false};  // past the right and the top edge
    tf::Rect viewBounds_;
    tf::Rect backgroudBounds_;
    Callback onCameraChanged_;
};
