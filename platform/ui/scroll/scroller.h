// Scrolls through a number of equal steps that need not exist as nodes; a recycling view shows them.
#pragma once

#include <functional>
#include <optional>

#include "platform/base/event.h"
#include "platform/ui/input/pointer_event.h"
#include "platform/ui/scroll/scroll_axis.h"

namespace tf {

class Scroller final : public Component, public DragHandler, public WheelHandler {
public:
    // Maps progress from 0 to 1 onto the share of the way.
    using Curve = std::function<float(float)>;

    bool horizontal = false;  // steps run rightwards, or else downwards
    float step = 100.0f;      // canvas units from one cell or row to the next
    ScrollFeel feel;
    Event<float> positionChanged;

    // How many steps have left the view at its top or left.
    float Position() const { return axis_.position / Step(); }
    // How many steps the node's rect has room for.
    float StepsInView() const;
    void SetTotalCount(int count);

    // Brings a step as near to the middle of the view as the ends allow. A drag takes over from an animated scroll.
    void JumpTo(int index) { ScrollTo(index, 0.0f); }
    void ScrollTo(int index, float seconds, Curve curve = {});

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent&) override { axis_.EndDrag(); }
    void OnWheel(const PointerEvent& event) override;

    void Fields(FieldList& fields) override;

private:
    struct Trip {
        float from = 0.0f;
        float to = 0.0f;
        float seconds = 0.0f;
        Curve curve;
        float elapsed = 0.0f;
    };

    void OnDisable() override { axis_.EndDrag(); }
    void OnUpdate() override;

    float Step() const { return std::max(step, 1.0f); }
    void Measure();
    void Travel(float seconds);
    void Report();

    ScrollAxis axis_;
    std::optional<Trip> trip_;
    int totalCount_ = 0;
    float reported_ = 0.0f;
};

}  // namespace tf
