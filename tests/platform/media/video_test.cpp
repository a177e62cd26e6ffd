/*
 * Has ffmpeg make a one-second video, damages copies of it in many places, and opens each copy as
 * a VideoFile. A copy must either give between 1 and 10 frames of the right pixel count or throw a
 * runtime_error with a message. The ffmpeg program must be on the path.
 */
#include <cstdlib>

#include <gmock/gmock.h>

#include "platform/media/video_file.h"
#include "tests/support/folders.h"

namespace tf {
namespace {

// A background video may come with a content pack, under a hash that its sender chose.
TEST(Video, ADamagedOneIsRefusedOrShowsWhatItHolds) {
    const testing_support::TempFolder folder;
    const std::string made = folder / "made.mp4";
    const std::string make =
        "ffmpeg -v error -nostdin -filter_complex 'testsrc=size=64x48:rate=10:duration=1;"
        "sine=d=1' -c:v mpeg4 -bf 2 -g 4 ";
    ASSERT_EQ(std::system((make + made).c_str()), 0);
    const std::string good = testing_support::ReadFile(made);

    std::vector<std::string> damaged;
    constexpr size_t kPlaces = 48;
    for (size_t i = 0; i < kPlaces; ++i) {
        // Spreads the places evenly and then shifts them by 0 to 4 bytes: in a file of 9600 bytes,
        // i = 7 gives 1402.
        const size_t at = good.size() * i / kPlaces + i % 5;
        damaged.push_back(good.substr(0, at));
        damaged.push_back(good);
        // Near the end both the replaced part and its replacement shrink alike, so the file keeps
        // its length.
        damaged.back().replace(at, 4, "\xff\xff\xff\x7f", std::min<size_t>(4, good.size() - at));
        damaged.push_back(good);
        damaged.back()[at] ^= 0x21;
    }
    const std::string file = folder / "damaged.mp4";
    for (const std::string& bytes : damaged) {
        testing_support::WriteFile(file, bytes);
        try {
            VideoFile video(file, std::stop_token());
            EXPECT_GT(video.FrameCount(), 0);
            EXPECT_LE(video.FrameCount(), 10);
            // Going backwards asks for a frame before the one just decoded, so reading straight on
            // is not enough.
            for (int frame = video.FrameCount() - 1; frame >= 0; --frame) {
                const Picture& picture = video.Decode(frame);
                EXPECT_EQ(picture.pixels.size(), static_cast<size_t>(video.Width() * video.Height()));
            }
        } catch (const std::runtime_error& error) {
            EXPECT_STRNE(error.what(), "");
        }
    }
}

}  // namespace
}  // namespace tf
