/*
 * Shows one level of the tower as a button whose look follows from its status, difficulty and
 * gift. SetLevelEntryInfo stores new values and Refresh derives everything visible from them, so a
 * change to a field shows only after another Refresh. The same values decide which sprite carries
 * the tint.
 */
#include "client/town/tower/level_entry.h"

#include "platform/physics/bodies.h"

namespace InfinityLevel {
namespace {

tf::Node* ChildOf(tf::Node* parent, const std::string& name) {
    return parent ? parent->Find(name) : nullptr;
}

void Show(tf::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void LevelEntry::Fields(tf::FieldList& fields) {
    ObjectClickable::Fields(fields);
    fields("lockedNode", lockedNode_)("playNode", playNode_)("clearNode", clearNode_)("levelIdText", levelIdText_);
    fields("LevelIdSlot", LevelIdSlot)("LevelIdRoot", LevelIdRoot);
}

void LevelEntry::OnCreate() {
    // Nodes that the level assigned win; the lookup by name fills only the gaps.
    if (!lockedNode_) lockedNode_ = node().Find("locked");
    if (!playNode_) playNode_ = node().Find("play");
    if (!clearNode_) clearNode_ = node().Find("clear");
    if (const tf::Node* label = node().Find("id"); label && !levelIdText_) levelIdText_ = label->Get<tf::TextMesh>();
    if (levelIdText_ && LevelIdRoot) levelIdText_->node().SetParent(LevelIdRoot, true);
    Refresh();
}

tf::Node* LevelEntry::GiftTransform() const {
    return ChildOf(lockedNode_, "gift");
}

tf::Vec2 LevelEntry::Size() const {
    const tf::BoxCollider* collider = node().Get<tf::BoxCollider>();
    return collider ? collider->Bounds().Size() : tf::Vec2(0.0f);
}

void LevelEntry::SetLevelEntryInfo(const LevelEntryInfo& info) {
    levelId_ = info.levelId;
    // The number is the enum's position: 0 is Locked and 3 is InValid, which matches none of the
    // three states and so hides them all, along with the number.
    status_ = static_cast<LevelEntryStatus>(info.statusIntValue);
    levelDifficulty_ = static_cast<LevelDifficulty>(info.levelDifficultyIntValue);
    hasGift_ = info.hasGift;
    Refresh();
}

void LevelEntry::ShowState(tf::Node* state, LevelEntryStatus status, const std::string& look) const {
    // For a hard level in play, "play" is shown, the "play" inside it is hidden and "play_hard" is
    // shown. A difficulty that is neither Normal nor Hard shows no look at all.
    Show(state, status_ == status);
    Show(ChildOf(state, look), levelDifficulty_ == LevelDifficulty::Normal);
    Show(ChildOf(state, look + "_hard"), levelDifficulty_ == LevelDifficulty::Hard);
}

void LevelEntry::Refresh() {
    ShowState(lockedNode_, LevelEntryStatus::Locked, "locked");
    ShowState(playNode_, LevelEntryStatus::Playing, "play");
    ShowState(clearNode_, LevelEntryStatus::Clear, "cup");
    // The gift is drawn only on a locked level, but hasGift_ keeps the button enabled in other
    // states too.
    Show(GiftTransform(), hasGift_ && status_ == LevelEntryStatus::Locked);
    if (levelIdText_) {
        levelIdText_->node().SetActive(status_ != LevelEntryStatus::InValid);
        if (LevelIdSlot) levelIdText_->node().SetPosition(LevelIdSlot->Position());
        levelIdText_->text = std::to_string(levelId_);
    }
    if (IsEnable()) {
        SetActive(true);
    } else {
        RemoveClickListener();
    }
}

// The level in play tints its button, even when it has a gift. Otherwise a gift is tinted, and
// without one there is no sprite: SetColor then does nothing and GetColor returns a default
// colour.
tf::SpriteRenderer* LevelEntry::TintedSprite() const {
    const tf::Node* tinted = hasGift_ ? GiftTransform() : nullptr;
    if (status_ == LevelEntryStatus::Playing) {
        tinted = ChildOf(playNode_, levelDifficulty_ == LevelDifficulty::Hard ? "play_hard" : "play");
    }
    return tinted ? tinted->Get<tf::SpriteRenderer>() : nullptr;
}

void LevelEntry::SetColor(tf::Color color) {
    if (tf::SpriteRenderer* sprite = TintedSprite()) sprite->color = color;
}

tf::Color LevelEntry::GetColor() const {
    const tf::SpriteRenderer* sprite = TintedSprite();
    return sprite ? sprite->color : tf::Color();
}

}  // namespace InfinityLevel
