/*
 * Scrolls a content rect by moving it within its parent. The content's own place is the truth:
 * ChangeAxes reads it into the axes, lets a drag, the wheel or the frame's step change them, and
 * moves the content by the difference. Moves made elsewhere are therefore picked up, while speed
 * and drag state stay in the axes between calls.
 */
#include "platform/ui/scroll/scroll_view.h"

#include "platform/scene/world.h"

namespace tf {
namespace {

// Which way the content moves when the offset grows.
constexpr Vec2 kContentDirection(-1.0f, 1.0f);
// Less than this is rounding.
constexpr float kSmallestMove = 0.001f;

Vec2 TopLeft(const Rect& area) {
    return {area.x, area.y + area.height};
}

}  // namespace

void ScrollView::Fields(FieldList& fields) {
    fields("content", content)("horizontal", horizontal)("vertical", vertical);
    feel.AddFields(fields);
}

UiRect* ScrollView::Content() const {
    if (content || node().ChildCount() == 0) return content;
    return &UiRect::Of(*node().Child(0));
}

UiRect* ScrollView::Viewport() const {
    Node* parent = content ? content->node().Parent() : nullptr;
    return parent ? &UiRect::Of(*parent) : nullptr;
}

Vec2 ScrollView::Offset(const UiRect& viewport) const {
    // Both corners are in the viewport's space. Content whose top is 150 above the viewport's top
    // has a y offset of 150; content 50 to the left has an x offset of 50.
    return (TopLeft(content->AreaInParent()) - TopLeft(viewport.Area())) * kContentDirection;
}

Vec2 ScrollView::Range(const UiRect& viewport) const {
    // Content smaller than the viewport gets a range of 0, so it rests at the top left.
    return glm::max(content->AreaInParent().Size() - viewport.Size(), Vec2(0.0f));
}

template <class Change>
void ScrollView::ChangeAxes(Change change) {
    const UiRect* viewport = Viewport();
    if (!viewport) return;
    const Vec2 before = Offset(*viewport);
    const Vec2 range = Range(*viewport);
    Vec2 after = before;
    for (int i = 0; i < 2; ++i) {
        // A locked axis keeps `before` in `after`, so the content does not move along it.
        if (!(i == 0 ? horizontal : vertical)) continue;
        ScrollAxis& axis = axes_[i];
        axis.position = before[i];
        axis.range = range[i];
        axis.viewLength = viewport->Size()[i];
        change(axis, i);
        after[i] = axis.position;
    }
    // OnLateUpdate comes through here each time, so a view at rest neither touches its content nor
    // raises `scrolled`.
    if (glm::distance(before, after) < kSmallestMove) return;
    content->SetAnchoredPosition(content->AnchoredPosition() + (after - before) * kContentDirection);
    scrolled();
}

Vec2 ScrollView::NormalizedPosition() const {
    const UiRect* viewport = Viewport();
    if (!viewport) return Vec2(0.0f);
    const Vec2 offset = Offset(*viewport);
    const Vec2 range = Range(*viewport);
    return {range.x > 0.0f ? offset.x / range.x : 0.0f, range.y > 0.0f ? offset.y / range.y : 0.0f};
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    // StopAt does not clamp: a value outside 0 to 1 puts the view beyond its end, and the next
    // Step brings it back.
    ChangeAxes([&](ScrollAxis& axis, int i) { axis.StopAt(position[i] * axis.range); });
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    grabbedAt_ = event.pressPosition;
    ChangeAxes([](ScrollAxis& axis, int) { axis.BeginDrag(); });
}

void ScrollView::OnDrag(const PointerEvent& event) {
    ChangeAxes([&](ScrollAxis& axis, int i) {
        const UiRect& viewport = *Viewport();
        // Both points are converted anew on each call, so a viewport that moves during the drag
        // shifts them alike and the distance holds.
        const Vec2 moved = viewport.FromScreen(event.position) - viewport.FromScreen(grabbedAt_);
        axis.Drag((moved * kContentDirection)[i], feel);
    });
}

void ScrollView::OnEndDrag(const PointerEvent&) {
    // Not through ChangeAxes, which does nothing without a viewport and skips locked axes: a drag
    // must end in those cases too.
    for (ScrollAxis& axis : axes_) axis.EndDrag();
}

void ScrollView::OnWheel(const PointerEvent& event) {
    ChangeAxes([&](ScrollAxis& axis, int i) {
        // One axis takes the wheel: the vertical one if enabled, or else the horizontal one.
        if (i == (vertical ? 1 : 0)) axis.JumpTo(axis.position - event.wheel * feel.wheelStep);
    });
}

void ScrollView::OnLateUpdate() {
    ChangeAxes([&](ScrollAxis& axis, int) { axis.Step(Time().unscaledDelta, feel); });
}

}  // namespace tf
