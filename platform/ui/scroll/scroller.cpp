/*
 * Scrolls over a counted number of equal steps and tells listeners the position in steps, without
 * moving a node. OnUpdate measures the view, advances either the trip or the axis, and reports.
 * Drags and the wheel only change the axis, so listeners hear of them at the next update, whereas
 * SetTotalCount and ScrollTo report at once.
 */
#include "platform/ui/scroll/scroller.h"

#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"

namespace tf {
namespace {

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void Scroller::Fields(FieldList& fields) {
    fields("horizontal", horizontal)("step", step);
    feel.AddFields(fields);
}

float Scroller::StepsInView() const {
    return std::max(UiRect::Of(node()).Size()[horizontal ? 0 : 1], 0.0f) / Step();
}

void Scroller::SetTotalCount(int count) {
    totalCount_ = count;
    Measure();
    if (axis_.position > axis_.range) axis_.JumpTo(axis_.range);
    Report();
}

void Scroller::ScrollTo(int index, float seconds, Curve curve) {
    Measure();
    // Step 10 of size 100 in a view of 300 has its middle at 1050, so the view starts at 900.
    const float centred = (static_cast<float>(index) + 0.5f) * Step() - axis_.viewLength * 0.5f;
    trip_ =
        Trip{axis_.position, std::clamp(centred, 0.0f, axis_.range), seconds, curve ? std::move(curve) : SmoothStep};
    // With zero seconds this ends the trip at its target right away, before `elapsed / seconds`
    // could divide by zero.
    Travel(0.0f);
    Report();
}

void Scroller::OnBeginDrag(const PointerEvent&) {
    trip_.reset();
    axis_.BeginDrag();
}

void Scroller::OnDrag(const PointerEvent& event) {
    const UiRect& rect = UiRect::Of(node());
    const Vec2 moved = rect.FromScreen(event.position) - rect.FromScreen(event.pressPosition);
    axis_.Drag(horizontal ? -moved.x : moved.y, feel);
}

void Scroller::OnWheel(const PointerEvent& event) {
    trip_.reset();
    axis_.JumpTo(axis_.position - event.wheel * feel.wheelStep);
}

void Scroller::OnUpdate() {
    Measure();
    if (trip_) {
        Travel(Time().unscaledDelta);
    } else {
        axis_.Step(Time().unscaledDelta, feel);
    }
    Report();
}

void Scroller::Measure() {
    axis_.viewLength = StepsInView() * Step();
    axis_.range = std::max(static_cast<float>(totalCount_) * Step() - axis_.viewLength, 0.0f);
}

void Scroller::Travel(float seconds) {
    Trip& trip = *trip_;
    trip.elapsed += seconds;
    const bool underWay = trip.elapsed < trip.seconds;
    axis_.JumpTo(underWay ? Lerp(trip.from, trip.to, trip.curve(trip.elapsed / trip.seconds)) : trip.to);
    // Last, as `trip` refers into the optional that this empties.
    if (!underWay) trip_.reset();
}

void Scroller::Report() {
    // The new value is stored before the event is raised, so a listener that calls back into
    // Report does not set it off again for the same position.
    if (std::exchange(reported_, Position()) != Position()) positionChanged(Position());
}

}  // namespace tf
