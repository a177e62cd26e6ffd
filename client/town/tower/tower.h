// The strips that the endless column is made of, and the tower with level buttons that a foreground strip carries.
#pragma once

#include <cstdint>
#include <vector>

#include "client/town/tower/level_entry.h"
#include "platform/motion/skeleton/skeleton.h"
#include "platform/physics/bodies.h"
#include "platform/render/camera.h"

namespace InfinityLevel {

class Tower final : public tf::Component {
public:
    static constexpr int TowerSortingOrderBase = 5;

    // Levels below the first tower.
    int BottomTowerLevelEntryCount = 3;
    tf::Handle<tf::Node> TemplateLevelEntry;
    tf::Handle<tf::Skeleton> skeletonAnimation;  // by default the first under the node
    tf::Handle<tf::Renderer> meshRenderer;       // by default that skeleton's
    std::vector<tf::Handle<tf::Node>> levelSlots;
    // Where the top cloud stands when the level of the same slot is the last.
    std::vector<tf::Handle<tf::Node>> cloudSlots;
    // The buttons exist by the time it is first raised.
    tf::Event<float> OnTowerIndexChange;

    int LevelsOfTower() const { return static_cast<int>(levelSlots.size()); }
    int64_t MaxLevelId() const { return BottomTowerLevelEntryCount + int64_t{LevelsOfTower()} * towerIndex_; }
    // From 1, at the bottom of the column.
    int TowerIndex() const { return towerIndex_; }
    void SetTowerIndex(int towerIndex);

    const std::vector<tf::Handle<LevelEntry>>& LevelEntries() const { return levels_; }
    LevelEntry* GetLevelEntry(int levelId) const;
    // The tower's own position for an index out of range, or a slot that the scene left out.
    tf::Vec3 GetCloudSlotPos(int cloudSlotIndex) const;

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void MakeLevelEntries();

    std::vector<tf::Handle<LevelEntry>> levels_;
    int towerIndex_ = 0;
};

enum class WidgetType : int32_t { Backgroud, Cloud, Tower };

constexpr auto NamesOf(WidgetType) {
    return std::to_array<tf::EnumName<WidgetType>>(
        {{"Backgroud", WidgetType::Backgroud}, {"Cloud", WidgetType::Cloud}, {"Tower", WidgetType::Tower}});
}

// A strip, as large as its collider.
class ScrollingWidget final : public tf::Component {
public:
    tf::Handle<tf::BoxCollider> boxCollider2D;  // by default the node's
    WidgetType widgetType = WidgetType::Tower;
    tf::Handle<Tower> tower;
    // From 1, at the bottom of its layer's column.
    int widgetIndex = -1;

    float Y() const { return node().Position().y; }
    float Height() const { return boxCollider2D ? boxCollider2D->Bounds().height : 0.0f; }
    bool IsVisibleInView(const tf::Camera& viewCamera) const;

    // Null for a strip of another type.
    Tower* GetTower() const { return widgetType == WidgetType::Tower ? tower.Get() : nullptr; }
    bool IsReachTopLevel(int maxLevels) const { return GetTower() && tower->MaxLevelId() >= maxLevels; }
    tf::Vec3 GetTowerCloudPosition(int maxLevels) const;

    void SetTowerIndex(int index);
    bool CanScroll(int widgetIndexIncreament) const { return widgetIndex + widgetIndexIncreament > 0; }
    bool OnScroll(int widgetIndexIncreament);

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnStart() override { SetTowerIndex(widgetIndex); }
};

}  // namespace InfinityLevel
