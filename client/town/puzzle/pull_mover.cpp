/*
 * Walks a puzzle figure in its current direction and lets the triggers it touches stop it, turn
 * it, drop it or end the game. Named messages and trigger contacts both end up in the same small
 * operations, which set the moving flag, the lock and the direction. The late update reads that
 * state and shifts the node. Operations that take a layer act only when it equals the figure's
 * current layer, so one message can be sent to figures on several layers.
 */
#include "client/town/puzzle/pull_mover.h"

#include "client/shell/media/audio_manager.h"
#include "platform/scene/world.h"

namespace Puzzle::Pull {
namespace {

bool Blocks(PullObjectType type) {
    return type == PullObjectType::RingDoor || type == PullObjectType::RingTrap || type == PullObjectType::WallStop;
}

bool Drops(PullObjectType type) {
    return type == PullObjectType::StairDown || type == PullObjectType::TriggerDrop;
}

}  // namespace

void PullMover::Fields(tf::FieldList& fields) {
    fields("action", action)("type", type)("curLayer", curLayer)("moveDirection", moveDirection);
    fields("rigidbodyType", rigidbodyType)("moveSpeed", moveSpeed)("disableInputOnMoving", disableInputOnMoving);
}

bool PullMover::OnMessage(std::string_view method, const std::string& argument) {
    static constexpr std::pair<std::string_view, void (PullMover::*)(PullObjectLayer)> kOnLayer[] = {
        {"Stand", &PullMover::Stand},
        {"Move", &PullMover::Move},
        {"ForceMove", &PullMover::ForceMove},
        {"TurnHorizontal", &PullMover::TurnHorizontal},
        {"TurnDirection", &PullMover::TurnDirection},
    };
    for (const auto& [name, operation] : kOnLayer) {
        if (name != method) continue;
        // An unknown layer name changes nothing, but the message still counts as handled.
        if (const auto layer = tf::EnumNamed<PullObjectLayer>(argument)) (this->*operation)(*layer);
        return true;
    }
    const std::optional<SkeletonAction> namedAction = tf::EnumNamed<SkeletonAction>(argument);
    if (method == "DoStand") {
        DoStand();
    } else if (method == "DoMove") {
        DoMove();
    } else if (method == "LockMove") {
        LockMove();
    } else if (method == "SetMoving") {
        SetMoving(argument == "true");
    } else if (method == "SetRigidPositionYFreeze") {
        SetRigidPositionYFreeze(argument == "true");
    } else if (method == "SetSkeletonAction" && namedAction) {
        // With an unknown action name the condition fails, and the message is reported as not
        // handled.
        SetSkeletonAction(*namedAction);
    } else {
        return false;
    }
    return true;
}

void PullMover::OnCreate() {
    skeletonAnimation_ = node().GetInChildren<tf::Skeleton>();
    rbody_ = node().GetOrAdd<tf::RigidBody>();
    rbody_->type = rigidbodyType;
    // OnLateUpdate turns each step by the node's rotation, so a body that physics could rotate
    // would drift off its direction.
    rbody_->freezeRotation = true;
    rbody_->Sleep();
}

void PullMover::SetSkeletonAction(SkeletonAction skeletonAction) {
    tf::Skeleton* skeleton = skeletonAnimation_;
    if (!skeleton) return;
    // A turn only mirrors the picture and leaves the running animation as it is.
    if (skeletonAction == SkeletonAction::Turn) return skeleton->SetFlipX(!skeleton->FlipX());
    skeleton->SetAnimation(skeletonAction == SkeletonAction::Move ? "move" : "breath", true);
}

void PullMover::Stand(PullObjectLayer layer) {
    if (layer != curLayer) return;
    SetSkeletonAction(SkeletonAction::Stand);
    SetMoving(false);
}

void PullMover::Move(PullObjectLayer layer) {
    if (isLockMoving_ || layer != curLayer) return;
    SetSkeletonAction(SkeletonAction::Move);
    SetMoving(true);
}

void PullMover::ForceMove(PullObjectLayer layer) {
    if (layer != curLayer) return;
    // The lock must be cleared first, or Move would return without doing anything.
    isLockMoving_ = false;
    Move(layer);
}

void PullMover::TurnHorizontal(PullObjectLayer layer) {
    if (layer == curLayer) SetSkeletonAction(SkeletonAction::Turn);
    // TurnDirection checks the layer itself. With no direction set, only the picture flips.
    TurnDirection(layer);
}

void PullMover::TurnDirection(PullObjectLayer layer) {
    if (layer != curLayer || moveDirection == MoveDirection::None) return;
    // Relies on opposite directions having opposite enum values, so a new direction must keep to
    // that.
    moveDirection = static_cast<MoveDirection>(-static_cast<int>(moveDirection));
}

void PullMover::SetMoving(bool moving) {
    isMoving_ = moving;
    // Input comes back when the figure stops, but PullMain refuses to enable it once the game is
    // over.
    if (disableInputOnMoving && mainEntry_) mainEntry_->SetGameInputEnable(!moving);
}

void PullMover::SetRigidPositionYFreeze(bool freeze) {
    if (rbody_) rbody_->freezeY = freeze;
}

tf::Vec3 PullMover::GetMoveDirectionVector() const {
    switch (moveDirection) {
        case MoveDirection::Left: return {-1.0f, 0.0f, 0.0f};
        case MoveDirection::Right: return {1.0f, 0.0f, 0.0f};
        case MoveDirection::Up: return {0.0f, 1.0f, 0.0f};
        case MoveDirection::Down: return {0.0f, -1.0f, 0.0f};
        case MoveDirection::None: break;
    }
    return {};
}

void PullMover::OnLateUpdate() {
    if (!isMoving_ || (mainEntry_ && mainEntry_->IsGameOver())) return;
    // The direction is in the node's own space. Moving left at speed 2 in a frame of 0.02 seconds
    // gives a step of -0.04 along its x axis.
    const tf::Vec3 step = GetMoveDirectionVector() * (moveSpeed * tf::Time().delta);
    node().SetPosition(node().Position() + node().Rotation() * step);
}

bool PullMover::CheckGameOver(const tf::Node& target) {
    const auto* result = target.Get<CollisionResultObject>();
    if (!result) return false;
    // Played on any contact with a result object of this exact node name, even if that contact
    // does not end the game.
    if (target.name == "groud") AudioManager::Instance().PlaySFX("sfx_ring_drop");
    if (!result->IsGameOver(&node())) return false;
    // The figure is stopped before the result is reported, so its state is settled when GameOver
    // reaches the proxy.
    DoStand();
    if (rbody_) rbody_->Sleep();
    if (mainEntry_) mainEntry_->GameOver(result->IsWin(&node()));
    return true;
}

void PullMover::OnTriggerEnter(tf::BoxCollider& other) {
    // An ending contact comes first, so a trigger on the same node no longer has any effect.
    if (CheckGameOver(other.node())) return;
    const auto* trigger = other.node().Get<PullTrigger>();
    if (!trigger) return;
    if (Blocks(trigger->type)) {
        DoStand();
        LockMove();
    } else if (Drops(trigger->type)) {
        // Frees the vertical position so that the body can fall, until OnTriggerExit freezes it
        // again.
        SetRigidPositionYFreeze(false);
    } else if (trigger->type == PullObjectType::Wall) {
        // A plain wall turns the figure and sends it on, whereas WallStopAndTurn makes it stand
        // and leaves it facing the other way.
        TurnHorizontal(curLayer);
        DoMove();
    } else if (trigger->type == PullObjectType::WallStopAndTurn) {
        DoStand();
        TurnHorizontal(curLayer);
    } else if (trigger->type == PullObjectType::Layer) {
        // From here on the figure obeys messages for the new layer and ignores those for the old
        // one.
        curLayer = trigger->layer;
    }
}

void PullMover::OnTriggerExit(tf::BoxCollider& other) {
    const auto* trigger = other.node().Get<PullTrigger>();
    if (!trigger) return;
    // Leaving the obstacle only lifts the lock, and the figure does not move until it is told to
    // again.
    if (Blocks(trigger->type)) isLockMoving_ = false;
    if (Drops(trigger->type)) SetRigidPositionYFreeze(true);
}

}  // namespace Puzzle::Pull
