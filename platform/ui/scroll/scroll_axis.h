// Scrolling along one axis: following a finger, gliding on, and springing back from beyond the ends.
#pragma once

#include "platform/scene/fields.h"

namespace tf {

// How a view scrolls.
struct ScrollFeel {
    bool elastic = true;          // can be pulled past its ends
    bool inertia = true;          // glides on after a drag
    float deceleration = 0.135f;  // the share of the speed that is left after a second of gliding
    float wheelStep = 120.0f;     // canvas units for each notch

    void AddFields(FieldList& fields) {
        fields("elastic", elastic)("inertia", inertia)("deceleration", deceleration)("wheelStep", wheelStep);
    }
};

// Lengths are canvas units.
class ScrollAxis {
public:
    // At rest between 0 and `range`.
    float position = 0.0f;
    float range = 0.0f;
    float viewLength = 0.0f;

    void BeginDrag();
    // `distance` is measured from where the drag began.
    void Drag(float distance, const ScrollFeel& feel);
    void EndDrag() { dragging_ = false; }

    void StopAt(float target);
    // Stops there, or at the nearer end.
    void JumpTo(float target) { StopAt(std::clamp(target, 0.0f, range)); }
    void Step(float seconds, const ScrollFeel& feel);

private:
    float Overshoot(float at) const { return at - std::clamp(at, 0.0f, range); }

    float velocity_ = 0.0f;
    float dragStart_ = 0.0f;
    float lastPosition_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace tf
