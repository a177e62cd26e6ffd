// Plays a score into samples.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/sound/score.h"

namespace pack {

constexpr int kSampleRate = 44100;

struct Partial {
    double ratio = 1;  // To the note's frequency.
    double level = 1;
    double damping = 0;  // How much faster than the note it dies away, in powers of e over the note's length.
};

struct Instrument {
    std::string_view name;
    bool held = false;
    double attack = 0;
    std::vector<Partial> partials;  // None: noise.
};

// Throws when there is none of that name.
const Instrument& FindInstrument(std::string_view name);

// One channel, from -1 to 1.
std::vector<float> Synthesise(const Score& score);

std::string ToWav(std::span<const float> samples);

}  // namespace pack
