// Randomness for presentation. It has nothing to do with the generators that decide a game.
#pragma once

#include <cstdint>

namespace tf {

// Every process starts from the same seed until this is called.
void SeedRandom(uint64_t seed);

// Uniform between the bounds.
float RandomFloat(float min = 0.0f, float max = 1.0f);

// Uniform from `min` up to but not including `end`; `min` when that range is empty.
int RandomInt(int min, int end);

}  // namespace tf
