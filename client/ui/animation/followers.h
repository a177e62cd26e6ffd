// Components that copy something from another node or a bone, after the updates of each frame.
#pragma once

#include <optional>
#include <string>

#include "platform/scene/node.h"

namespace tf {
class SkeletonGraphic;
class UiRect;
}  // namespace tf

class PositionFollower final : public tf::Component {
public:
    // Assigning one does not start a follower that has never had a target; SetTarget does.
    tf::Handle<tf::Node> target;
    bool followXPosition = true;
    bool followYPosition = true;
    bool followZPosition = true;
    bool useLocalPosition = true;

    void SetTarget(tf::Handle<tf::Node> newTarget);
    // Moves the node in the world. The axes that are not followed keep these values, even as local ones.
    void SetPosition(tf::Vec3 position);
    void Follow();

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnLateUpdate() override { Follow(); }

    bool isValid_ = false;
    tf::Vec3 tempPosition_{0.0f};
};

class BoneWorldScaleFollower final : public tf::Component {
public:
    // The one on the same node unless set.
    tf::Handle<tf::UiRect> rectTransform;
    std::string boneName;
    tf::Handle<tf::SkeletonGraphic> skeletonGraphic;
    // Mirrors the scale, however the skeleton is flipped.
    bool followSkeletonFlip = false;

    // Logs an error when there is no such bone.
    bool SetBone(const std::string& name);

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    std::optional<size_t> bone_;
    bool isInit_ = false;
};
