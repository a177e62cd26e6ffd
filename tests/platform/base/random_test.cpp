#include "platform/base/random.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Presentation's effects are what they are because of the numbers drawn, so the generator must give the standard
// twister's, one at a time and in runs, across the refills of its words.
TEST(PlatformRandom, DrawsTheStandardTwistersNumbersSinglyAndInRuns) {
    EXPECT_EQ(tf::Twister64()(), std::mt19937_64()());
    for (const uint64_t seed : {uint64_t{0}, uint64_t{42}, ~uint64_t{0}}) {
        tf::Twister64 ours(seed);
        std::mt19937_64 standard(seed);
        // Runs of up to eleven words between single draws.
        for (size_t round = 0; round < 1000; ++round) {
            ASSERT_EQ(ours(), standard()) << "seed " << seed << ", round " << round;
            std::vector<uint64_t> run(round % 12);
            ours.Fill(run);
            for (const uint64_t word : run) ASSERT_EQ(word, standard()) << "seed " << seed << ", round " << round;
        }
    }
    // Runs of up to a dozen words from every place in the 312, on either side of a pair: those from the end straddle
    // the next refill, and those from 0 begin with one.
    for (size_t start = 0; start < tf::Twister64::kWords; ++start) {
        for (size_t length = 1; length <= 12; ++length) {
            tf::Twister64 ours(42);
            std::mt19937_64 standard(42);
            for (size_t i = 0; i < start; ++i) ours();
            standard.discard(start);
            std::vector<uint64_t> run(length);
            ours.Fill(run);
            for (const uint64_t word : run) ASSERT_EQ(word, standard()) << length << " words from " << start;
            ASSERT_EQ(ours(), standard()) << "after " << length << " words from " << start;
        }
    }
}

// A particle's numbers are drawn at once and read afterwards: what is drawn after them must not change.
TEST(PlatformRandom, WordsDrawnAtOnceReadAsSingleDrawsWould) {
    tf::SeedRandom(7);
    std::vector<float> singly;
    for (int i = 0; i < 400; ++i) singly.push_back(tf::RandomFloat(-2, 3));
    tf::SeedRandom(7);
    const int choices[] = {tf::RandomInt(3, 4), tf::RandomInt(3, 3), tf::RandomInt(-5, 95)};

    tf::SeedRandom(7);
    std::vector<uint64_t> words(400);
    tf::RandomWords(words);
    for (size_t i = 0; i < words.size(); ++i) ASSERT_EQ(tf::FloatOf(words[i], -2, 3), singly[i]) << i;
    // A range of one draws a number, and an empty one none.
    EXPECT_EQ(choices[0], 3);
    EXPECT_EQ(choices[1], 3);
    EXPECT_EQ(choices[2], tf::IntOf(words[1], -5, 95));
}

}  // namespace
