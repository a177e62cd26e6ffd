#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"

namespace tf {
namespace {

// The product of two transforms whose last rows are (0, 0, 0, 1), as they all are here, which needs only three rows.
// Written out column by column, into the node's own matrix: the compiler kept a loop over the columns as one, and had
// it make the product on the stack and copy it after, for each of the hundreds of nodes that a shaking board moves in a
// frame.
void AffineProduct(const Mat4& outer, const Mat4& inner, Mat4& product) {
    const Vec4 right = outer[0], up = outer[1], forward = outer[2];
    product[0] = right * inner[0].x + up * inner[0].y + forward * inner[0].z;
    product[1] = right * inner[1].x + up * inner[1].y + forward * inner[1].z;
    product[2] = right * inner[2].x + up * inner[2].y + forward * inner[2].z;
    product[3] = right * inner[3].x + up * inner[3].y + forward * inner[3].z + outer[3];
}

// Most nodes hold these very bits, which one comparison of memory finds; the numbers are compared too, as -0 equals 0.
constexpr Quat kUnturned(1, 0, 0, 0);

}  // namespace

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

void Node::MarkChildrenMoved() {
    for (const auto& child : children_) child->MarkMoved();
}

void Node::UpdateLocalToWorld() const {
    const Node* parent = Parent();
    if (parent) parent->LocalToWorld();
    const bool inPlace = !parent || parent->isIdentity_;
    // The local transform is written whole columns at a time, straight into the matrix when the parent leaves it in
    // place, as it does for most nodes: a column read back whole after being written a float at a time waits for the
    // writes to reach the cache, which cost a sixth of a frame of moving sprites. Most nodes are not turned, and need
    // no rotation matrix, which would be exactly the identity.
    Mat4 product;
    Mat4& local = inPlace ? localToWorld_ : product;
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits first, then the numbers, as said above.
    const bool turned = std::memcmp(&rotation_, &kUnturned, sizeof rotation_) != 0 && rotation_ != kUnturned;
    if (turned) {
        const glm::mat3 axes = glm::mat3_cast(rotation_);
        for (int axis = 0; axis < 3; ++axis) local[axis] = Vec4(axes[axis] * scale_[axis], 0);
    } else {
        local[0] = Vec4(scale_.x, 0, 0, 0);
        local[1] = Vec4(0, scale_.y, 0, 0);
        local[2] = Vec4(0, 0, scale_.z, 0);
    }
    local[3] = Vec4(position_, 1);
    if (!inPlace) AffineProduct(parent->localToWorld_, product, localToWorld_);
    isIdentity_ = inPlace && !turned && position_ == Vec3(0) && scale_ == Vec3(1);
    moved_ = false;
}

}  // namespace tf
