/*
 * Builds a tower's level buttons and keeps the drawing order and the listeners in step with the
 * tower's index. That index comes down from the strip that carries the tower, when the strip
 * starts and again each time it scrolls. The place of the top cloud is worked out from the index
 * and the number of level slots.
 */
#include "client/town/tower/tower.h"

namespace InfinityLevel {

void Tower::Fields(tf::FieldList& fields) {
    fields("BottomTowerLevelEntryCount", BottomTowerLevelEntryCount)("TemplateLevelEntry", TemplateLevelEntry);
    fields("skeletonAnimation", skeletonAnimation)("meshRenderer", meshRenderer);
    fields("levelSlots", levelSlots)("cloudSlots", cloudSlots);
}

void Tower::OnCreate() {
    if (!skeletonAnimation) skeletonAnimation = node().GetInChildren<tf::Skeleton>();
}

void Tower::OnStart() {
    MakeLevelEntries();
    if (skeletonAnimation) skeletonAnimation->SetAnimation("breath", true);
}

// Called from both OnStart and SetTowerIndex, because a strip may hand over its index before the
// tower has started; once there are buttons, a further call does nothing. Null slots get no
// button, so levels_ can be shorter than levelSlots.
void Tower::MakeLevelEntries() {
    if (!levels_.empty() || !TemplateLevelEntry) return;
    for (tf::Node* slot : levelSlots) {
        if (!slot) continue;
        tf::Node& button = TemplateLevelEntry->Instantiate(slot);
        button.SetLocalPosition(tf::Vec3(0.0f));
        button.SetLocalEulerAngles(tf::Vec3(0.0f));
        button.SetLocalScale(tf::Vec3(1.0f));
        levels_.emplace_back(button.GetOrAdd<LevelEntry>());
        button.SetActive(true);
    }
}

void Tower::SetTowerIndex(int towerIndex) {
    MakeLevelEntries();
    towerIndex_ = towerIndex;
    if (!meshRenderer && skeletonAnimation) meshRenderer = skeletonAnimation->node().Get<tf::Renderer>();
    if (meshRenderer) meshRenderer->sortingOrder = static_cast<int>(int64_t{TowerSortingOrderBase} + towerIndex);
    // Raised last, so that listeners already read the new index and MaxLevelId.
    OnTowerIndexChange(static_cast<float>(towerIndex));
}

LevelEntry* Tower::GetLevelEntry(int levelId) const {
    for (LevelEntry* entry : levels_) {
        if (entry && entry->LevelId() == levelId) return entry;
    }
    return nullptr;
}

tf::Vec3 Tower::GetCloudSlotPos(int cloudSlotIndex) const {
    const bool exists = cloudSlotIndex >= 0 && cloudSlotIndex < std::ssize(cloudSlots) && cloudSlots[cloudSlotIndex];
    return exists ? cloudSlots[cloudSlotIndex]->Position() : node().Position();
}

void ScrollingWidget::Fields(tf::FieldList& fields) {
    fields("boxCollider2D", boxCollider2D)("widgetType", widgetType)("tower", tower)("widgetIndex", widgetIndex);
}

void ScrollingWidget::OnCreate() {
    if (!boxCollider2D) boxCollider2D = node().Get<tf::BoxCollider>();
}

bool ScrollingWidget::IsVisibleInView(const tf::Camera& viewCamera) const {
    return boxCollider2D && viewCamera.Sees(boxCollider2D->Bounds());
}

tf::Vec3 ScrollingWidget::GetTowerCloudPosition(int maxLevels) const {
    if (!GetTower()) return {};
    const int64_t slots = tower->LevelsOfTower();
    const int64_t firstLevel = tower->MaxLevelId() - slots + 1;
    // With 3 bottom levels, 5 slots and tower index 1, the tower holds levels 4 to 8, so a last
    // level of 6 gives slot 2. A level outside the tower is clamped to its nearest slot. Without
    // slots the index becomes -1, which yields the tower's own position.
    return tower->GetCloudSlotPos(static_cast<int>(std::min(std::max<int64_t>(maxLevels - firstLevel, 0), slots - 1)));
}

void ScrollingWidget::SetTowerIndex(int index) {
    if (GetTower()) tower->SetTowerIndex(index);
}

bool ScrollingWidget::OnScroll(int widgetIndexIncreament) {
    // Indices stay above zero: from 2, a step of -2 is refused and leaves the strip unchanged.
    if (!CanScroll(widgetIndexIncreament)) return false;
    widgetIndex += widgetIndexIncreament;
    SetTowerIndex(widgetIndex);
    return true;
}

}  // namespace InfinityLevel
