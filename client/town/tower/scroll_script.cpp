/*
 * Makes an endless tower out of a few strips per layer by moving the strip that has left the view
 * to the other end. Each update reads the touch, drags the scroll camera and then checks every
 * layer's camera for a strip to move. The strip lists run from the lowest to the highest, and each
 * move keeps them so. When the foreground's highest strip holds the last level, the scroll camera
 * gets its upper limits and the cloud appears; scrolling down again removes both. A jump to a
 * level moves the strips in one go instead.
 */
#include "client/town/tower/scroll_script.h"

#include <algorithm>

#include "platform/host/input.h"
#include "platform/ui/input/event_system.h"

namespace InfinityLevel {

void InfinityLevelConfig::Fields(tf::FieldList& fields) {
    fields("BackrgoudScrollingWidgets", BackrgoudScrollingWidgets);
    fields("MiddlegroudScrollingWidgets", MiddlegroudScrollingWidgets);
    fields("ForegroudScrollingWidgets", ForegroudScrollingWidgets);
    fields("TopCloud", TopCloud)("TopLimitBounds", TopLimitBounds)("MaxTopLimitBounds", MaxTopLimitBounds);
}

void InfinityLevelConfig::OnStart() {
    // Recycling takes the front as the lowest strip and the back as the highest. Only the
    // background is sorted here; the other two lists must be assigned in that order.
    std::ranges::stable_sort(BackrgoudScrollingWidgets, {}, [](const auto& widget) { return widget->Y(); });
}

InfinityLevelConfig::Widgets& InfinityLevelConfig::WidgetsOf(RenderLayerType layer) {
    if (layer == RenderLayerType::Backgroud) return BackrgoudScrollingWidgets;
    return layer == RenderLayerType::Middlegroud ? MiddlegroudScrollingWidgets : ForegroudScrollingWidgets;
}

void ScrollScript::Fields(tf::FieldList& fields) {
    fields("renderCameras", renderCameras)("scrollCamera", scrollCamera);
}

void ScrollScript::OnCreate() {
    levelConfig_ = node().Get<InfinityLevelConfig>();
    if (!scrollCamera) tf::LogError("miss scroll camera, please assign");
}

void ScrollScript::OnEnable() {
    if (scrollCamera) scrollCamera->OnCameraMoving.Add(this, [this](float) { OnScrolling(); });
}

void ScrollScript::OnDisable() {
    if (scrollCamera) scrollCamera->OnCameraMoving.Remove(this);
}

void ScrollScript::OnDestroy() {
    for (tf::Event<>* event : {&OnScrollReachTopLevel, &OnScrollLeaveTopLevel, &OnScrolling}) event->Clear();
}

void ScrollScript::OnUpdate() {
    if (isSuspend_ || !scrollCamera || !levelConfig_) return;
    ReadTouch();
    for (const RenderCamera* camera : renderCameras) {
        if (camera) Recycle(*camera);
    }
}

void ScrollScript::ReadTouch() {
    if (tf::Input::TouchCount() != 1) return;
    const tf::Touch touch = tf::Input::Touches().front();
    // Comes before the test for the interface, so a finger lifted over a button still ends the
    // drag.
    if (!touch.IsDown()) return scrollCamera->EndDrag();

    const tf::EventSystem* events = tf::EventSystem::Current();
    const bool isOverUi = events && events->IsPointerOverObject(touch.fingerId);
    const float rise = touch.deltaPosition.y;
    if (touch.phase != tf::TouchPhase::Moved || isOverUi || rise == 0.0f) return;
    direction_ = rise > 0.0f ? ScrollDirection::Down : ScrollDirection::Up;
    // The map follows the finger, so the camera goes the other way: a finger that rises 10 pixels
    // sends -10 and scrolls down.
    scrollCamera->OnDrag(-rise);
}

void ScrollScript::Recycle(const RenderCamera& camera) {
    const bool up = direction_ == ScrollDirection::Up;
    const bool isAtCap = camera.layerType == RenderLayerType::Foregroud && isReachTopLevel_ && up;
    const auto& widgets = levelConfig_->WidgetsOf(camera.layerType);
    if (camera.IsReachBottomBound() || isAtCap || widgets.empty() || !camera.ViewCamera()) return;

    const ScrollingWidget& last = up ? *widgets.front() : *widgets.back();
    // A strip ahead of the camera can be out of view as well, so it must also lie behind the
    // camera's centre before it may move.
    const bool isBehind = up ? last.Y() < camera.Y() : last.Y() > camera.Y();
    if (isBehind && !last.IsVisibleInView(*camera.ViewCamera())) ScrollWidget(camera.layerType, direction_);
}

void ScrollScript::ScrollWidget(RenderLayerType layerType, ScrollDirection direction) {
    const bool up = direction == ScrollDirection::Up;
    auto& widgets = levelConfig_->WidgetsOf(layerType);
    // Checked before any strip moves: on the way down the top strip is still at the back, so the
    // cap is lifted just before that strip leaves.
    if (layerType == RenderLayerType::Foregroud && widgets.back()->IsReachTopLevel(maxLevelsOfInifinity_)) {
        if (up && !isReachTopLevel_) ReachForegroudTopLevel(*widgets.back());
        if (!up && isReachTopLevel_) LeaveForegroudTopLevel();
    }

    const int sign = up ? 1 : -1;
    // The moved strip passes the whole set: with three strips, the lowest advances by 3 going up
    // and the highest by -3 going down.
    const int increment = sign * static_cast<int>(widgets.size());
    ScrollingWidget& moved = up ? *widgets.front() : *widgets.back();
    const ScrollingWidget& neighbour = up ? *widgets.back() : *widgets.front();
    if (!moved.CanScroll(increment)) return;

    tf::Vec3 position = moved.node().Position();
    // Placed one height from the strip at the far end: above one at 20 with a height of 10, it
    // goes to 30.
    position.y = neighbour.Y() + static_cast<float>(sign) * neighbour.Height();
    moved.node().SetPosition(position);
    // Keeps the list in order of height. Both references are to the strips themselves and not to
    // places in the list, so they still hold afterwards.
    std::ranges::rotate(widgets, up ? widgets.begin() + 1 : widgets.end() - 1);
    moved.OnScroll(increment);
}

void ScrollScript::SetCapped(bool capped) {
    isReachTopLevel_ = capped;
    // Without a top box the camera has no upper limit, so the tower can go on until the last strip
    // is reached.
    scrollCamera->TopLimitBound = capped ? levelConfig_->TopLimitBounds : nullptr;
    scrollCamera->MaxTopLimitBound = capped ? levelConfig_->MaxTopLimitBounds : nullptr;
    if (levelConfig_->TopCloud) levelConfig_->TopCloud->SetActive(capped);
}

void ScrollScript::ReachForegroudTopLevel(const ScrollingWidget& topWidget) {
    SetCapped(true);
    if (tf::Node* cloud = levelConfig_->TopCloud) {
        cloud->SetPosition(topWidget.GetTowerCloudPosition(maxLevelsOfInifinity_));
    }
    OnScrollReachTopLevel();
}

void ScrollScript::LeaveForegroudTopLevel() {
    SetCapped(false);
    OnScrollLeaveTopLevel();
}

void ScrollScript::SetScrollPositionToLevel(int targetLevelId) {
    if (targetLevelId > maxLevelsOfInifinity_ || !scrollCamera || !levelConfig_) return;
    const auto& strips = levelConfig_->ForegroudScrollingWidgets;
    const Tower* tower = strips.empty() || !strips.front() ? nullptr : strips.front()->GetTower();
    // Levels up to the bottom count need no jump, and a tower without levels would make the
    // divisions below divide by zero.
    if (!tower || tower->LevelsOfTower() == 0 || targetLevelId <= tower->BottomTowerLevelEntryCount) return;

    const int64_t levelsUp = int64_t{targetLevelId} - tower->BottomTowerLevelEntryCount;
    const int slots = tower->LevelsOfTower();
    const ScrollingWidget& lowest = *strips.front();
    const float height = lowest.Height();
    // Counted from the lowest strip's own index, so that a second jump lands right too.
    const int64_t levelsBelowLowest = int64_t{lowest.widgetIndex - 1} * slots;
    const float climb = static_cast<float>(levelsUp - levelsBelowLowest) / static_cast<float>(slots);
    // Strip positions are centres, so half a height is taken off to count from the lower edge.
    // With 10 levels a strip, a height of 10, the first strip at 0 and 23 levels to climb, the
    // camera goes to 10 * (2.3 - 0.5) = 18. Worked out before the loop below, which may move this
    // very strip.
    const float rise = lowest.Y() + height * (climb - 0.5f) - scrollCamera->Y();

    // Rounded up to whole towers: 23 levels at 10 each need tower 3, so one is missing if the
    // highest strip is tower 2. A result of 0 or less moves nothing.
    const int64_t missingTowers = (levelsUp + slots - 1) / slots - strips.back()->widgetIndex;
    for (int64_t step = 0; step < missingTowers; ++step) ScrollWidget(RenderLayerType::Foregroud, ScrollDirection::Up);
    if (rise > 0.0f) {
        direction_ = ScrollDirection::Up;
        scrollCamera->JumpBy(rise);
    }
    // If the foreground already had its strips, the other layers are left to the normal recycling,
    // at one strip per layer camera and update.
    if (missingTowers <= 0) return;
    for (const RenderCamera* camera : renderCameras) {
        if (camera && camera->layerType != RenderLayerType::Foregroud) CatchUp(*camera);
    }
}

void ScrollScript::CatchUp(const RenderCamera& camera) {
    const auto& widgets = levelConfig_->WidgetsOf(camera.layerType);
    const float height = widgets.empty() ? 0.0f : widgets.front()->Height();
    if (height <= 0.0f) return;
    // From the upper edge of the lowest strip to the lower edge of the view. With strips of 10,
    // the lowest at 0 and the view starting at 27, the gap is 22 and three strips move up, those
    // whose upper edges are at 5, 15 and 25.
    const float gap = camera.ViewSizeMinY() - (widgets.front()->Y() + height * 0.5f);
    // The layer cameras have already followed the jump, so a gap below 0 means that the lowest strip is still in view:
    // moving it up would leave the bottom of the view empty.
    const int steps = gap < 0.0f ? 0 : static_cast<int>(gap / height) + 1;
    for (int step = 0; step < steps; ++step) ScrollWidget(camera.layerType, ScrollDirection::Up);
}

}  // namespace InfinityLevel
