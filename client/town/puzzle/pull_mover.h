// A character of a pull puzzle. It walks until a trigger stops, turns or drops it, or a target ends the game.
#pragma once

#include <cstdint>

#include "client/town/puzzle/pull_object.h"
#include "client/town/puzzle/puzzle_game.h"
#include "platform/motion/skeleton/skeleton.h"

namespace Puzzle::Pull {

// Its skeleton has "breath" and "move". Its operations are messages too; those with a layer act only on its own.
class PullMover final : public tf::Component, public tf::ContactHandler {
public:
    // Opposite directions are negatives of each other.
    enum class MoveDirection : int32_t { None = -10, Left = -1, Right = 1, Up = -2, Down = 2 };
    enum class SkeletonAction : int32_t { Stand, Move, Turn };

    SkeletonAction action = SkeletonAction::Stand;  // for the first frame
    PullObjectType type = PullObjectType::Mover;
    PullObjectLayer curLayer = PullObjectLayer::Layer1;
    MoveDirection moveDirection = MoveDirection::None;
    tf::BodyType rigidbodyType = tf::BodyType::Kinematic;
    float moveSpeed = 1.0f;  // world units a second
    bool disableInputOnMoving = false;

    void RegisterGameMain(PuzzleMainEntry& mainEntry) { mainEntry_ = mainEntry; }
    void SetSkeletonAction(SkeletonAction skeletonAction);
    void Stand(PullObjectLayer layer);
    void Move(PullObjectLayer layer);
    // Also when a door or a wall holds it.
    void ForceMove(PullObjectLayer layer);
    void TurnHorizontal(PullObjectLayer layer);
    // Without turning the skeleton.
    void TurnDirection(PullObjectLayer layer);
    void DoStand() { Stand(curLayer); }
    void DoMove() { Move(curLayer); }
    void LockMove() { isLockMoving_ = true; }
    // Leaves the animation alone.
    void SetMoving(bool moving);
    void SetRigidPositionYFreeze(bool freeze);
    bool CheckGameOver(const tf::Node& target);
    tf::Vec3 GetMoveDirectionVector() const;

    void OnCollisionEnter(tf::BoxCollider& other) override { CheckGameOver(other.node()); }
    void OnTriggerEnter(tf::BoxCollider& other) override;
    void OnTriggerExit(tf::BoxCollider& other) override;

    bool OnMessage(std::string_view method, const std::string& argument) override;
    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnStart() override { SetSkeletonAction(action); }
    void OnLateUpdate() override;

    tf::Handle<tf::Skeleton> skeletonAnimation_;
    tf::Handle<PuzzleMainEntry> mainEntry_;
    tf::Handle<tf::RigidBody> rbody_;
    bool isMoving_ = false;
    bool isLockMoving_ = false;
};

constexpr auto NamesOf(PullMover::MoveDirection) {
    using enum PullMover::MoveDirection;
    return std::to_array<tf::EnumName<PullMover::MoveDirection>>(
        {{"None", None}, {"Left", Left}, {"Right", Right}, {"Up", Up}, {"Down", Down}});
}

constexpr auto NamesOf(PullMover::SkeletonAction) {
    using enum PullMover::SkeletonAction;
    return std::to_array<tf::EnumName<PullMover::SkeletonAction>>({{"Stand", Stand}, {"Move", Move}, {"Turn", Turn}});
}

}  // namespace Puzzle::Pull
