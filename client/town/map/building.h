// A town building that the player restores level by level, and the airship.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/town/map/culling_object.h"
#include "client/town/map/object_clickable.h"
#include "platform/motion/skeleton/skeleton.h"
#include "platform/physics/bodies.h"

namespace tf {
class Camera;
}

// Its child "mesh" carries a collider and a skeleton with the animations "level_<n>" and "levelup_<n>".
class Building : public ObjectClickable, public ICullingObject {
public:
    enum class BuildingState : int32_t { None, Locked, Unlocked };

    int id = 0;
    int Level = 1;
    // Anchors for the scripts' effects.
    tf::Handle<tf::Node> fxSlot;
    tf::Handle<tf::Node> mistSlot;
    tf::Handle<tf::Node> indicatorTopSlot;
    tf::Handle<tf::Node> fxUnlockSlot;

    virtual int GetMaxLevel() const { return maxLevel_; }
    bool IsMaxLevel() const { return Level >= GetMaxLevel(); }
    int NextLevel() const { return IsMaxLevel() ? GetMaxLevel() : Level + 1; }
    tf::Skeleton* MeshSkeleton() const { return mesh_; }

    // The skeletons under the mist stop and go with the building's own.
    tf::Node* MistTransform() const { return mist_; }
    void SetMistTransform(tf::Handle<tf::Node> mist);
    // Coming back into view thaws a building, also one that a script has frozen.
    bool Freeze() const { return isFreeze_; }
    void SetFreeze(bool freeze);
    void OnCulling(bool isCulling) override { SetFreeze(isCulling); }
    bool Clickable() const { return boxCollider2D_ && boxCollider2D_->Enabled(); }
    void SetClickable(bool clickable);

    // The centre and size of the collider.
    tf::Vec3 GetPosition() const;
    tf::Vec2 GetBuildingSize() const { return boxCollider2D_ ? boxCollider2D_->Bounds().Size() : tf::Vec2(0.0f); }
    bool IsInteractWithPoint(tf::Vec2 point, const tf::Camera* townCam) const;

    virtual void SetBuidlingState(BuildingState stateId, bool instant);
    virtual void PlayLevelAnimation(bool loop, bool setupPose);
    // Completes at once, with the level unchanged, at the top level or when the animation is missing.
    virtual void Upgrade(bool playUpgradeAnimation, const Action& upgradeComplete);

    void SetColor(tf::Color color) override;
    tf::Color GetColor() const override { return mesh_ ? mesh_->color : tf::Color(); }
    bool IsEnable() const override { return mesh_ != nullptr; }

    void Fields(tf::FieldList& fields) override;

protected:
    static std::string LevelAnimation(int level) { return "level_" + std::to_string(level); }
    static std::string LevelUpAnimation(int level) { return "levelup_" + std::to_string(level); }

    virtual void Init();
    virtual void SetAnimationEnable(bool enable);
    void UpgradeLevel();
    // Warns and answers false for an unknown animation. A still pose leaves the skeleton disabled.
    bool SafeSetAnimation(const std::string& animationName, bool loop, bool setupPose);
    // At the end of the animation that was just set; at once for a still pose.
    void AfterAnimation(Action then);

private:
    void OnCreate() override;
    bool ShowsStillPose() const;
    void SetMistAnimated(bool animated);

    tf::Handle<tf::BoxCollider> boxCollider2D_;
    tf::Handle<tf::Skeleton> mesh_;
    BuildingState state_ = BuildingState::None;
    int maxLevel_ = 4;
    tf::Handle<tf::Node> mist_;
    std::vector<tf::Handle<tf::Skeleton>> mistSkels_;
    bool isFreeze_ = true;
};

// Has one level, and plays "breath" once it is unlocked.
class Airship final : public Building {
public:
    int GetMaxLevel() const override { return 1; }
    void SetBuidlingState(BuildingState stateId, bool instant) override;
    void SimulateClick() { tf::SendPointerEvent(&node(), &tf::ClickHandler::OnPointerClick, {}); }
};
