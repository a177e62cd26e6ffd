/*
 * Runs a building in the town: its state, clicks, animation, mist and level. OnCreate finds the
 * collider and the skeleton that the other methods use, and many of these do nothing without them.
 * Animations start in SafeSetAnimation, which switches the skeleton off for one without length,
 * and AfterAnimation allows for that when it schedules what follows. An upgrade chains these steps
 * and ends with the caller's callback.
 */
#include "client/town/map/building.h"

#include <stdexcept>

#include "client/shell/log/log.h"
#include "platform/render/camera.h"

void Building::Fields(tf::FieldList& fields) {
    ObjectClickable::Fields(fields);
    fields("id", id)("maxLevel", maxLevel_)("fxSlot", fxSlot)("mistSlot", mistSlot);
    fields("indicatorTopSlot", indicatorTopSlot)("fxUnlockSlot", fxUnlockSlot);
}

void Building::OnCreate() {
    // Without this child the method returns before Init.
    tf::Node* meshNode = node().Find("mesh");
    if (!meshNode) return Log::LogWarning("could not found the mesh node in building: " + node().name);
    boxCollider2D_ = meshNode->Get<tf::BoxCollider>();
    mesh_ = meshNode->Get<tf::Skeleton>();
    if (mesh_) {
        meshNode->Add<CullingObject>().cullingTarget = this;
        // One animation replaces another at once, without blending.
        mesh_->defaultMix = 0.0f;
    }
    Init();
}

void Building::Init() {
    Level = 1;
    SetActive(true);
    SetClickable(false);
    SetAnimationEnable(false);
}

void Building::SetMistTransform(tf::Handle<tf::Node> mist) {
    mistSkels_.clear();
    if (!mist) return;
    mist_ = mist;
    for (tf::Skeleton* skeleton : mist->GetAllInChildren<tf::Skeleton>()) {
        // Only skeletons active at this moment are kept; one that is activated later is not
        // controlled from here.
        if (skeleton->node().IsActiveInWorld()) mistSkels_.emplace_back(skeleton);
    }
    SetMistAnimated(false);
}

void Building::SetMistAnimated(bool animated) {
    for (tf::Skeleton* skeleton : mistSkels_) {
        if (skeleton) skeleton->SetEnabled(animated);
    }
}

void Building::SetFreeze(bool freeze) {
    isFreeze_ = freeze;
    SetAnimationEnable(!freeze);
}

void Building::SetAnimationEnable(bool enable) {
    SetMistAnimated(enable);
    // Enabling is held back for a still pose, which has nothing to advance.
    if (mesh_ && mesh_->Enabled() != enable) mesh_->SetEnabled(enable && !ShowsStillPose());
}

// Needs mesh_ to be set. With no current animation there is no duration, and the answer is false.
bool Building::ShowsStillPose() const {
    constexpr float kNoTime = 1e-6f;
    const std::optional<float> duration = mesh_->CurrentDuration();
    return duration && *duration < kNoTime;
}

void Building::SetClickable(bool clickable) {
    if (boxCollider2D_) boxCollider2D_->SetEnabled(clickable);
}

tf::Vec3 Building::GetPosition() const {
    if (!boxCollider2D_) return node().Position();
    // The centre of the collider gives x and y, while the depth comes from its node.
    return {boxCollider2D_->Bounds().Center(), boxCollider2D_->node().Position().z};
}

bool Building::IsInteractWithPoint(tf::Vec2 point, const tf::Camera* townCam) const {
    return boxCollider2D_ && townCam && boxCollider2D_->IsHitBy(townCam->ScreenPointToRay(point));
}

void Building::SetColor(tf::Color color) {
    if (mesh_) mesh_->color = color;
}

void Building::SetBuidlingState(BuildingState stateId, bool /*instant*/) {
    // Stores the new state and compares the old one in a single step, so setting the same state
    // again has no effect here.
    if (std::exchange(state_, stateId) == stateId) return;
    if (stateId == BuildingState::Unlocked) {
        SetFreeze(false);
        SetInteractable(true);
    } else if (stateId == BuildingState::Locked) {
        SetInteractable(false);
    }
}

bool Building::SafeSetAnimation(const std::string& animationName, bool loop, bool setupPose) {
    if (!mesh_) return false;
    // Clears what the previous animation left behind, which the new one might not overwrite.
    if (setupPose) mesh_->SetToSetupPose();
    try {
        mesh_->SetAnimation(animationName, loop);
    } catch (const std::invalid_argument& error) {
        Log::LogWarning(std::string("building play animation error: ") + error.what());
        return false;
    }
    const bool isStill = ShowsStillPose();
    mesh_->SetEnabled(!isStill);
    // The skeleton was just switched off, so the pose is applied by hand with a step of no time.
    if (isStill) mesh_->Advance(0.0f);
    return true;
}

void Building::AfterAnimation(Action then) {
    // A still pose has its skeleton switched off and would not reach a completion, so the action
    // runs at once.
    if (ShowsStillPose()) return then();
    mesh_->OnNextCompletion(this, {}, std::move(then));
}

void Building::PlayLevelAnimation(bool loop, bool setupPose) {
    SafeSetAnimation(LevelAnimation(Level), loop, setupPose);
}

void Building::UpgradeLevel() {
    if (!IsMaxLevel()) Level = NextLevel();
}

void Building::Upgrade(bool playUpgradeAnimation, const Action& upgradeComplete) {
    if (!mesh_ || IsMaxLevel()) return tf::CallCopy(upgradeComplete);
    // Holds its own copy of the callback, since it may run long after Upgrade has returned.
    const auto finish = [this, playUpgradeAnimation, upgradeComplete] {
        // The level must rise first, because PlayLevelAnimation picks the animation by Level. It
        // loops only at the highest level, and the pose is reset only when no upgrade animation
        // led up to it.
        UpgradeLevel();
        PlayLevelAnimation(IsMaxLevel(), !playUpgradeAnimation);
        tf::CallCopy(upgradeComplete);
    };
    if (!playUpgradeAnimation) return finish();
    if (!SafeSetAnimation(LevelUpAnimation(Level), false, false)) return tf::CallCopy(upgradeComplete);
    AfterAnimation(finish);
}

void Airship::SetBuidlingState(BuildingState stateId, bool instant) {
    Building::SetBuidlingState(stateId, instant);
    // Follows the base call, which unfreezes the building on a change to Unlocked.
    if (stateId == BuildingState::Unlocked) SafeSetAnimation("breath", true, false);
}
