// A building that grows by lighting one sign a level, and changes its shape at levels 3 and 8.
#pragma once

#include <string>
#include <vector>

#include "client/town/map/building.h"

// Its level starts at 0 and counts the lit signs. A sign is a skeleton with the animations "unlock" (dark), "jh"
// (lighting up) and "breath" (lit), a bone follower, and a child "slot" for effects.
class Totem final : public Building {
public:
    std::vector<tf::Handle<tf::Skeleton>> signs;
    tf::Handle<tf::Node> colllectableSlot;

    // The shape, from 1 to 3, that the totem has at a level, and that a sign's effects belong to.
    static int GetMeshLevelLayer(int buildingLevel);
    static int GetSignLevelLayer(int signIndex);

    int GetMaxLevel() const override { return static_cast<int>(signs.size()); }
    bool IsSignUnlocked(int signIndex) const { return signIndex < Level; }

    void PlayLevelAnimation(bool loop, bool setupPose) override;
    void Upgrade(bool playUpgradeAnimation, const Action& upgradeComplete) override;
    void PlayTotemCollectFx(float boomDelay);
    // A text that rises from the pointer and fades; one at a time.
    void ShowTip(const tf::Camera* mainTownCamera, const std::string& text);

    void Fields(tf::FieldList& fields) override;

private:
    void Init() override;
    void SetAnimationEnable(bool enable) override;

    // Both throw, naming the totem, when the scene left a sign out.
    tf::Skeleton& Sign(int signIndex) const;
    std::vector<tf::Skeleton*> Signs() const;
    void SetBoneFollowerEnable(bool enable);
    void UpdateBoneFollowerOnce();
    void PlayTargetLevelSignActiveAnimation(int targetLevel, Action onComplete);
    void Transform(int layer, const Action& upgradeComplete);
    void PlaySignPromoteFX(tf::Skeleton& sign, int signLevelLayer, float duration);
    void PlaySignBreathFX(tf::Skeleton& sign, int signLevelLayer, float delay);
    void PlayTotemUpgradeFx(tf::Vec3 position);

    std::vector<tf::Handle<tf::BoneFollower>> followers_;
    tf::Handle<tf::Node> tip_;  // active while it shows
};
