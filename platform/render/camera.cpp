/*
 * Converts points between world, screen and clip space and tells whether a rectangle may be in
 * view. The conversions read the node's position and rotation and the camera's fields at each
 * call, and take the view's size from HalfView, so no cached matrix has to be refreshed. Enabling
 * and disabling add the camera to the RenderSystem and remove it, and Main searches that system's
 * list.
 */
#include "platform/render/camera.h"

#include <stdexcept>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/host/screen.h"
#include "platform/render/render_system.h"
#include "platform/scene/fields.h"

namespace tf {
namespace {

// Keeps the projection of a point in the camera's own plane finite.
constexpr float kLeastDistance = 1e-6f;

// The node's scale plays no part.
Mat4 WorldToView(const Node& node) {
    const Quat unturn = glm::inverse(node.Rotation());
    Mat4 view = glm::mat4_cast(unturn);
    // The move is turned as well, so that the node's own position comes out at 0.
    view[3] = Vec4(unturn * -node.Position(), 1);
    return view;
}

}  // namespace

Camera* Camera::Main() {
    for (Camera* camera : Use<RenderSystem>().Cameras()) {
        if (camera->isMain) return camera;
    }
    return nullptr;
}

float Camera::Aspect() const {
    return Screen::Size().x / Screen::Size().y;
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 seen(WorldToView(node()) * Vec4(world, 1));
    // In perspective the half view is 0 at distance 0, so a tiny distance stands in for the
    // division, while the z returned stays the true one.
    const Vec2 halfView = HalfView(std::abs(seen.z) < kLeastDistance ? kLeastDistance : seen.z);
    return {(Vec2(seen) / halfView + 1.0f) * Screen::Size() / 2.0f, seen.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    const Vec2 offset = (Vec2(screen) * 2.0f / Screen::Size() - 1.0f) * HalfView(screen.z);
    return node().Position() + node().Rotation() * Vec3(offset, screen.z);
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
    // In perspective the view has no size at distance 0, so the ray starts at the camera itself.
    // In an orthographic view it starts at the point's own place in the camera's plane, and all
    // rays are parallel.
    const Vec3 origin = ScreenToWorldPoint({screen, 0});
    return {origin, glm::normalize(ScreenToWorldPoint({screen, 1}) - origin)};
}

Mat4 Camera::WorldToClip() const {
    const Vec2 half = HalfView(nearClip);
    const Mat4 projection = orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, -farClip, farClip)
                                         : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
    return projection * WorldToView(node());
}

bool Camera::Sees(const Rect& area, const Mat4& toWorld) const {
    const Mat4 toClip = WorldToClip() * toWorld;
    const Vec2 low = area.Min();
    const Vec2 high = area.Max();
    // A bit for each of the view's six sides that every corner so far lies beyond.
    unsigned beyondAll = 0b111111;
    for (Vec2 corner : {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)}) {
        const Vec4 clip = toClip * Vec4(corner, 0, 1);
        unsigned beyond = 0;
        // Two bits enter for each axis, x first. Four corners with x > w all keep 0b010000, so the
        // answer is false; two beyond the left and two beyond the right leave 0, as the rectangle
        // may cross the view.
        for (int axis = 0; axis < 3; ++axis) beyond = beyond << 2 | (clip[axis] < -clip.w) << 1 | (clip[axis] > clip.w);
        beyondAll &= beyond;
    }
    return beyondAll == 0;
}

void Camera::Fields(FieldList& fields) {
    fields("isMain", isMain)("depth", depth)("background", background);
    fields("cullingMask", cullingMask)("layers", authoredLayers_);
    fields("orthographic", orthographic)("orthographicSize", orthographicSize)("fieldOfView", fieldOfView);
    fields("nearClip", nearClip)("farClip", farClip);
}

void Camera::OnCreate() {
    // Without an authored list the mask stays as it is. [0, 5] gives 1 | 32 = 33, and an empty
    // list gives 0.
    const auto layers = std::exchange(authoredLayers_, std::nullopt);
    if (!layers) return;
    cullingMask = 0;
    for (int layer : *layers) {
        if (layer < 0 || layer >= Node::kLayerCount) throw std::out_of_range("a camera's layers are 0 to 31");
        cullingMask |= 1u << layer;
    }
}

void Camera::OnEnable() {
    Use<RenderSystem>().Add(*this);
}

void Camera::OnDisable() {
    Use<RenderSystem>().Remove(*this);
}

Vec2 Camera::HalfView(float distance) const {
    const float height = orthographic ? orthographicSize : distance * std::tan(fieldOfView / 2 * kDegreesToRadians);
    return {height * Aspect(), height};
}

}  // namespace tf
