// The root of the tower map. A strip that leaves the view at one end is renumbered and put back at the other.
#pragma once

#include <cstdint>
#include <vector>

#include "client/town/tower/render_camera.h"
#include "client/town/tower/tower.h"

namespace InfinityLevel {

enum class ScrollDirection : int32_t { None, Up, Down };

class InfinityLevelConfig final : public tf::Component {
public:
    // From the lowest to the highest, and equally high.
    using Widgets = std::vector<tf::Handle<ScrollingWidget>>;

    Widgets BackrgoudScrollingWidgets;
    Widgets MiddlegroudScrollingWidgets;
    Widgets ForegroudScrollingWidgets;
    tf::Handle<tf::Node> TopCloud;
    // The scroll camera's upper limits while the column is capped.
    tf::Handle<tf::BoxCollider> TopLimitBounds;
    tf::Handle<tf::BoxCollider> MaxTopLimitBounds;

    Widgets& WidgetsOf(RenderLayerType layer);

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;
};

// It starts suspended.
class ScrollScript final : public tf::Component {
public:
    std::vector<tf::Handle<RenderCamera>> renderCameras;
    tf::Handle<RenderCamera> scrollCamera;
    // When the column is capped at the last level, and when the cap is taken away.
    tf::Event<> OnScrollReachTopLevel;
    tf::Event<> OnScrollLeaveTopLevel;
    tf::Event<> OnScrolling;

    tf::Camera* ScrollCamera() const { return scrollCamera ? scrollCamera->ViewCamera() : nullptr; }
    void InitLevelData(int maxLevelsOfInifinity) { maxLevelsOfInifinity_ = maxLevelsOfInifinity; }
    // Only ever moves up.
    void SetScrollPositionToLevel(int targetLevelId);
    void StartScrolling() { isSuspend_ = false; }
    // The cameras still glide and spring back.
    void StopScrolling() { isSuspend_ = true; }

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void ReadTouch();
    void Recycle(const RenderCamera& camera);
    void CatchUp(const RenderCamera& camera);
    void ScrollWidget(RenderLayerType layerType, ScrollDirection direction);
    void ReachForegroudTopLevel(const ScrollingWidget& topWidget);
    void LeaveForegroudTopLevel();
    void SetCapped(bool capped);

    tf::Handle<InfinityLevelConfig> levelConfig_;
    ScrollDirection direction_ = ScrollDirection::Up;
    int maxLevelsOfInifinity_ = 0;
    bool isReachTopLevel_ = false;
    bool isSuspend_ = true;
};

}  // namespace InfinityLevel
