// The small things that scripts place on the town map: pictures, placeholders and clouds of gas.
#pragma once

#include <cstdint>
#include <string>

#include "client/town/map/object_clickable.h"
#include "platform/physics/bodies.h"

namespace tf {
class Camera;
}

enum class MapItemType : int32_t { normal, light, obstacle, collectable, box, dummy, gas, skeleton };

class MapItemBase : public ObjectClickable {
public:
    int MapItemId = -1;
    MapItemType ItemType = MapItemType::normal;

    // Null until the item has a picture.
    tf::BoxCollider* HitBox() const { return boxCollider2D_; }
    float Height() const { return boxCollider2D_ ? boxCollider2D_->Size().y : 1.0f; }
    tf::Vec3 GetItemPosition() const { return node().Position(); }
    tf::Vec3 GetBoxTopCenterPosition() const;
    bool IsInteractWithPoint(tf::Vec2 point, const tf::Camera* townCam) const;

    void SetClickable(bool active);
    void SetPosition(tf::Vec3 position) { node().SetPosition(position); }
    void SetVisible(bool visible) { node().SetActive(visible); }

    virtual void SetSprite(const std::string& /*spriteName*/, bool /*flipX*/) {}
    virtual void LoadRes(const std::string& /*resName*/, bool /*flipX*/) {}
    // Without a name, `complete` is called at once.
    void PlayAnimation(const std::string& animationName, Action complete);

protected:
    void OnCreate() final { OnInit(); }
    virtual void OnInit() {}
    virtual void PlayNamed(const std::string& animationName, Action complete);
    // Fits a hit area to what the node draws, unless the item has one. It starts disabled, whatever was set before.
    void MakeHitArea(tf::Node& picture);

private:
    tf::Handle<tf::BoxCollider> boxCollider2D_;
};

// A sprite, with an animator on the item's node.
class MapItem final : public SpriteTinted<MapItemBase> {
public:
    void LoadRes(const std::string& spriteName, bool flipX) override;

private:
    void OnInit() override { spriteRenderer_ = node().GetInChildren<tf::SpriteRenderer>(); }
    void PlayNamed(const std::string& animationName, Action complete) override;
};

// Only an id, a kind and a position.
class MapDummy final : public MapItemBase {
public:
    bool IsEnable() const override { return HitBox() && HitBox()->Enabled(); }

private:
    void OnInit() override { ItemType = MapItemType::dummy; }
};

// Any animation but "appear" lets the gas run out.
class MapGas final : public MapItemBase {
public:
    tf::Handle<tf::Node> fx_slot;

    void Fields(tf::FieldList& fields) override;

private:
    void OnInit() override;
    void PlayNamed(const std::string& animationName, Action complete) override;

    tf::Handle<tf::Node> effect_;
};
