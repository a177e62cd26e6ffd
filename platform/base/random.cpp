#include "platform/base/random.h"

#include <random>

namespace tf {
namespace {

std::mt19937_64 generator;

}  // namespace

void SeedRandom(uint64_t seed) {
    generator.seed(seed);
}

float RandomFloat(float min, float max) {
    // A float holds 24 bits exactly.
    const float fraction = static_cast<float>(generator() >> 40) / static_cast<float>(1 << 24);
    return min + (max - min) * fraction;
}

int RandomInt(int min, int end) {
    if (end <= min) return min;
    const auto count = static_cast<uint64_t>(int64_t{end} - min);
    return static_cast<int>(min + static_cast<int64_t>(generator() % count));
}

}  // namespace tf
