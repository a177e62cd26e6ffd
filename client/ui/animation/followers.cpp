/*
 * Copies a target node's position, or a bone's scale, onto a node in the late update. The position
 * follower keeps a working position between frames, in which only the followed axes are
 * overwritten. The scale follower needs a bone found by name first, and retries the lookup each
 * frame until it succeeds.
 */
#include "client/ui/animation/followers.h"

#include "platform/motion/skeleton/skeleton_views.h"

void PositionFollower::Fields(tf::FieldList& fields) {
    fields("target", target)("useLocalPosition", useLocalPosition);
    fields("followXPosition", followXPosition)("followYPosition", followYPosition)("followZPosition", followZPosition);
}

void PositionFollower::OnCreate() {
    // Run through SetTarget so that a target set beforehand also marks the follower as valid.
    SetTarget(target);
    tempPosition_ = node().Position();
}

void PositionFollower::SetTarget(tf::Handle<tf::Node> newTarget) {
    target = std::move(newTarget);
    // Clearing the target leaves the mark set; Follow tests the target as well, so it just pauses.
    if (target) isValid_ = true;
}

void PositionFollower::SetPosition(tf::Vec3 position) {
    tempPosition_ = position;
    node().SetPosition(position);
}

void PositionFollower::Follow() {
    if (!isValid_ || !target) return;
    const tf::Vec3 followed = useLocalPosition ? target->LocalPosition() : target->Position();
    // With only y followed, a working position of (1, 2, 3) and a target at (7, 8, 9) give (1, 8,
    // 3).
    if (followXPosition) tempPosition_.x = followed.x;
    if (followYPosition) tempPosition_.y = followed.y;
    if (followZPosition) tempPosition_.z = followed.z;
    if (useLocalPosition) {
        node().SetLocalPosition(tempPosition_);
    } else {
        node().SetPosition(tempPosition_);
    }
}

void BoneWorldScaleFollower::Fields(tf::FieldList& fields) {
    fields("rectTransform", rectTransform)("boneName", boneName)("skeletonGraphic", skeletonGraphic);
    fields("followSkeletonFlip", followSkeletonFlip);
}

void BoneWorldScaleFollower::OnCreate() {
    if (!rectTransform) rectTransform = tf::UiRect::Of(node());
    isInit_ = skeletonGraphic && !boneName.empty();
    // A skeleton that is created after this component has no bones yet; the first frame looks the bone up then.
    if (isInit_ && skeletonGraphic->skeleton().Rig()) SetBone(boneName);
}

// Needs skeletonGraphic to be set. On failure the previous bone and name stay in use.
bool BoneWorldScaleFollower::SetBone(const std::string& name) {
    const std::optional<size_t> found = skeletonGraphic->skeleton().FindBone(name);
    if (!found) {
        tf::LogError("Bone not found: " + name);
        return false;
    }
    bone_ = found;
    boneName = name;
    return true;
}

void BoneWorldScaleFollower::OnLateUpdate() {
    if (!isInit_ || !skeletonGraphic || !rectTransform) return;
    if (!bone_ && (boneName.empty() || !SetBone(boneName))) return;
    const tf::Vec2 scale = skeletonGraphic->skeleton().Bone(*bone_).scale;
    // With followSkeletonFlip, a bone scale of (2, 3) becomes (-2, 3, 1).
    rectTransform->node().SetLocalScale({followSkeletonFlip ? -scale.x : scale.x, scale.y, 1.0f});
}
