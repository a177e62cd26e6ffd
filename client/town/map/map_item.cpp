/*
 * Holds what the map items have in common, and the behaviour of pictures and gas. The hit area is
 * made only once there is a picture, so the methods that use it also work without it.
 * PlayAnimation deals with the empty name and passes the rest to PlayNamed, where a kind decides
 * what plays and when the completion is called.
 */
#include "client/town/map/map_item.h"

#include "client/shell/util/util.h"
#include "client/town/map/town_assets.h"
#include "platform/motion/animator/animator.h"
#include "platform/motion/particles/particle_system.h"
#include "platform/render/camera.h"

// The top middle of the hit area, with the z of the item, since the bounds are flat. Without a hit
// area it is the item's position.
tf::Vec3 MapItemBase::GetBoxTopCenterPosition() const {
    if (!boxCollider2D_) return GetItemPosition();
    const tf::Rect bounds = boxCollider2D_->Bounds();
    return {bounds.Center().x, bounds.Max().y, GetItemPosition().z};
}

bool MapItemBase::IsInteractWithPoint(tf::Vec2 point, const tf::Camera* townCam) const {
    return boxCollider2D_ && townCam && boxCollider2D_->IsHitBy(townCam->ScreenPointToRay(point));
}

// The flag decides whether a click is accepted, and the collider whether the pointer finds the
// item at all, so the two change together.
void MapItemBase::SetClickable(bool active) {
    SetActive(active);
    if (boxCollider2D_) boxCollider2D_->SetEnabled(active);
}

void MapItemBase::PlayAnimation(const std::string& animationName, Action complete) {
    if (animationName.empty()) return tf::CallCopy(std::move(complete));
    PlayNamed(animationName, std::move(complete));
}

void MapItemBase::PlayNamed(const std::string&, Action complete) {
    tf::CallCopy(std::move(complete));
}

void MapItemBase::MakeHitArea(tf::Node& picture) {
    if (boxCollider2D_) return;
    boxCollider2D_ = picture.Add<tf::BoxCollider>();
    boxCollider2D_->offset = tf::Vec2(0.0f);
    boxCollider2D_->SetEnabled(false);
}

void MapItem::LoadRes(const std::string& spriteName, bool flipX) {
    if (!spriteRenderer_) return;
    spriteRenderer_->flipX = flipX;
    WhenSpriteLoaded(this, spriteName, [this](std::shared_ptr<tf::Sprite> sprite) {
        // The sprite is set first, because the hit area is fitted to what the node draws.
        spriteRenderer_->sprite = std::move(sprite);
        MakeHitArea(spriteRenderer_->node());
    });
}

void MapItem::PlayNamed(const std::string& animationName, Action complete) {
    const tf::Handle animator = node().Get<tf::Animator>();
    if (!animator) return tf::CallCopy(std::move(complete));
    Util::PlaySingleAnim(animator, animationName, [animator, animationName, complete] {
        // The animator may be gone by the time the animation ends; the completion is then dropped.
        if (!animator) return;
        // "breath" starts before the completion is called, so an animation that the completion
        // asks for comes after it and is not overridden by it.
        if (animationName == "appear") animator->Play("breath");
        tf::CallCopy(complete);
    });
}

void MapGas::Fields(tf::FieldList& fields) {
    MapItemBase::Fields(fields);
    fields("fx_slot", fx_slot);
}

void MapGas::OnInit() {
    ItemType = MapItemType::gas;
    effect_ = InstantiateByName("fx_badgas", fx_slot ? fx_slot.Get() : &node());
}

void MapGas::PlayNamed(const std::string& animationName, Action complete) {
    constexpr float kGatherSeconds = 4.0f;
    constexpr float kClearSeconds = 5.0f;
    const bool appears = animationName == "appear";
    if (!appears && effect_) {
        for (tf::ParticleSystem* particles : effect_->GetAllInChildren<tf::ParticleSystem>()) {
            // With a rate of zero the effect emits no new gas, and what is already out can fade.
            particles->recipe.rate = 0.0f;
        }
    }
    // The completion follows a fixed time, not the particles: 4 seconds for "appear", 5 for any
    // other name. Nothing here cancels the wait of an earlier request.
    if (complete) tf::Tweens(this).After(appears ? kGatherSeconds : kClearSeconds, std::move(complete));
}
