// The button of one level on the tower.
#pragma once

#include <cstdint>

#include "client/town/map/object_clickable.h"
#include "platform/render/text/text_mesh.h"

namespace InfinityLevel {

struct LevelEntryInfo {
    int levelId = 0;
    int statusIntValue = 0;
    int levelDifficultyIntValue = 0;
    bool hasGift = false;
};

// Its children are "locked" (with "locked", "locked_hard" and "gift"), "play" (with "play" and "play_hard"), "clear"
// (with "cup" and "cup_hard") and "id".
class LevelEntry final : public ObjectClickable {
public:
    enum class LevelEntryStatus : int32_t { Locked, Playing, Clear, InValid };
    enum class LevelDifficulty : int32_t { Normal, Hard, Count };

    // Where the number stands, and the node that it hangs under.
    tf::Handle<tf::Node> LevelIdSlot;
    tf::Handle<tf::Node> LevelIdRoot;

    int LevelId() const { return levelId_; }
    int LevelStatusValue() const { return static_cast<int>(status_); }
    bool HasGift() const { return hasGift_; }
    tf::Node* GiftTransform() const;
    tf::Vec2 Size() const;

    // A level that is neither being played nor has a gift loses its click action.
    void SetLevelEntryInfo(const LevelEntryInfo& info);

    void SetColor(tf::Color color) override;
    tf::Color GetColor() const override;
    bool IsEnable() const override { return status_ == LevelEntryStatus::Playing || hasGift_; }

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void Refresh();
    void ShowState(tf::Node* state, LevelEntryStatus status, const std::string& look) const;
    tf::SpriteRenderer* TintedSprite() const;

    tf::Handle<tf::Node> lockedNode_;
    tf::Handle<tf::Node> playNode_;
    tf::Handle<tf::Node> clearNode_;
    tf::Handle<tf::TextMesh> levelIdText_;
    int levelId_ = 1;
    LevelEntryStatus status_ = LevelEntryStatus::InValid;
    LevelDifficulty levelDifficulty_ = LevelDifficulty::Normal;
    bool hasGift_ = false;
};

}  // namespace InfinityLevel
