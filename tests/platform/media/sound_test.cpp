#include <gmock/gmock.h>

#include "platform/media/audio_clip.h"

namespace tf {
namespace {

using testing::HasSubstr;

// A mono 16-bit wave of `samples`, with its header's fields as given.
std::string Wave(int channels, uint32_t rate, int bits, const std::vector<int16_t>& samples, uint32_t claimed = 0) {
    const auto number = [](uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i) text += static_cast<char>((value >> (8 * i)) & 0xff);
        return text;
    };
    std::string data;
    for (const int16_t sample : samples) data += number(static_cast<uint16_t>(sample), 2);
    const uint32_t dataSize = claimed ? claimed : static_cast<uint32_t>(data.size());
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    return "RIFF" + number(36 + dataSize, 4) + "WAVEfmt " + number(16, 4) + number(1, 2) + number(channels, 2) +
           number(rate, 4) + number(rate * block, 4) + number(block, 2) + number(bits, 2) + "data" +
           number(dataSize, 4) + data;
}

TEST(Sound, AWaveDecodesWhole) {
    const auto clip = AudioClip::Decode({"beep.wav", Wave(1, 8000, 16, {0, 1000, -1000, 32767})});
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->sampleRate, 8000);
    EXPECT_THAT(clip->samples, testing::ElementsAre(0, 1000, -1000, 32767));
}

TEST(Sound, ADamagedOneIsRefusedByNameOrGivesNoMoreThanItHolds) {
    const std::vector<int16_t> samples(64, 1234);
    const std::string good = Wave(1, 8000, 16, samples);
    std::vector<std::string> damaged = {Wave(3, 8000, 16, samples), Wave(0, 8000, 16, samples),
                                        Wave(1, 0, 16, samples),    Wave(1, 0xffffffff, 16, samples),
                                        Wave(1, 8000, 7, samples),  Wave(1, 8000, 16, samples, 0xfffffff0)};
    for (size_t size = 0; size < good.size(); ++size) damaged.push_back(good.substr(0, size));
    for (size_t i = 0; i < good.size(); ++i) {
        damaged.push_back(good);
        damaged.back()[i] ^= 0x55;
    }
    for (const std::string& bytes : damaged) {
        try {
            const auto clip = AudioClip::Decode({"bad.wav", bytes});
            EXPECT_TRUE(clip->channels == 1 || clip->channels == 2);
            EXPECT_GT(clip->sampleRate, 0);
            EXPECT_LE(clip->samples.size(), 2 * samples.size());
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("bad.wav"));
        }
    }
}

}  // namespace
}  // namespace tf
