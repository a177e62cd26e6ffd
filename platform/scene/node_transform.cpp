#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"

namespace tf {

void Node::SetLocalPosition(Vec3 position) {
    position_ = position;
    MarkMoved();
}

void Node::SetLocalScale(Vec3 scale) {
    scale_ = scale;
    MarkMoved();
}

void Node::SetLocalRotation(Quat rotation) {
    rotation_ = rotation;
    MarkMoved();
}

void Node::SetPosition(Vec3 position) {
    SetLocalPosition(Parent() ? parent_->ToLocal(position) : position);
}

Quat Node::Rotation() const {
    return Parent() ? parent_->Rotation() * rotation_ : rotation_;
}

void Node::SetRotation(Quat rotation) {
    SetLocalRotation(Parent() ? glm::inverse(parent_->Rotation()) * rotation : rotation);
}

Vec3 Node::WorldScale() const {
    return Parent() ? parent_->WorldScale() * scale_ : scale_;
}

Vec3 Node::ToWorld(Vec3 local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Node::ToLocal(Vec3 world) const {
    const Vec3 inParent = Parent() ? parent_->ToLocal(world) : world;
    Vec3 local = glm::inverse(rotation_) * (inParent - position_);
    for (int axis = 0; axis < 3; ++axis) local[axis] = scale_[axis] != 0.0f ? local[axis] / scale_[axis] : 0.0f;
    return local;
}

void Node::MarkMoved() {
    if (std::exchange(moved_, true)) return;
    for (const auto& child : children_) child->MarkMoved();
}

void Node::UpdateLocalToWorld() const {
    const glm::mat3 axes = glm::mat3_cast(rotation_);
    const Mat4 local(Vec4(axes[0] * scale_.x, 0.0f), Vec4(axes[1] * scale_.y, 0.0f), Vec4(axes[2] * scale_.z, 0.0f),
                     Vec4(position_, 1.0f));
    localToWorld_ = Parent() ? parent_->LocalToWorld() * local : local;
    moved_ = false;
}

}  // namespace tf
