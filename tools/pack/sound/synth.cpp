/*
 * Renders a score to samples and writes samples as a WAV file. Synthesise adds each note to one
 * mix, applies echo and then reverb to the whole, folds a loop's tail back to its start, and
 * finally scales the result. The steps build on each other: the effects lengthen the mix, so
 * wrapping and measuring the peak must follow them.
 */
#include "tools/pack/sound/synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

namespace pack {
namespace {

using Samples = std::vector<float>;

constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kVibratoHertz = 5.5;
// A struck note has decayed to e^-3, about 5%, by its end.
constexpr double kStruckDecay = 3;
constexpr double kLongestRelease = 0.25;
constexpr double kReverbTail = 1.5;
constexpr float kEchoLevel = 0.35f;
// The sixth echo is at 0.35^6, about 0.0018; a seventh would fall below kSilence.
constexpr int kAudibleEchoes = 6;
// As a share of the sound's peak.
constexpr float kSilence = 0.001f;

// Every `stride`-th harmonic, each weaker by a power of its number.
std::vector<Partial> Harmonics(int last, int stride, double power, double damping = 0) {
    // For (7, 2, 2) these are harmonics 1, 3, 5 and 7 at levels 1, 1/9, 1/25 and 1/49. Damping
    // grows with the number and leaves the first harmonic alone.
    std::vector<Partial> partials;
    for (int n = 1; n <= last; n += stride)
        partials.push_back({static_cast<double>(n), std::pow(n, -power), damping * (n - 1)});
    return partials;
}

// A partial is its ratio to the pitch, its level and its damping. An instrument without partials
// plays noise. Notes keep pointers into this table, so it must not change.
const std::vector<Instrument> kInstruments = {
    {"sine", false, 0.003, {{1, 1}}},
    {"triangle", false, 0.003, Harmonics(7, 2, 2)},
    {"square", false, 0.003, Harmonics(11, 2, 1)},
    {"saw", false, 0.003, Harmonics(10, 1, 1)},
    {"noise", false, 0.002, {}},
    {"bell", false, 0.002, {{1, 1}, {2, 0.4, 2}, {3.01, 0.22, 4}, {4.2, 0.14, 7}, {5.43, 0.08, 11}}},
    {"marimba", false, 0.002, {{1, 1}, {3.98, 0.3, 10}, {9.9, 0.08, 28}}},
    {"pluck", false, 0.002, Harmonics(7, 1, 1.2, 1.8)},
    {"pad", true, 0.25, {{0.997, 0.3}, {1, 0.6}, {2.005, 0.22}, {3, 0.08}}},
    {"flute", true, 0.04, {{1, 1}, {2, 0.22}, {3, 0.08}}},
    {"bass", true, 0.008, {{1, 1, 0.6}, {2, 0.45, 1.5}, {3, 0.18, 3}}},
    {"wind", true, 0.1, {}},
};

// Rounds to the nearest sample. `seconds` must not be negative.
size_t SampleCount(double seconds) {
    return static_cast<size_t>(std::llround(seconds * kSampleRate));
}

// Moves by equal ratios, as pitch is heard: halfway from 220 to 880 is 440. A slide that moves
// must have both ends above 0.
double At(Slide slide, double progress) {
    return slide.from == slide.to ? slide.from : slide.from * std::pow(slide.to / slide.from, progress);
}

// Starts and ends at 0, so that no note clicks.
double Envelope(const Note& note, double time) {
    const double rise = std::min(time / std::max(note.attack, 0.001), 1.0);
    const double left = note.length - time;
    // Held notes stay level and fade over their last quarter, or 0.25 s if that is shorter: 0.1 s
    // for a note of 0.4 s. Struck ones decay throughout, with the last quarter also drawn down to
    // 0.
    if (note.instrument->held) return rise * std::min(left / std::min(kLongestRelease, note.length / 4), 1.0);
    return rise * std::exp(-kStruckDecay * time / note.length) * std::min(4 * left / note.length, 1.0);
}

// Two poles, one after the other.
class Lowpass {
public:
    // Keeps state between samples, so each signal needs a Lowpass of its own. The cutoff may
    // differ at every call.
    double Pass(double sample, double hertz) {
        const double share = 1 - std::exp(-kTurn * hertz / kSampleRate);
        first_ += (sample - first_) * share;
        return second_ += (first_ - second_) * share;
    }

private:
    double first_ = 0;
    double second_ = 0;
};

void Play(const Note& note, double pitchFactor, std::minstd_rand& noise, Samples& mix) {
    const size_t first = SampleCount(note.start);
    const size_t count = SampleCount(note.length);
    mix.resize(std::max(mix.size(), first + count));
    // A copy, as the levels fall while the note plays.
    std::vector<Partial> partials = note.instrument->partials;
    Lowpass low;
    Lowpass rumble;
    double phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const double time = static_cast<double>(i) / kSampleRate;
        const double progress = time / note.length;
        double hertz = At(note.pitch, progress) * pitchFactor;
        if (note.vibrato > 0) hertz *= std::exp2(note.vibrato / 12 * std::sin(kTurn * kVibratoHertz * time));
        // Summing the phase keeps the wave continuous while slides and vibrato change the
        // frequency.
        phase += kTurn * hertz / kSampleRate;

        double sample = partials.empty() ? 2.0 * noise() / std::minstd_rand::max() - 1 : 0;
        for (Partial& partial : partials) {
            // Partials at or above half the sample rate would fold back as false lower tones.
            if (hertz * partial.ratio < kSampleRate / 2.0) sample += partial.level * std::sin(phase * partial.ratio);
            // Over the whole note this multiplies the level by about e^-damping, whatever the
            // length: damping 2 leaves some 14%. The limit keeps very short notes from turning a
            // level negative.
            partial.level *= 1 - std::min(partial.damping / count, 1.0);
        }
        if (note.lowpass.from > 0) sample = low.Pass(sample, At(note.lowpass, progress));
        // Taking away the low part leaves the high part.
        if (note.highpass.from > 0) sample -= rumble.Pass(sample, At(note.highpass, progress));
        mix[first + i] += static_cast<float>(sample * note.volume * Envelope(note, time));
    }
}

// Works forwards in place, so each echo is echoed again: `feedback` after one delay, its square
// after two. `delay` must be above 0.
Samples Comb(Samples samples, size_t delay, float feedback) {
    for (size_t i = delay; i < samples.size(); ++i) samples[i] += samples[i - delay] * feedback;
    return samples;
}

// Smears the echoes of the combs in time without colouring them.
Samples Diffuse(const Samples& samples, size_t delay) {
    constexpr float kFeedback = 0.6f;
    Samples result = Comb(samples, delay, kFeedback);
    // Runs backwards because it needs the comb's output at i - delay, not yet overwritten.
    for (size_t i = result.size(); i-- > 0;) result[i] = (i >= delay ? result[i - delay] : 0) - kFeedback * result[i];
    return result;
}

void AddReverb(Samples& mix, double amount) {
    constexpr float kFeedback = 0.8f;
    constexpr double kWallHertz = 5000;
    // In samples. All are primes, so the repeats of different combs seldom coincide.
    constexpr size_t kCombDelays[] = {1307, 1637, 1811, 1931};
    // Makes room for the tail before the combs run.
    mix.resize(mix.size() + SampleCount(kReverbTail));
    Samples wet(mix.size());
    for (size_t delay : kCombDelays) {
        const Samples echoes = Comb(mix, delay, kFeedback);
        // Shifted by the delay, so that the wet part starts with the first reflection and not the
        // sound itself.
        for (size_t i = delay; i < wet.size(); ++i) wet[i] += echoes[i - delay] / std::size(kCombDelays);
    }
    wet = Diffuse(Diffuse(wet, 223), 79);
    Lowpass walls;
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += static_cast<float>(amount * walls.Pass(wet[i], kWallHertz));
}

// With a length of 4, sample 9 is added to sample 1, so even a tail longer than the loop is kept.
// A shorter mix is padded with silence. `length` must not be 0.
void WrapRound(Samples& mix, size_t length) {
    for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
    mix.resize(length);
}

}  // namespace

const Instrument& FindInstrument(std::string_view name) {
    const auto found = std::ranges::find(kInstruments, name, &Instrument::name);
    if (found == kInstruments.end()) throw std::runtime_error("there is no instrument " + std::string(name));
    return *found;
}

std::vector<float> Synthesise(const Score& score) {
    Samples mix;
    // Starts from the default seed, so a score gives the same noise on each run; sharing it gives
    // each note a different stretch.
    std::minstd_rand noise;
    for (const Note& note : score.notes) Play(note, std::exp2(score.transpose / 12), noise, mix);
    if (const size_t delay = SampleCount(score.echo)) {
        mix.resize(mix.size() + delay * kAudibleEchoes);
        mix = Comb(std::move(mix), delay, kEchoLevel);
    }
    if (score.reverb > 0) AddReverb(mix, score.reverb);
    const size_t loop = SampleCount(score.loop);
    if (loop > 0) WrapRound(mix, loop);

    float peak = 0;
    for (float sample : mix) peak = std::max(peak, std::abs(sample));
    // Also stops a score without notes, and so guards the division and back() below. Trimming ends
    // at the peak sample at the latest; a loop is not trimmed, to keep its length.
    if (peak == 0) throw std::runtime_error("the sound " + score.name + " is silent");
    while (loop == 0 && std::abs(mix.back()) < peak * kSilence) mix.pop_back();
    // The loudest sample ends up at the score's volume, so note volumes only set the balance
    // between notes.
    for (float& sample : mix) sample *= static_cast<float>(score.volume) / peak;
    return mix;
}

std::string ToWav(std::span<const float> samples) {
    constexpr size_t kSampleBytes = 2;
    std::string wav;
    const auto number = [&](size_t value, size_t bytes) {
        // Lowest byte first, as WAV requires.
        for (size_t i = 0; i < bytes; ++i) wav += static_cast<char>(value >> (8 * i));
    };
    const size_t dataSize = samples.size() * kSampleBytes;
    wav += "RIFF";
    // The 36 is 4 for "WAVE", 8 + 16 for the format record and 8 for the data header.
    number(dataSize + 36, 4);  // What follows this number.
    wav += "WAVEfmt ";
    number(16, 4);  // The size of the format record.
    number(1, 2);   // Whole-number samples.
    number(1, 2);   // Channels.
    number(kSampleRate, 4);
    number(kSampleRate * kSampleBytes, 4);
    number(kSampleBytes, 2);
    number(kSampleBytes * 8, 2);
    wav += "data";
    number(dataSize, 4);
    // Samples must lie within -1 to 1. 0.5 becomes 16384, bytes 00 40; a negative value wraps in
    // the cast, and its low two bytes are its two's complement.
    for (float sample : samples) number(static_cast<size_t>(std::lround(sample * INT16_MAX)), kSampleBytes);
    return wav;
}

}  // namespace pack
