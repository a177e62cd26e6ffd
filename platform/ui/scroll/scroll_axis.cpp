/*
 * Turns finger movement into a scroll position, then lets it glide and spring back. During a drag,
 * Drag sets the position and Step only measures its speed; after EndDrag, Step moves the position
 * with that speed. The owner must set range and viewLength first, as the clamping and stretching
 * rest on them.
 */
#include "platform/ui/scroll/scroll_axis.h"

namespace tf {
namespace {

constexpr float kBandStiffness = 0.55f;
constexpr float kSpringRate = 14.0f;  // per second
constexpr float kBrakeRate = 30.0f;   // per second, beyond the ends
constexpr float kVelocityRate = 20.0f;
constexpr float kRestingSpeed = 5.0f;
constexpr float kRestingOvershoot = 0.5f;

// Grows ever more slowly, and never to the view's length.
float Stretched(float overshoot, float viewLength) {
    // In a view of 400, an overshoot of 200 gives a pull of 110 and shows as about 86. The check
    // for zero also avoids 0 / 0 in a view without length.
    const float pull = std::abs(overshoot) * kBandStiffness;
    return pull > 0.0f ? std::copysign(viewLength * pull / (viewLength + pull), overshoot) : 0.0f;
}

}  // namespace

void ScrollAxis::BeginDrag() {
    dragging_ = true;
    dragStart_ = position;
    lastPosition_ = position;
    velocity_ = 0.0f;
}

void ScrollAxis::Drag(float distance, const ScrollFeel& feel) {
    if (!dragging_) return;
    const float wanted = dragStart_ + distance;
    position = std::clamp(wanted, 0.0f, range) + (feel.elastic ? Stretched(Overshoot(wanted), viewLength) : 0.0f);
}

void ScrollAxis::StopAt(float target) {
    position = target;
    velocity_ = 0.0f;
}

void ScrollAxis::Step(float seconds, const ScrollFeel& feel) {
    if (seconds <= 0.0f) return;
    if (dragging_) {
        const float speed = (position - std::exchange(lastPosition_, position)) / seconds;
        // Blended over several frames, as a single one is jumpy: a third of the new speed at 60
        // frames per second, all of it from 0.05 seconds up.
        velocity_ = feel.inertia ? Lerp(velocity_, speed, Clamp01(seconds * kVelocityRate)) : 0.0f;
        return;
    }
    velocity_ *= Overshoot(position) != 0.0f ? std::exp(-kBrakeRate * seconds) : std::pow(feel.deceleration, seconds);
    if (std::abs(velocity_) < kRestingSpeed) velocity_ = 0.0f;
    position += velocity_ * seconds;

    const float overshoot = Overshoot(position);
    if (overshoot == 0.0f) return;
    // The spring only ever covers a share of the way, so the last half unit is jumped.
    if (!feel.elastic || (velocity_ == 0.0f && std::abs(overshoot) < kRestingOvershoot)) return JumpTo(position);
    position -= overshoot * (1.0f - std::exp(-kSpringRate * seconds));
}

}  // namespace tf
