/*
 * Defines what each kind of tween changes. Kinds that blend a value go through Drive, which leaves
 * a begin function in the tween's state. When the tween starts, begin reads the start value,
 * settles the end value and answers the function that takes the progress of each step. Path does
 * the same with a curve, while After and Sequence set no begin, having nothing of their own to
 * change.
 */
#include "platform/motion/curve.h"
#include "platform/motion/node_look.h"
#include "platform/motion/tween/tween.h"
#include "platform/motion/tween/tween_state.h"
#include "platform/scene/node.h"

namespace tf {
namespace {

template <class T>
T Sum(const T& a, const T& b) {
    return a + b;
}

Color Sum(const Color& a, const Color& b) {
    // Alpha is added too, and nothing is clamped here.
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

// Reads and writes one axis of a node's position.
template <Vec3 (Node::*kGet)() const, void (Node::*kSet)(Vec3), int kAxis>
struct Axis {
    static float Get(const Node& node) { return (node.*kGet)()[kAxis]; }
    static void Set(Node& node, float value) {
        // Read afresh at each step, so that the other axes keep what something else, such as a
        // second tween, has just given them.
        Vec3 position = (node.*kGet)();
        position[kAxis] = value;
        (node.*kSet)(position);
    }
};
using WorldY = Axis<&Node::Position, &Node::SetPosition, 1>;
using LocalX = Axis<&Node::LocalPosition, &Node::SetLocalPosition, 0>;
using LocalY = Axis<&Node::LocalPosition, &Node::SetLocalPosition, 1>;

}  // namespace

template <class T, class Get, class Set>
Tween Tweens::Drive(T to, float seconds, Get get, Set set) const {
    const std::shared_ptr<TweenState> tween = Start(seconds);
    tween->begin = [to, get, set](bool relative) -> TweenState::Apply {
        // Read here and not in Drive, as the value may still change during a delay or before a
        // sequence gets this far. From 2 with a relative 3, the end is 5 and progress 0.5 sets
        // 3.5.
        const T from = get();
        const T end = relative ? Sum(from, to) : to;
        // At 1 the end value itself is set, free of any rounding in Lerp.
        return [from, end, set](float progress) { set(progress == 1.0f ? end : Lerp(from, end, progress)); };
    };
    return Tween(tween);
}

template <class T, class Get, class Set>
Tween Tweens::DriveNode(const Handle<Node>& node, T to, float seconds, Get get, Set set) const {
    const auto read = [node, get] { return std::invoke(get, *node); };
    const auto write = [node, set](T value) { std::invoke(set, *node, value); };
    // As the target, the node ends the tween when it goes, which is why read and write use the
    // handle without a test.
    return Drive(to, seconds, read, write).SetTarget(node);
}

Tween Tweens::After(float seconds, Tween::Callback callback) const {
    return Tween(Start(seconds)).OnComplete(std::move(callback));
}

Tween Tweens::Sequence() const {
    return Tween(Start(0.0f));
}

Tween Tweens::Move(Handle<Node> node, Vec3 to, float seconds) const {
    return DriveNode(node, to, seconds, &Node::Position, &Node::SetPosition);
}

Tween Tweens::MoveY(Handle<Node> node, float to, float seconds) const {
    return DriveNode(node, to, seconds, &WorldY::Get, &WorldY::Set);
}

Tween Tweens::LocalMove(Handle<Node> node, Vec3 to, float seconds) const {
    return DriveNode(node, to, seconds, &Node::LocalPosition, &Node::SetLocalPosition);
}

Tween Tweens::LocalMoveX(Handle<Node> node, float to, float seconds) const {
    return DriveNode(node, to, seconds, &LocalX::Get, &LocalX::Set);
}

Tween Tweens::LocalMoveY(Handle<Node> node, float to, float seconds) const {
    return DriveNode(node, to, seconds, &LocalY::Get, &LocalY::Set);
}

Tween Tweens::Scale(Handle<Node> node, Vec3 to, float seconds) const {
    return DriveNode(node, to, seconds, &Node::LocalScale, &Node::SetLocalScale);
}

Tween Tweens::Path(Handle<Node> node, std::vector<Vec3> waypoints, float seconds, int resolution) const {
    const std::shared_ptr<TweenState> tween = Start(seconds);
    tween->begin = [node, waypoints = std::move(waypoints), resolution](bool relative) -> TweenState::Apply {
        constexpr float kSamePoint = 1e-4f;
        const Vec3 start = node->Position();
        std::vector<Vec3> anchors = {start};
        for (const Vec3& waypoint : waypoints) {
            // Relative points each count from the start, not from one another: 2 and 4 from a
            // start of 1 become 3 and 5. They share the start's z, so distances are measured in
            // the plane.
            const Vec3 anchor(Vec2(relative ? start + waypoint : waypoint), start.z);
            // Only neighbours are compared, so a path may still return to an earlier point.
            if (glm::distance(anchor, anchors.back()) > kSamePoint) anchors.push_back(anchor);
        }
        return [node, curve = Curve::Through(anchors, resolution)](float progress) {
            // Going by length keeps the pace independent of how far apart the points are: progress
            // 0.5 on a curve of length 8 is the point at 4. z is read anew, as something else may
            // be changing it.
            node->SetPosition({Vec2(curve.PointAtDistance(progress * curve.Length())), node->Position().z});
        };
    };
    return Tween(tween).SetTarget(node);
}

Tween Tweens::Tint(Handle<Node> node, Color to, float seconds) const {
    return DriveNode(node, to, seconds, &ColorOf, &SetColorOf);
}

Tween Tweens::Fade(Handle<Node> node, float toAlpha, float seconds) const {
    return DriveNode(node, toAlpha, seconds, &AlphaOf, &SetAlphaOf);
}

Tween Tweens::Value(float from, float to, float seconds, std::function<void(float)> step) const {
    // No target is set, so the tween hangs on its owner alone until SetTarget is called.
    return Drive(
        to, seconds, [from] { return from; }, std::move(step));
}

Tween Tweens::Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> step) const {
    return Drive(
        to, seconds, [from] { return from; }, std::move(step));
}

}  // namespace tf
