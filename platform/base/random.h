// Randomness for presentation. It has nothing to do with the generators that decide a game.
#pragma once

#include <cstdint>
#include <random>

namespace tf {

namespace detail {
// Inline, since a burst of particles draws ten numbers for each of hundreds of particles in one frame.
inline std::mt19937_64 generator;
}  // namespace detail

// Every process starts from the same seed until this is called.
inline void SeedRandom(uint64_t seed) {
    detail::generator.seed(seed);
}

// Uniform between the bounds.
inline float RandomFloat(float min = 0.0f, float max = 1.0f) {
    // A float holds 24 bits exactly.
    const float fraction = static_cast<float>(detail::generator() >> 40) / static_cast<float>(1 << 24);
    return min + (max - min) * fraction;
}

// Uniform from `min` up to but not including `end`; `min` when that range is empty.
inline int RandomInt(int min, int end) {
    if (end <= min) return min;
    const auto count = static_cast<uint64_t>(int64_t{end} - min);
    return static_cast<int>(min + static_cast<int64_t>(detail::generator() % count));
}

}  // namespace tf
