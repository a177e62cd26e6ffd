/*
 * Feeds AudioClip::Decode with waves and FLAC streams built in memory and checks the samples, the
 * errors and the memory used. Damaged input may either decode within bounds or throw a
 * runtime_error that names the entry. The FLAC helpers supply the two extremes: a header without
 * sound, and a real stream that packs long runs into few bytes.
 */
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <sndfile.h>
#include <sys/resource.h>

#include "platform/media/audio_clip.h"
#include "tests/platform/fixtures/waves.h"

namespace tf {
namespace {

using testing::HasSubstr;
using testing_support::Wave;

// The header of a FLAC stream that claims `frames` of 16-bit sound, and has none.
std::string FlacClaiming(int channels, uint64_t frames) {
    // The explicit length keeps the zero bytes, at the first of which a plain literal would end.
    // The last byte, 0x22, is 34: the fields below add up to 272 bits, which is 34 bytes.
    std::string bytes = std::string("fLaC\x80\0\0\x22", 8);
    uint64_t pending = 0;
    int bits = 0;
    // Appends the lowest `width` bits of the value, highest first, and emits a byte whenever eight
    // have gathered. Fields may therefore straddle bytes, as the 20, 3 and 5 bits of rate,
    // channels and depth do. Older bits left in `pending` are masked off.
    const auto put = [&](uint64_t value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            pending = pending << 1 | ((value >> i) & 1);
            if (++bits % 8 == 0) bytes += static_cast<char>(pending & 0xff);
        }
    };
    // Block sizes, frame sizes, rate, channels, bits, frames, and a digest of nothing.
    for (const auto& [value, width] : {std::pair<uint64_t, int>{4096, 16},
                                       {4096, 16},
                                       {0, 24},
                                       {0, 24},
                                       {8000, 20},
                                       {channels - 1, 3},
                                       {15, 5},
                                       {frames, 36},
                                       {0, 64},
                                       {0, 64}})
        put(value, width);
    return bytes;
}

// A FLAC stream of these samples, as the library writes it.
std::string Flac(int channels, const std::vector<int16_t>& samples) {
    struct Memory {
        std::string bytes;
        sf_count_t position = 0;
    } memory;
    // The callbacks stand in the order that SF_VIRTUAL_IO declares: length, seek, read, write,
    // tell. The library hands each of them the &memory given to sf_open_virtual.
    SF_VIRTUAL_IO access{
        [](void* file) -> sf_count_t { return std::ssize(static_cast<Memory*>(file)->bytes); },
        [](sf_count_t offset, int whence, void* file) -> sf_count_t {
            Memory& m = *static_cast<Memory*>(file);
            const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m.position : std::ssize(m.bytes);
            return m.position = origin + offset;
        },
        [](void* target, sf_count_t count, void* file) -> sf_count_t {
            Memory& m = *static_cast<Memory*>(file);
            // Copies no more than is left, so a read at the end returns 0.
            const auto copied = static_cast<sf_count_t>(m.bytes.copy(static_cast<char*>(target), count, m.position));
            m.position += copied;
            return copied;
        },
        [](const void* source, sf_count_t count, void* file) -> sf_count_t {
            Memory& m = *static_cast<Memory*>(file);
            // Grows the buffer only for a write that passes its end; after a seek back, a write
            // replaces bytes in place and shifts nothing.
            if (std::ssize(m.bytes) < m.position + count) m.bytes.resize(m.position + count);
            m.bytes.replace(m.position, count, static_cast<const char*>(source), count);
            m.position += count;
            return count;
        },
        [](void* file) -> sf_count_t { return static_cast<Memory*>(file)->position; },
    };
    SF_INFO format{.samplerate = 8000, .channels = channels, .format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16};
    SNDFILE* file = sf_open_virtual(&access, SFM_WRITE, &format, &memory);
    EXPECT_TRUE(file) << sf_strerror(nullptr);
    // A failed EXPECT does not leave the function, and ASSERT cannot be used where a value is
    // returned.
    if (!file) return {};
    // Counts single samples, not frames, so two channels need no division here.
    EXPECT_EQ(sf_write_short(file, samples.data(), std::ssize(samples)), std::ssize(samples));
    // Closing finishes the stream, so it has to come before the bytes are returned.
    sf_close(file);
    return memory.bytes;
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports kilobytes. The peak does not fall again, so two readings differ only when
    // memory rose above the earlier peak in between.
    return usage.ru_maxrss / 1024;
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
    // Cuts the wave at every length from nothing to one byte short.
    for (size_t size = 0; size < good.size(); ++size) damaged.push_back(good.substr(0, size));
    for (size_t i = 0; i < good.size(); ++i) {
        damaged.push_back(good);
        // Flips four bits of a single byte, so each copy differs from the good wave in just one
        // place.
        damaged.back()[i] ^= 0x55;
    }
    for (const std::string& bytes : damaged) {
        try {
            const auto clip = AudioClip::Decode({"bad.wav", bytes});
            EXPECT_TRUE(clip->channels == 1 || clip->channels == 2);
            EXPECT_GT(clip->sampleRate, 0);
            // The 64 samples fill 128 bytes, so the limit of 128 allows one sample per byte, as if
            // they were read as 8-bit sound.
            EXPECT_LE(clip->samples.size(), 2 * samples.size());
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("bad.wav"));
        }
    }
}

// Forty bytes may claim a million frames; decoding them must not take memory for what is not there.
TEST(Sound, FramesThatAreClaimedAndNotThereTakeNoMemory) {
    const long before = PeakMegabytes();
    // Even the smallest claim, 2^24 frames of 4 bytes, would be 64 megabytes, four times the
    // growth allowed below. The largest, 2^35, still fits the 36 bits of its field.
    for (const uint64_t frames : {uint64_t{32} << 20, uint64_t{1} << 24, uint64_t{1} << 35}) {
        const std::string bytes = FlacClaiming(2, frames);
        try {
            const auto clip = AudioClip::Decode({"claim.flac", bytes});
            // Memory that is reserved but not touched may not show in the peak, so the capacity is
            // checked as well.
            EXPECT_EQ(clip->samples.capacity(), 0u) << frames;
        } catch (const std::runtime_error& error) {
            EXPECT_THAT(error.what(), HasSubstr("claim.flac")) << frames;
        }
    }
    EXPECT_LT(PeakMegabytes() - before, 16);
}

// A stream that packs more frames than bytes is read in several steps: what they give is the whole sound, the last
// frames included, and the clip holds no room beyond it.
TEST(Sound, ASoundReadInStepsDecodesWholeAndKeepsNoSpareRoom) {
    for (const int channels : {1, 2}) {
        std::vector<int16_t> samples(channels * 300'001);
        // Runs of 5000 equal samples step through 0, 100 and so on to 600 and start again at
        // sample 35000; such sound packs very tightly.
        for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(i / 5000 % 7 * 100);
        const std::string bytes = Flac(channels, samples);
        // For a stream under 65536 bytes this asks for more than 131072 frames, which 300001
        // meets.
        ASSERT_GT(samples.size() / channels, 2 * std::max<size_t>(bytes.size(), 1 << 16)) << "not several steps";
        const auto clip = AudioClip::Decode({"long.flac", bytes});
        EXPECT_EQ(clip->channels, channels);
        EXPECT_TRUE(clip->samples == samples) << channels;
        EXPECT_EQ(clip->samples.capacity(), clip->samples.size()) << channels;
    }
}

}  // namespace
}  // namespace tf
