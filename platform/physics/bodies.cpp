/*
 * Colliders and bodies hold settings and add themselves to the Simulation while enabled; the
 * simulation reads them from there. The collider's geometry comes straight from its node, so
 * bounds and ray tests do not depend on a physics step.
 */
#include "platform/physics/bodies.h"

#include "platform/physics/simulation.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"
#include "platform/scene/fields.h"

namespace tf {

Rect BoxCollider::Bounds() const {
    Mesh box;
    box.AddQuad(MakeQuad(Rect::Around(offset, Size())));
    for (Vertex& corner : box.vertices) corner.position = node().ToWorld(corner.position);
    return box.Extent();
}

std::optional<float> BoxCollider::DistanceAlong(const Ray& ray) const {
    // A ray parallel to the box's plane has no single meeting point, and the division below would
    // fail. From z -10 with direction z 0.5, a node at z 0 is met at distance 20.
    if (ray.direction.z == 0.0f) return std::nullopt;
    const float distance = (node().Position().z - ray.origin.z) / ray.direction.z;
    const Vec3 point = ray.origin + ray.direction * distance;
    // The test in the world rules out a box that is scaled to nothing.
    const bool isInside =
        Rect::Around(offset, Size()).Contains(Vec2(node().ToLocal(point))) && Bounds().Contains(Vec2(point));
    return isInside ? std::optional(distance) : std::nullopt;
}

void BoxCollider::Fields(FieldList& fields) {
    fields("size", size_)("offset", offset)("isTrigger", isTrigger);
}

void BoxCollider::OnEnable() {
    // Again, because a renderer may have been made after this collider.
    FitToRenderer();
    Use<Simulation>().Add(*this);
}

void BoxCollider::OnDisable() {
    Use<Simulation>().Remove(*this);
}

// Acts at most once: after size_ is set, no renderer is looked up, so the drawn center is not
// added to the offset twice.
void BoxCollider::FitToRenderer() {
    Renderer* renderer = size_ ? nullptr : node().Get<Renderer>();
    const Rect drawn = renderer ? renderer->LocalBounds() : Rect();
    if (drawn.width <= 0.0f || drawn.height <= 0.0f) return;
    size_ = drawn.Size();
    offset += drawn.Center();
}

void RigidBody::Fields(FieldList& fields) {
    fields("type", type)("freezeRotation", freezeRotation)("freezeY", freezeY);
}

void RigidBody::OnEnable() {
    Use<Simulation>().Add(*this);
}

void RigidBody::OnDisable() {
    Use<Simulation>().Remove(*this);
}

}  // namespace tf
