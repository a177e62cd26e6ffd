// Plays the animations of a rig, one at a time with a queue behind it. See docs/animation.md.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/event.h"
#include "platform/motion/skeleton/skeleton_rig.h"
#include "platform/scene/component.h"

namespace tf {

// A SkeletonRenderer or SkeletonGraphic on the same node draws it; with neither, it adds a renderer. A disabled
// skeleton stands still but stays visible, and every change of pose, colour or flip shows without a further call.
class Skeleton final : public Component {
public:
    // A bone as it stands now, with what it takes from the bones above it.
    struct PosedBone {
        Mat4 toNode{1.0f};  // takes in the flip, and the size of a unit in a canvas
        Vec2 scale{1.0f};   // takes in neither
        float alpha = 1.0f;
    };

    // Both throw std::invalid_argument, and change nothing, when there is no such animation.
    // Replaces what plays and what is queued.
    void SetAnimation(std::string_view animation, bool loop);
    // Starts when those before it have ended; a looping one gives way at the end of a run.
    void QueueAnimation(std::string_view animation, bool loop);
    // Stops, without a completion, and keeps the pose.
    void ClearAnimations();
    void SetToSetupPose();
    // One frame's work, by hand.
    void Advance(float seconds);

    // An animation that has ended is still the current one. Empty and none when nothing is set.
    std::string_view CurrentAnimation() const;
    std::optional<float> CurrentDuration() const;

    // Calls back once, at the next completion of that animation (of any, for an empty name), unless the owner has gone
    // or this skeleton has been back to a pool by then.
    void OnNextCompletion(Handle<const Object> owner, std::string animation, std::function<void()> callback);

    // Null until the component is created, and when it was authored without one.
    const SkeletonRig* Rig() const { return posed_.empty() ? nullptr : source_.rig.get(); }
    std::optional<size_t> FindBone(std::string_view bone) const;
    const PosedBone& Bone(size_t index) const { return posed_.at(index); }
    const Pose& PoseOf(size_t index) const { return poses_.at(index); }

    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flipX);

    void Fields(FieldList& fields) override;

    Color color;
    // Seconds over which an animation blends in from the pose before it.
    float defaultMix = 0.0f;
    // With the animation's name: at its end, and after each run of a loop.
    Event<const std::string&> completed;
    // With the event's name.
    Event<const std::string&> eventRaised;

    // Authored in place, or as a reference to an asset.
    struct RigSource {
        std::shared_ptr<SkeletonRig> rig;
    };

private:
    struct Entry {
        const SkeletonRig::Animation* animation = nullptr;
        bool loop = false;
    };
    struct Waiter {
        Handle<const Object> owner;
        Handle<Skeleton> use;
        std::string animation;
        std::function<void()> callback;
    };

    void OnCreate() override;
    void OnAnimate() override;

    Entry Require(std::string_view animation, bool loop) const;
    void Start(Entry entry);
    double RunsAt(double time) const;
    void NotifyCompletion(const std::string& animation);
    void Sample();
    void PlaceBones();

    RigSource source_;
    std::string startAnimation_;
    bool startLoop_ = true;
    bool flipX_ = false;
    float unit_ = 1.0f;

    Entry current_;
    std::deque<Entry> queue_;
    double time_ = 0.0;
    double reportedTo_ = 0.0;  // negative until the current animation has been advanced
    int changes_ = 0;          // tells when a listener has replaced the animation
    CrossFade mix_;
    std::vector<Pose> poses_;
    std::vector<PosedBone> posed_;
    std::vector<Waiter> waiters_;
};

// Keeps its node on a bone, after the updates of each frame.
class BoneFollower final : public Component {
public:
    void Follow();

    void Fields(FieldList& fields) override;

    Handle<Skeleton> skeleton;  // by default the nearest above this node
    std::string bone;
    bool followRotation = true;

private:
    void OnLateUpdate() override { Follow(); }
};

}  // namespace tf
