/*
 * Raises the totem's level by lighting its next sign, and plays a change of shape when the new
 * level needs one. An animated upgrade runs as a chain of completions: the sign lights up, then
 * the level rises at once or after the shape's own animation, and the caller's action comes last.
 * Level decides which signs count as lit and which shape is shown, so it must change before the
 * level animation is played. Bone followers run each frame only during a change of shape, and are
 * otherwise moved once on demand.
 */
#include "client/town/map/totem.h"

#include "client/shell/media/audio_manager.h"
#include "client/town/map/scene_reference.h"
#include "client/town/map/town_assets.h"
#include "platform/host/input.h"
#include "platform/render/camera.h"
#include "platform/render/text/text_mesh.h"

namespace {

constexpr const char* kSignLighting = "jh";
constexpr const char* kSignLit = "breath";
constexpr const char* kSignDark = "unlock";

constexpr int kSecondShapeLevel = 3;
constexpr int kThirdShapeLevel = 8;
constexpr int kLastShapedLevel = 13;

void SetChildActive(tf::Node& parent, const std::string& name, bool active) {
    if (tf::Node* child = parent.Find(name)) child->SetActive(active);
}

tf::Tween DestroyAfter(tf::Node* effect, float seconds) {
    // The tween is returned so that a caller can still adjust it, as the smoke and the blast do
    // with Unscaled().
    return tf::Tweens(effect).After(seconds, [effect] { effect->Destroy(); });
}

tf::Node* SlotOf(tf::Skeleton& sign) {
    tf::Node* slot = sign.node().Find("slot");
    return slot ? slot : &sign.node();
}

void SetTipAlpha(const tf::Node& tip, float alpha) {
    for (tf::TextMesh* text : tip.GetAllInChildren<tf::TextMesh>()) text->color.a = alpha;
    for (tf::SpriteRenderer* background : tip.GetAllInChildren<tf::SpriteRenderer>()) background->color.a = alpha;
}

}  // namespace

// Levels 0 to 2 give 1, levels 3 to 7 give 2 and levels 8 to 13 give 3. A level above 13 falls
// back to 1.
int Totem::GetMeshLevelLayer(int buildingLevel) {
    if (buildingLevel < kSecondShapeLevel || buildingLevel > kLastShapedLevel) return 1;
    return buildingLevel < kThirdShapeLevel ? 2 : 3;
}

// A sign's index equals the level just before it is lit, so sign 2, which brings level 3, still
// has layer 1. Index 13 gives 1, although level 13 itself gives 3.
int Totem::GetSignLevelLayer(int signIndex) {
    return signIndex < kLastShapedLevel ? GetMeshLevelLayer(signIndex) : 1;
}

void Totem::Fields(tf::FieldList& fields) {
    Building::Fields(fields);
    fields("signs", signs)("colllectableSlot", colllectableSlot);
}

void Totem::Init() {
    // A missing sign is reported when the level is first shown, where a script hears of it.
    for (tf::Skeleton* sign : signs) followers_.emplace_back(sign ? sign->node().Get<tf::BoneFollower>() : nullptr);
    Building::Init();
    Level = 0;
    SetBoneFollowerEnable(false);
}

// Disabling stops every sign that is set, but enabling wakes only the lit ones and one that is
// lighting up. At level 2 that means signs 0 and 1, and the dark ones stay off.
void Totem::SetAnimationEnable(bool enable) {
    Building::SetAnimationEnable(enable);
    for (int i = 0; i < GetMaxLevel(); ++i) {
        tf::Skeleton* sign = signs[i];
        if (!sign) continue;
        // A sign that went out of view while lighting up must go on, or its upgrade would never complete.
        if (!enable || IsSignUnlocked(i) || sign->CurrentAnimation() == kSignLighting) sign->SetEnabled(enable);
    }
    UpdateBoneFollowerOnce();
}

void Totem::SetBoneFollowerEnable(bool enable) {
    for (tf::BoneFollower* follower : followers_) {
        if (follower) follower->SetEnabled(enable);
    }
}

void Totem::UpdateBoneFollowerOnce() {
    for (tf::BoneFollower* follower : followers_) {
        if (follower) follower->Follow();
    }
}

tf::Skeleton& Totem::Sign(int signIndex) const {
    return SceneReference<tf::Skeleton>(signs[signIndex], *this, "sign " + std::to_string(signIndex));
}

std::vector<tf::Skeleton*> Totem::Signs() const {
    std::vector<tf::Skeleton*> all;
    for (int i = 0; i < GetMaxLevel(); ++i) all.push_back(&Sign(i));
    return all;
}

void Totem::PlayLevelAnimation(bool /*loop*/, bool setupPose) {
    // All signs are resolved before anything plays, so that a missing one throws without leaving
    // the totem half changed.
    const std::vector<tf::Skeleton*> all = Signs();
    SafeSetAnimation(LevelAnimation(GetMeshLevelLayer(Level)), false, setupPose);
    UpdateBoneFollowerOnce();
    for (int i = 0; i < GetMaxLevel(); ++i) {
        tf::Skeleton& sign = *all[i];
        if (IsSignUnlocked(i)) {
            // A sign that already breathes is skipped, because going on would add a second looping
            // glow to its slot.
            if (sign.CurrentAnimation() == kSignLit) continue;
            sign.SetAnimation(kSignLit, true);
            PlaySignBreathFX(sign, GetSignLevelLayer(i), 0.0f);
        } else if (sign.CurrentAnimation() != kSignDark) {
            sign.SetAnimation(kSignDark, false);
            // Applies the dark pose now, as the sign is switched off right after.
            sign.Advance(0.0f);
            sign.SetEnabled(false);
        }
    }
}

void Totem::Upgrade(bool playUpgradeAnimation, const Action& upgradeComplete) {
    Signs();  // a sign that the scene left out stops the upgrade before the level changes
    if (IsMaxLevel()) return tf::CallCopy(upgradeComplete);
    if (!playUpgradeAnimation) {
        UpgradeLevel();
        PlayLevelAnimation(false, true);
        return tf::CallCopy(upgradeComplete);
    }
    // Taken while Level is still the old one, as the change of shape starts from the old shape.
    // Going from level 2 to 3 gives layer 1, and from 7 to 8 gives layer 2.
    const int layer = GetMeshLevelLayer(Level);
    const bool changesShape = NextLevel() == kSecondShapeLevel || NextLevel() == kThirdShapeLevel;
    PlayTargetLevelSignActiveAnimation(NextLevel(), [this, layer, changesShape, upgradeComplete] {
        if (changesShape) return Transform(layer, upgradeComplete);
        // The new sign already has its lit animation queued and its glow started, so the level
        // animation need not be played again.
        UpgradeLevel();
        tf::CallCopy(upgradeComplete);
    });
}

void Totem::Transform(int layer, const Action& upgradeComplete) {
    constexpr float kSmallShapeSmokeY = -0.75f;
    if (!SafeSetAnimation(LevelUpAnimation(layer), false, false)) return tf::CallCopy(upgradeComplete);
    // The signs must keep up with the moving bones while the shape changes, which a single update
    // could not do.
    SetBoneFollowerEnable(true);
    AudioManager::Instance().PlaySFX("sfx_relic_trans");
    PlayTotemUpgradeFx({0.0f, layer == 1 ? kSmallShapeSmokeY : 0.0f, 0.0f});
    AfterAnimation([this, upgradeComplete] {
        SetBoneFollowerEnable(false);
        // Raised before PlayLevelAnimation, which picks the shape and the lit signs from Level.
        UpgradeLevel();
        PlayLevelAnimation(false, false);
        tf::CallCopy(upgradeComplete);
    });
}

void Totem::PlayTargetLevelSignActiveAnimation(int targetLevel, Action onComplete) {
    constexpr float kPromoteSeconds = 1.5f;
    constexpr float kGlowDelay = 0.4f;
    if (targetLevel < 1 || targetLevel > GetMaxLevel()) return;
    // Levels count from 1 and signs from 0, so level 3 lights sign 2.
    const int index = targetLevel - 1;
    tf::Skeleton& sign = Sign(index);
    // PlayLevelAnimation switched this sign off when it made it dark.
    sign.SetEnabled(true);
    sign.SetAnimation(kSignLighting, false);
    sign.QueueAnimation(kSignLit, true);
    PlaySignPromoteFX(sign, GetSignLevelLayer(index), kPromoteSeconds);
    PlaySignBreathFX(sign, GetSignLevelLayer(index), kGlowDelay);
    sign.OnNextCompletion(this, kSignLighting, std::move(onComplete));
}

void Totem::PlaySignPromoteFX(tf::Skeleton& sign, int signLevelLayer, float duration) {
    tf::Node* effect = InstantiateByName("fx_totem_gem_promote", SlotOf(sign));
    if (!effect) return;
    SetChildActive(*effect, "level_" + std::to_string(signLevelLayer), true);
    AudioManager::Instance().PlaySFX("sfx_relic_up");
    DestroyAfter(effect, duration);
}

void Totem::PlaySignBreathFX(tf::Skeleton& sign, int signLevelLayer, float delay) {
    const auto glow = [&sign, signLevelLayer] {
        InstantiateByName("fx_totem_gem_loop_" + std::to_string(signLevelLayer), SlotOf(sign));
    };
    // Signs that are shown as lit pass 0 and glow at once, while a sign being lit waits for part
    // of its animation.
    if (delay <= 0.0f) return glow();
    tf::Tweens(&sign).After(delay, glow).Unscaled();
}

void Totem::PlayTotemUpgradeFx(tf::Vec3 position) {
    constexpr float kSmokeSeconds = 2.0f;
    tf::Node* smoke = InstantiateByName("fx_totem_smoke", &node());
    if (!smoke) return;
    smoke->SetLocalPosition(position);
    DestroyAfter(smoke, kSmokeSeconds).Unscaled();
}

void Totem::PlayTotemCollectFx(float boomDelay) {
    constexpr float kGlowSeconds = 1.0f;
    tf::Node* blast = InstantiateByName("fx_totem_collect_blast", &node());
    if (!blast) return;
    const auto boom = [blast] {
        SetChildActive(*blast, "blast_glow", true);
        SetChildActive(*blast, "circle", false);
    };
    tf::Tweens(blast).After(boomDelay, boom).Unscaled();
    // With a boomDelay of 0.5 the glow replaces the circle after 0.5 seconds, and the blast is
    // destroyed after 1.5.
    DestroyAfter(blast, boomDelay + kGlowSeconds).Unscaled();
}

void Totem::ShowTip(const tf::Camera* mainTownCamera, const std::string& text) {
    constexpr float kSeconds = 2.0f;
    constexpr float kRise = 2.0f;
    if (!mainTownCamera || (tip_ && tip_->IsActive())) return;
    // The node is made once and then reused, and being active is what marks a tip as still
    // showing.
    if (!tip_) tip_ = InstantiateByName("building_tip", node().Parent() ? node().Parent()->Parent() : nullptr);
    tf::Node* tip = tip_;
    if (!tip) return;

    // The distance along z from camera to totem puts the tip at the totem's depth: a camera at -10
    // and a totem at 0 give 10.
    const float depth = node().Position().z - mainTownCamera->node().Position().z;
    tip->SetPosition(mainTownCamera->ScreenToWorldPoint({tf::Input::MousePosition(), depth}));
    tip->SetActive(true);
    for (tf::TextMesh* label : tip->GetAllInChildren<tf::TextMesh>()) label->text = text;

    const tf::Tweens tweens(tip);
    tweens.Value(1.0f, 0.0f, kSeconds, [tip](float alpha) { SetTipAlpha(*tip, alpha); }).SetEase(tf::Ease::InQuad);
    // Hiding the node when the rise ends lets the next call show a tip again.
    tweens.MoveY(tip, kRise, kSeconds).Relative().OnComplete([tip] { tip->SetActive(false); });
}
