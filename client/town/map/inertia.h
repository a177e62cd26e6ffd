// How the maps' cameras glide on after a drag. Speeds are world units a second.
#pragma once

#include <cmath>

#include "platform/base/math.h"

inline float StopIfSlow(float speed) {
    return std::abs(speed) < 1.0f ? 0.0f : speed;
}

// `rate` is the share of the speed that is left after a second.
inline float Decelerated(float speed, float rate, float seconds) {
    return StopIfSlow(speed * std::pow(rate, seconds));
}

// Smooths the steps of a drag into the velocity that the glide starts with.
inline tf::Vec3 TrackVelocity(tf::Vec3 velocity, tf::Vec3 step, float seconds) {
    constexpr float kResponse = 10.0f;
    return seconds > 0.0f ? tf::Lerp(velocity, step / seconds, tf::Clamp01(seconds * kResponse)) : velocity;
}
