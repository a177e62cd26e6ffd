/*
 * Turns the clip that plays into placed bones, frame by frame. Advance moves the clock, samples
 * the clip into poses_, blends in the pose before it through mix_, and has PlaceBones turn poses_
 * into the matrices that drawing and BoneFollower read. Only then come events, completions and the
 * queue, so a listener sees the new pose. A listener may also replace or clear the animation;
 * Advance notices this by changes_ and then leaves the queue alone.
 */
#include "platform/motion/skeleton/skeleton.h"

#include <stdexcept>
#include <utility>

#include <glm/ext/matrix_transform.hpp>

#include "platform/motion/skeleton/skeleton_views.h"
#include "platform/scene/fields.h"
#include "platform/scene/world.h"

namespace tf {

template <>
struct FieldCodec<Skeleton::RigSource> {
    static void Read(const Json& json, Skeleton::RigSource& source, Node&) {
        source.rig = json.IsString() ? ReadAsset<SkeletonRig>(json) : std::make_shared<SkeletonRig>(json);
    }
};

void Skeleton::SetAnimation(std::string_view animation, bool loop) {
    // Looked up before anything is touched, so that a throw leaves what plays and what is queued
    // as they were.
    const Entry entry = Require(animation, loop);
    queue_.clear();
    Start(entry);
}

void Skeleton::QueueAnimation(std::string_view animation, bool loop) {
    if (!current_.animation) return SetAnimation(animation, loop);
    queue_.push_back(Require(animation, loop));
}

void Skeleton::ClearAnimations() {
    ++changes_;
    current_ = {};
    queue_.clear();
}

void Skeleton::SetToSetupPose() {
    if (!source_.rig) return;
    mix_.Stop();
    poses_ = source_.rig->setupPose;
    PlaceBones();
}

void Skeleton::Advance(float seconds) {
    // The negated comparison turns away not-a-number along with negative steps; a step of 0 goes
    // through.
    if (!current_.animation || !(seconds >= 0.0f)) return;
    const SkeletonRig::Animation& animation = *current_.animation;
    time_ += seconds;
    mix_.Advance(seconds);
    Sample();

    // Worked out before a listener runs, since one may replace current_ and time_. After Start,
    // from is -1, so even a first step of 0 completes a clip of length 0. A loop of 1 second
    // stepped from 0.9 to 3.2 goes from 0 runs to 3, yet completes only once.
    const double from = std::exchange(reportedTo_, time_);
    const bool hasCompleted = RunsAt(time_) > RunsAt(from);
    // One that ended earlier still gives way to an animation queued since, but a loop with a
    // length does so only in a step that finishes a run.
    const bool mayGiveWay = hasCompleted || (RunsAt(time_) > 0 && (!current_.loop || animation.clip.Length() == 0.0f));
    const int changes = changes_;
    for (const ClipEvent& event : animation.clip.EventsBetween(from, time_, current_.loop)) eventRaised(event.name);
    if (hasCompleted) NotifyCompletion(animation.name);

    if (!mayGiveWay || changes != changes_ || queue_.empty()) return;
    const Entry next = queue_.front();
    queue_.pop_front();
    Start(next);
}

std::string_view Skeleton::CurrentAnimation() const {
    return current_.animation ? current_.animation->name : std::string_view();
}

std::optional<float> Skeleton::CurrentDuration() const {
    return current_.animation ? std::optional(current_.animation->clip.Length()) : std::nullopt;
}

void Skeleton::OnNextCompletion(Handle<const Object> owner, std::string animation, std::function<void()> callback) {
    std::erase_if(waiters_, [](const Waiter& waiter) { return !waiter.owner || !waiter.use; });
    waiters_.push_back({std::move(owner), this, std::move(animation), std::move(callback)});
}

std::optional<size_t> Skeleton::FindBone(std::string_view bone) const {
    return source_.rig ? source_.rig->FindBone(bone) : std::nullopt;
}

void Skeleton::SetFlipX(bool flipX) {
    flipX_ = flipX;
    if (Rig()) PlaceBones();
}

void Skeleton::Fields(FieldList& fields) {
    fields("rig", source_)("animation", startAnimation_)("loop", startLoop_);
    fields("color", color)("flipX", flipX_)("mix", defaultMix);
}

void Skeleton::OnCreate() {
    if (node().Get<SkeletonGraphic>()) {
        // Set before bones are placed here, as PlaceBones builds it into each matrix. An animation
        // set earlier was placed with a unit of 1, hence the Sample below.
        unit_ = kPixelsPerUnit;
    } else {
        node().GetOrAdd<SkeletonRenderer>();
    }
    // The OnCreate of another component may have set an animation already.
    if (current_.animation) return Sample();
    SetToSetupPose();
    if (!startAnimation_.empty()) SetAnimation(startAnimation_, startLoop_);
}

void Skeleton::OnAnimate() {
    Advance(Time().delta);
}

Skeleton::Entry Skeleton::Require(std::string_view animation, bool loop) const {
    const SkeletonRig::Animation* found = source_.rig ? source_.rig->FindAnimation(animation) : nullptr;
    if (!found) throw std::invalid_argument("no animation \"" + std::string(animation) + "\" in " + node().Path());
    return {found, loop};
}

void Skeleton::Start(Entry entry) {
    ++changes_;
    // A still pose is shown whole at once: its skeleton may never be advanced.
    const bool mixes = current_.animation && entry.animation->clip.Length() > 0.0f;
    // Must come before Sample, which overwrites poses_. With no animation current there is no
    // blend, so the first one does not fade in from the setup pose.
    mix_.Start(poses_, mixes ? defaultMix : 0.0f);
    current_ = entry;
    time_ = 0.0;
    reportedTo_ = -1.0;
    Sample();
}

double Skeleton::RunsAt(double time) const {
    const float length = current_.animation->clip.Length();
    // Also covers the -1 that Start leaves in reportedTo_. At 1.2 seconds a loop of 0.5 has 2 runs
    // behind it; without a loop, or with length 0, the count stops at 1.
    if (time < length) return 0;
    return current_.loop && length > 0.0f ? std::floor(time / length) : 1;
}

void Skeleton::NotifyCompletion(const std::string& animation) {
    std::vector<Waiter> due;
    // The list is divided before anyone is called, so that a callback that calls OnNextCompletion
    // waits for a later completion. Owner and use are tested again before each call, as an earlier
    // one may have ended them.
    for (Waiter& waiter : std::exchange(waiters_, {})) {
        (waiter.animation.empty() || waiter.animation == animation ? due : waiters_).push_back(std::move(waiter));
    }
    completed(animation);
    for (const Waiter& waiter : due) {
        if (waiter.owner && waiter.use && waiter.callback) Guarded("a skeleton's completion", waiter.callback);
    }
}

void Skeleton::Sample() {
    // Starts afresh, so that whatever the clip leaves alone falls back to the setup pose and not
    // to the last frame.
    poses_ = source_.rig->setupPose;
    current_.animation->clip.Sample(time_, current_.loop, poses_);
    mix_.Apply(poses_);
    PlaceBones();
}

void Skeleton::PlaceBones() {
    const SkeletonRig& rig = *source_.rig;
    const PosedBone top{.toNode = glm::scale(Mat4(1.0f), {flipX_ ? -unit_ : unit_, unit_, 1.0f})};
    posed_.resize(rig.bones.size());
    // In this order posed_ already holds the parent's new values. An inactive bone gets alpha 0
    // and passes it down; otherwise alphas multiply, 0.5 under 0.5 giving 0.25.
    for (const size_t index : rig.parentsFirst) {
        const Pose& pose = poses_[index];
        const PosedBone& parent = rig.bones[index].parent ? posed_[*rig.bones[index].parent] : top;
        Mat4 toNode = glm::translate(parent.toNode, {pose.position, 0.0f});
        toNode = glm::rotate(toNode, pose.rotation * kDegreesToRadians, {0.0f, 0.0f, 1.0f});
        posed_[index] = {.toNode = glm::scale(toNode, {pose.scale, 1.0f}),
                         .scale = parent.scale * pose.scale,
                         .alpha = pose.active ? parent.alpha * pose.alpha : 0.0f};
    }
}

void BoneFollower::Follow() {
    if (!skeleton && node().Parent()) skeleton = Handle<Skeleton>::Lasting(node().Parent()->GetInParents<Skeleton>());
    const std::optional<size_t> index = skeleton && skeleton->Rig() ? skeleton->FindBone(bone) : std::nullopt;
    if (!index) return;

    // Column 3 is where the bone stands, column 1 its y axis. Turned by 90 degrees, that axis is
    // (-1, 0), and atan2(1, 0) gives the 90 back.
    const Mat4 toWorld = skeleton->node().LocalToWorld() * skeleton->Bone(*index).toNode;
    node().SetPosition({Vec2(toWorld[3]), node().Position().z});
    // By the bone's y axis, so that a flip does not turn the node upside down.
    if (followRotation)
        node().SetEulerAngles({0.0f, 0.0f, std::atan2(-toWorld[1].x, toWorld[1].y) * kRadiansToDegrees});
}

void BoneFollower::Fields(FieldList& fields) {
    fields("skeleton", skeleton)("bone", bone)("followRotation", followRotation);
}

}  // namespace tf
