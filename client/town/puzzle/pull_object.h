// The zones of a pull puzzle that steer its movers, and the pins and walls that the player toggles.
#pragma once

#include "client/town/puzzle/pull_types.h"
#include "platform/motion/tween/tween.h"
#include "platform/physics/bodies.h"
#include "platform/scene/event_list.h"

namespace Puzzle::Pull {

class ITouchHandler {
public:
    virtual ~ITouchHandler() = default;
    virtual void OnGestureTap() = 0;
    virtual void OnGestureMove(tf::Vec2 movedir) = 0;
};

class PullTrigger : public tf::Component {
public:
    PullObjectType type = PullObjectType::Unkown;
    PullObjectLayer layer = PullObjectLayer::Layer1;

    void Fields(tf::FieldList& fields) override { fields("type", type)("layer", layer); }

protected:
    void OnCreate() override;
};

// A level wires its events to messages. Each toggle must lead to one that ends in ProcessActionComplete, as DoMove and
// DoDisappear do, or the object takes no further gesture.
class PullObject final : public PullTrigger, public ITouchHandler {
public:
    PullTouchType touchType = PullTouchType::None;
    tf::Vec3 moveableVector{0.0f};
    float moveableDuration = 1.0f;
    tf::EventList OnActive;
    tf::EventList OnDeactive;
    // A call without an argument of its own gets the object's layer.
    tf::EventList OnActiveActionFinish;
    tf::EventList OnDeActiveActionFinish;

    // A tie goes to the vertical.
    static PullTouchType GetAlmostPullDirection(float x, float y);

    void OnGestureTap() override { Accept(PullTouchType::Tap); }
    void OnGestureMove(tf::Vec2 movedir) override { Accept(GetAlmostPullDirection(movedir.x, movedir.y)); }

    void ProcessActive() { Toggle(true); }
    void ProcessDeactive() { Toggle(false); }
    void ProcessActionComplete();
    void DoMove();
    void DoDisappear();
    void InverseMoveDirection() { moveableVector = -moveableVector; }
    void InverseTouchDirection();

    bool OnMessage(std::string_view method, const std::string& argument) override;
    void Fields(tf::FieldList& fields) override;

private:
    // Its collider is a trigger or solid as the level says.
    void OnCreate() override {}
    void Accept(PullTouchType gesture);
    void Toggle(bool active);
    tf::Tween Slide();

    bool isActive_ = false;
    bool isAcceptGesture_ = true;
};

// Swaps two nodes when the watched one enters it.
class PullWatcher final : public PullTrigger, public tf::ContactHandler {
public:
    tf::Handle<tf::Node> watchTarget;
    tf::Handle<tf::Node> disableTargetIfTargetEnter;
    tf::Handle<tf::Node> enableTargetIfTargetEnter;

    void OnTriggerEnter(tf::BoxCollider& other) override;
    void Fields(tf::FieldList& fields) override;
};

}  // namespace Puzzle::Pull
