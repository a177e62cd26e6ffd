// Changes that spread over time. Every tween is made through its owner, starts by itself and needs no keeping:
//
//     const Tweens tweens(this);
//     tweens.Move(node, target, 0.8f).SetEase(Ease::OutSine).OnComplete([this] { Land(); });
//     tweens.After(0.5f, [this] { Explode(); });
//     tweens.Sequence().Wait(0.1f).Append(tweens.Scale(node, 1.2f, 0.4f)).Call([this] { Finish(); });
//
// A tween ends silently, without OnComplete, when its owner or its target is destroyed or goes back to a pool. So a
// callback may capture its owner by pointer, and anything else by Handle. Callbacks may make and kill tweens.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/motion/ease.h"

namespace tf {

class Node;
struct TweenState;

// A weak reference to a tween or sequence. Once that has ended, every operation does nothing.
class Tween {
public:
    using Callback = std::function<void()>;
    static constexpr int kForever = -1;
    // Sequences are played recursively, so they nest no deeper than this, counting the plain tweens at the bottom.
    static constexpr int kDeepestNesting = 32;

    Tween() = default;

    // The default is kDefaultEase. A sequence has no ease of its own.
    Tween SetEase(Ease ease) const;
    Tween SetDelay(float seconds) const;
    // Each run goes from the same start values. Inside a sequence, kForever means once.
    Tween SetLoops(int runs) const;
    // For IsTweening and KillTweens.
    Tween SetId(int id) const;
    // Ties a sequence, delayed call or value tween to an object, as the other tweens are tied to what they change.
    Tween SetTarget(Handle<const Object> target) const;
    // The end value is added to the start value.
    Tween Relative() const;
    // Ignores the time scale. Inside a sequence, the sequence's clock holds.
    Tween Unscaled() const;
    // Stays active after its end, so that it can be restarted, until it is killed or its owner or target goes.
    Tween KeepAlive() const;
    Tween OnComplete(Callback callback) const;

    // These build a sequence. Set a part up before adding it. A part that is killed or loses its target is skipped;
    // the rest keeps its timing. One that would nest deeper than kDeepestNesting throws.
    Tween Append(const Tween& part) const;
    // Alongside the part appended last.
    Tween Join(const Tween& part) const;
    Tween Insert(float atSeconds, const Tween& part) const;
    Tween Wait(float seconds) const;
    Tween Call(Callback callback) const;

    // Waiting, running, or finished but kept alive.
    bool IsActive() const;
    // Back to the start values and the beginning of the delay.
    void Restart() const;
    // Stops where it stands.
    void Kill() const;

private:
    friend class Tweens;
    explicit Tween(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    template <class Change>
    Tween With(Change change) const;

    std::weak_ptr<TweenState> state_;
};

// Makes the tweens of one owner: a component, a node, or a Scope that stands for something larger. It is as cheap to
// copy as a handle. With a null owner or target, the tween is over before it begins.
// Start values are read when a tween starts: after its delay, or when its sequence reaches it.
class Tweens {
public:
    explicit Tweens(Handle<const Object> owner) : owner_(std::move(owner)) {}

    Tween After(float seconds, Tween::Callback callback) const;
    Tween Sequence() const;

    Tween Move(Handle<Node> node, Vec3 to, float seconds) const;
    Tween MoveY(Handle<Node> node, float to, float seconds) const;
    Tween LocalMove(Handle<Node> node, Vec3 to, float seconds) const;
    Tween LocalMoveX(Handle<Node> node, float to, float seconds) const;
    Tween LocalMoveY(Handle<Node> node, float to, float seconds) const;
    Tween Scale(Handle<Node> node, Vec3 to, float seconds) const;
    Tween Scale(Handle<Node> node, float to, float seconds) const { return Scale(std::move(node), Vec3(to), seconds); }
    // From where the node is through the world points, on a Catmull-Rom curve. Its z and rotation stay as they are.
    Tween Path(Handle<Node> node, std::vector<Vec3> waypoints, float seconds, int resolution = 10) const;

    // The colour of what the node draws; Fade prefers the node's canvas group.
    Tween Tint(Handle<Node> node, Color to, float seconds) const;
    Tween Fade(Handle<Node> node, float toAlpha, float seconds) const;

    Tween Value(float from, float to, float seconds, std::function<void(float)> step) const;
    Tween Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> step) const;

private:
    std::shared_ptr<TweenState> Start(float seconds) const;
    // `get` answers the start value; `set` takes each step's.
    template <class T, class Get, class Set>
    Tween Drive(T to, float seconds, Get get, Set set) const;
    template <class T, class Get, class Set>
    Tween DriveNode(const Handle<Node>& node, T to, float seconds, Get get, Set set) const;

    Handle<const Object> owner_;
};

// How many times the tweens have been stepped. Those made while it stands still take their first step together, so
// delayed calls of one length among them come due in the same frame.
long TweenSteps();

bool IsTweening(int id);
// Both stop tweens where they stand and answer how many. Parts of sequences are found too.
int KillTweens(int id);
int KillTweens(const Object& target);

}  // namespace tf
