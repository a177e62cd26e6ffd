/*
 * Turns the end of a drag into a glide to the nearest page. OnCreate works out the scroll
 * positions in posList_; OnEndDrag picks its target from them and restarts the clock, and OnUpdate
 * moves there until stopMove_ is set. pageTo skips the glide and sets the position at once. Both
 * routes report through SetPageIndex.
 */
#include "client/ui/panels/page_view.h"

#include "platform/scene/world.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll/scroll_view.h"

void PageView::Fields(tf::FieldList& fields) {
    fields("smooting", smooting)("sensitivity", sensitivity);
}

void PageView::OnCreate() {
    rect_ = node().Get<tf::ScrollView>();
    const tf::Handle content = rect_->Content();
    // The content's size and child count are used below, so the layout is arranged first.
    tf::ArrangeTree(content->node());
    const float pageWidth = tf::UiRect::Of(node()).Size().x;
    const float range = content->Size().x - pageWidth;
    posList_ = {0.0f};
    for (int page = 1; page < content->node().ChildCount() - 1; ++page) {
        // With four pages of width 100 the content is 400 wide and the range 300, which gives 0,
        // 1/3, 2/3 and 1.
        posList_.push_back(range > 0.0f ? pageWidth * static_cast<float>(page) / range : 0.0f);
    }
    posList_.push_back(1.0f);
}

void PageView::OnUpdate() {
    if (isDrag_ || stopMove_) return;
    startTime_ += tf::Time().delta;
    const float t = startTime_ * smooting;
    stopMove_ = t >= 1.0f;
    // Each step starts from the current position, not from where the glide began, so steps add up
    // faster than a linear glide; at t = 1 it lands on the target.
    SetPosition(tf::Lerp(Position(), targetHorizontal_, tf::Clamp01(t)));
}

void PageView::pageTo(int index) {
    if (index < 0 || index >= std::ssize(posList_)) return tf::LogWarning("页码不存在");
    stopMove_ = true;
    SetPosition(posList_[index]);
    SetPageIndex(index);
}

void PageView::SetPageIndex(int index) {
    // The new index is stored before the callback runs, so a nested call compares against it, and
    // setting the same page again reports nothing.
    if (std::exchange(currentPageIndex_, index) != index) tf::CallCopy(OnPageChanged, index);
}

void PageView::OnBeginDrag(const tf::PointerEvent&) {
    isDrag_ = true;
    startDragHorizontal_ = Position();
}

void PageView::OnEndDrag(const tf::PointerEvent&) {
    if (posList_.empty()) return;
    // A drag from 0.2 to 0.3 with a sensitivity of 2 gives 0.3 + 0.1 * 2 = 0.5. On a tie below,
    // the lower page wins.
    const float x = tf::Clamp01(Position() + (Position() - startDragHorizontal_) * sensitivity);
    const auto nearest = std::ranges::min_element(posList_, {}, [x](float page) { return std::abs(page - x); });
    targetHorizontal_ = *nearest;
    isDrag_ = false;
    startTime_ = 0.0f;
    stopMove_ = false;
    // Last, so that a script that answers with pageTo ends this glide.
    SetPageIndex(static_cast<int>(nearest - posList_.begin()));
}

float PageView::Position() const {
    return rect_->NormalizedPosition().x;
}

void PageView::SetPosition(float position) {
    rect_->SetNormalizedPosition({position, rect_->NormalizedPosition().y});
}
