// Boxes that can be hit, bodies that move among them, and how components hear of contacts.
#pragma once

#include <optional>

#include "platform/base/enum_names.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tf {

struct Ray;

// A box on its node, which takes part in contacts and pointer events while it runs. It belongs to the nearest
// RigidBody on or above its node; without one it stands wherever the node is put.
// Authored without a size, it fits what its node draws when it is made, or else is one unit square.
class BoxCollider final : public Component {
public:
    Vec2 Size() const { return size_.value_or(Vec2(1.0f)); }
    void SetSize(Vec2 size) { size_ = size; }

    // The upright rectangle around the box in the world. This and IsHitBy work on a disabled collider too.
    Rect Bounds() const;
    // How far along the ray it meets the box, which lies flat at the node's z.
    std::optional<float> DistanceAlong(const Ray& ray) const;
    bool IsHitBy(const Ray& ray) const { return DistanceAlong(ray).has_value(); }

    void Fields(FieldList& fields) override;

    Vec2 offset{0.0f};
    // A trigger reports what overlaps it and stops nothing.
    bool isTrigger = false;

private:
    void OnCreate() override { FitToRenderer(); }
    void OnEnable() override;
    void OnDisable() override;
    void FitToRenderer();

    std::optional<Vec2> size_;
};

// Only a dynamic body falls and collides. Triggers notice dynamic and kinematic ones.
enum class BodyType : int32_t { Dynamic, Kinematic, Static };

constexpr auto NamesOf(BodyType) {
    using enum BodyType;
    return std::to_array<EnumName<BodyType>>({{"Dynamic", Dynamic}, {"Kinematic", Kinematic}, {"Static", Static}});
}

// Moving its node moves the body there, and wakes it; so does a change of `type` or `freezeY`.
class RigidBody final : public Component {
public:
    // Stops the body until something wakes it.
    void Sleep() { sleepRequested_ = true; }

    void Fields(FieldList& fields) override;

    BodyType type = BodyType::Dynamic;
    bool freezeRotation = false;
    bool freezeY = false;

private:
    friend class Simulation;

    void OnEnable() override;
    void OnDisable() override;

    bool sleepRequested_ = false;
};

// For running components on the node of a collider or of its body. The calls come after the physics step, so they may
// change anything. A collider that stops running leaves its triggers at once.
class ContactHandler {
public:
    virtual ~ContactHandler() = default;
    virtual void OnCollisionEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerExit(BoxCollider& /*other*/) {}
};

}  // namespace tf
