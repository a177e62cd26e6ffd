// Sounds as their authors describe them (docs/content.md), read into notes. Times are seconds, pitches hertz.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pack {

struct Instrument;

// A frequency that moves evenly in pitch over a note. 0 means none.
struct Slide {
    double from = 0;
    double to = 0;
};

struct Note {
    const Instrument* instrument = nullptr;
    Slide pitch;
    double start = 0;
    double length = 0;
    double attack = 0;
    double volume = 1;
    double vibrato = 0;  // Semitones.
    Slide lowpass;
    Slide highpass;
};

struct Score {
    std::string name;
    std::vector<Note> notes;
    double volume = 0.8;
    double reverb = 0;
    double echo = 0;
    double loop = 0;
    double transpose = 0;  // Semitones.
    double secondsPerBeat = 1;
};

// Throws, naming the line, on a mistake.
std::vector<Score> ReadScores(std::string_view text);

}  // namespace pack
