#include "platform/base/random.h"

#include <algorithm>
#include <cstring>

namespace tf {
namespace {

constexpr size_t kShift = 156;  // how far ahead the word lies that each new word mixes in
constexpr uint64_t kUpper = ~uint64_t{0} << 31;
constexpr uint64_t kTwist = 0xb5026f5aa96619e9u;

// Two words side by side, which the refill makes, and a run of draws tempers, at once.
using Pair = uint64_t __attribute__((vector_size(16)));

Pair PairAt(const uint64_t* words) {
    Pair pair;
    std::memcpy(&pair, words, sizeof pair);
    return pair;
}

void Put(uint64_t* words, Pair pair) {
    std::memcpy(words, &pair, sizeof pair);
}

// From `word`'s upper bits and the next word's lower ones, mixed into the word kShift ahead; of a word or a pair.
template <class Words>
Words Twisted(Words word, Words next, Words ahead) {
    const Words joined = (word & kUpper) | (next & ~kUpper);
    return ahead ^ (joined >> 1) ^ (kTwist & (0 - (joined & 1)));
}

}  // namespace

void Twister64::Seed(uint64_t seed) {
    state_[0] = seed;
    for (size_t i = 1; i < kWords; ++i) {
        state_[i] = 6364136223846793005u * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
    }
    next_ = kWords;
}

// In place, two words at a time: the words kShift ahead of the first kShift are still the old ones, and those of the
// rest new. The last word's next is the first, new by then, where a pair would read past the end: the last two come
// one by one.
void Twister64::Refill() {
    uint64_t* const words = state_.data();
    const auto make = [words](size_t i, size_t ahead) {
        Put(words + i, Twisted(PairAt(words + i), PairAt(words + i + 1), PairAt(words + ahead)));
    };
    for (size_t i = 0; i < kShift; i += 2) make(i, i + kShift);
    for (size_t i = kShift; i < kWords - 2; i += 2) make(i, i - kShift);
    state_[kWords - 2] = Twisted(state_[kWords - 2], state_[kWords - 1], state_[kShift - 2]);
    state_[kWords - 1] = Twisted(state_[kWords - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
}

void Twister64::Fill(std::span<uint64_t> words) {
    while (!words.empty()) {
        if (next_ == kWords) Refill();
        const size_t count = std::min(words.size(), kWords - next_);
        const uint64_t* const from = state_.data() + next_;
        size_t i = 0;
        for (; i + 2 <= count; i += 2) Put(&words[i], Tempered(PairAt(from + i)));
        if (i < count) words[i] = Tempered(from[i]);
        next_ += count;
        words = words.subspan(count);
    }
}

}  // namespace tf
