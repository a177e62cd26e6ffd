// Randomness for presentation. It has nothing to do with the generators that decide a game.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tf {

// The 64-bit Mersenne twister, whose numbers are those of std::mt19937_64 word for word. Written out here so that a
// run of draws costs one test of the words left: a burst of particles draws ten numbers for each of hundreds of
// particles in one frame.
class Twister64 {
public:
    static constexpr size_t kWords = 312;

    explicit Twister64(uint64_t seed = 5489) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t operator()() {
        if (next_ == kWords) Refill();
        return Tempered(state_[next_++]);
    }

    // Fills `words` with the next draws, in order.
    void Fill(std::span<uint64_t> words);

private:
    // Of a word, or of words side by side.
    template <class Words>
    static Words Tempered(Words word) {
        word ^= (word >> 29) & 0x5555555555555555u;
        word ^= (word << 17) & 0x71d67fffeda60000u;
        word ^= (word << 37) & 0xfff7eee000000000u;
        return word ^ (word >> 43);
    }
    // Makes the next kWords words of the sequence.
    void Refill();

    std::array<uint64_t, kWords> state_{};
    size_t next_ = kWords;
};

namespace detail {
// Inline, since a burst of particles draws ten numbers for each of hundreds of particles in one frame.
inline Twister64 generator;
}  // namespace detail

// Every process starts from the same seed until this is called.
inline void SeedRandom(uint64_t seed) {
    detail::generator.Seed(seed);
}

// The next draws, as many calls at once, each to be read by FloatOf or IntOf as RandomFloat or RandomInt would.
inline void RandomWords(std::span<uint64_t> words) {
    detail::generator.Fill(words);
}

// Uniform between the bounds, of a drawn word.
inline float FloatOf(uint64_t word, float min = 0.0f, float max = 1.0f) {
    // A float holds 24 bits exactly.
    const float fraction = static_cast<float>(word >> 40) / static_cast<float>(1 << 24);
    return min + (max - min) * fraction;
}

// Uniform from `min` up to but not including `end`, of a drawn word; the range must not be empty. A range of one
// spares the division.
inline int IntOf(uint64_t word, int min, int end) {
    const auto count = static_cast<uint64_t>(int64_t{end} - min);
    return count == 1 ? min : static_cast<int>(min + static_cast<int64_t>(word % count));
}

inline float RandomFloat(float min = 0.0f, float max = 1.0f) {
    return FloatOf(detail::generator(), min, max);
}

// `min` when the range is empty, which draws nothing.
inline int RandomInt(int min, int end) {
    return end <= min ? min : IntOf(detail::generator(), min, end);
}

}  // namespace tf
