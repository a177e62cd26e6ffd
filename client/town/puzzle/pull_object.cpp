/*
 * Turns a gesture on a puzzle object into a switch between two states and runs the level's event
 * lists around it. A matching gesture flips the state, closes the object to gestures and invokes
 * one list. A slide or fade started from there ends in ProcessActionComplete, which opens the
 * object again and invokes the matching finish list. Messages reach the same methods by name, and
 * toggle an object even while it takes no gestures.
 */
#include "client/town/puzzle/pull_object.h"

#include "client/shell/media/audio_manager.h"
#include "platform/motion/skeleton/skeleton.h"

namespace Puzzle::Pull {

void PullTrigger::OnCreate() {
    if (tf::BoxCollider* collider = node().Get<tf::BoxCollider>()) collider->isTrigger = true;
}

void PullObject::Fields(tf::FieldList& fields) {
    PullTrigger::Fields(fields);
    fields("touchType", touchType)("moveableVector", moveableVector)("moveableDuration", moveableDuration);
    fields("OnActive", OnActive)("OnDeactive", OnDeactive);
    fields("OnActiveActionFinish", OnActiveActionFinish)("OnDeActiveActionFinish", OnDeActiveActionFinish);
}

bool PullObject::OnMessage(std::string_view method, const std::string&) {
    static constexpr std::pair<std::string_view, void (PullObject::*)()> kActions[] = {
        {"OnGestureTap", &PullObject::OnGestureTap},
        {"ProcessActive", &PullObject::ProcessActive},
        {"ProcessDeactive", &PullObject::ProcessDeactive},
        {"ProcessActionComplete", &PullObject::ProcessActionComplete},
        {"DoMove", &PullObject::DoMove},
        {"DoDisappear", &PullObject::DoDisappear},
        {"InverseMoveDirection", &PullObject::InverseMoveDirection},
        {"InverseTouchDirection", &PullObject::InverseTouchDirection},
    };
    for (const auto& [name, action] : kActions) {
        if (name != method) continue;
        (this->*action)();
        return true;
    }
    return false;
}

PullTouchType PullObject::GetAlmostPullDirection(float x, float y) {
    // The sign of the larger axis decides, so (3, -5) gives MoveDown. (0, 0) ends at MoveDown too,
    // since neither test holds.
    if (std::abs(x) > std::abs(y)) return x > 0.0f ? PullTouchType::MoveRight : PullTouchType::MoveLeft;
    return y > 0.0f ? PullTouchType::MoveUp : PullTouchType::MoveDown;
}

void PullObject::Accept(PullTouchType gesture) {
    if (isAcceptGesture_ && gesture == touchType) Toggle(!isActive_);
}

void PullObject::Toggle(bool active) {
    // A request for the state it already has ends here: nothing is invoked, and gestures stay open
    // or closed as they were.
    if (std::exchange(isActive_, active) == active) return;
    if (type == PullObjectType::RingLift) {
        // The storey changes before anything has moved, so the finish calls get the new one: a
        // lift on Layer1 passes Layer2 when its activation ends.
        layer = static_cast<PullObjectLayer>(static_cast<int>(layer) + (active ? 1 : -1));
    }
    AudioManager::Instance().PlaySFX("sfx_ring_move");
    isAcceptGesture_ = false;
    (active ? OnActive : OnDeactive).Invoke();
}

void PullObject::ProcessActionComplete() {
    // Opened before the calls run, so that a call which toggles this object again can close it and
    // it stays closed.
    isAcceptGesture_ = true;
    // The layer is filled into a copy, so the level's own call keeps its empty argument and gets
    // the current layer next time.
    tf::EventList finished = isActive_ ? OnActiveActionFinish : OnDeActiveActionFinish;
    for (tf::EventList::Call& call : finished.calls) {
        if (call.argument.empty()) call.argument = tf::NameOf(layer);
    }
    finished.Invoke();
}

tf::Tween PullObject::Slide() {
    return tf::Tweens(this).LocalMove(node(), node().LocalPosition() + moveableVector, moveableDuration);
}

void PullObject::DoMove() {
    Slide().OnComplete([this] { ProcessActionComplete(); });
}

void PullObject::DoDisappear() {
    tf::Skeleton* skeleton = node().GetInChildren<tf::Skeleton>();
    if (!skeleton) return ProcessActionComplete();
    // Runs beside the fade for the same time. Only the fade reports its end, so the finish calls
    // run once.
    Slide();
    const auto fade = [skeleton](float alpha) { skeleton->color.a = alpha; };
    tf::Tweens(this).Value(1.0f, 0.0f, moveableDuration, fade).SetTarget(skeleton).OnComplete([this] {
        node().SetActive(false);
        ProcessActionComplete();
    });
}

void PullObject::InverseTouchDirection() {
    using enum PullTouchType;
    // The pairs share no direction, so what the first flips the second does not flip back. Tap and
    // None stay as they are.
    for (const auto& [one, other] : {std::pair(MoveUp, MoveDown), std::pair(MoveLeft, MoveRight)}) {
        if (touchType == one || touchType == other) touchType = touchType == one ? other : one;
    }
}

void PullWatcher::Fields(tf::FieldList& fields) {
    PullTrigger::Fields(fields);
    fields("watchTarget", watchTarget)("disableTargetIfTargetEnter", disableTargetIfTargetEnter);
    fields("enableTargetIfTargetEnter", enableTargetIfTargetEnter);
}

void PullWatcher::OnTriggerEnter(tf::BoxCollider& other) {
    if (&other.node() != watchTarget.Get()) return;
    if (disableTargetIfTargetEnter) disableTargetIfTargetEnter->SetActive(false);
    if (enableTargetIfTargetEnter) enableTargetIfTargetEnter->SetActive(true);
}

}  // namespace Puzzle::Pull
