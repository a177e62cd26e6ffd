/*
 * Requests clips by name from a bundle on disk and collects the results in one batch. The fixture
 * writes a bundle with one good wave and one broken one; the tests then look at the order, samples
 * and error texts of the results, and at destroying a loader early.
 */
#include "platform/media/clip_loader.h"

#include <fstream>

#include <gmock/gmock.h>

#include "platform/assets/archive.h"
#include "platform/media/audio_clip.h"
#include "tests/platform/fixtures/waves.h"
#include "tests/support/folders.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ClipLoading : public testing::Test {
protected:
    ClipLoading() {
        const ArchiveEntry entries[] = {{"sounds/Beep.wav", testing_support::Wave(1, 8000, 16, {0, 1000, -1000})},
                                        {"sounds/broken.wav", "RIFF, but not a wave"}};
        std::ofstream(bundle, std::ios::binary) << MakeArchive(entries);
    }

    // Must stay declared before the bundle path, whose initialiser calls folder.Path().
    testing_support::TempFolder folder;
    std::filesystem::path bundle = folder.Path() / "sounds.bundle";
};

TEST_F(ClipLoading, DecodesWhatIsAskedForInOrderAndNamesWhatFails) {
    ClipLoader loader;
    // The plain "beep" finds sounds/Beep.wav, so neither folder, extension nor capitals are
    // needed.
    for (const char* name : {"beep", "broken", "absent"}) loader.Request(bundle, name);
    loader.Request(folder.Path() / "missing.bundle", "beep");
    const std::vector<ClipLoader::Done> done = loader.AwaitDone();
    EXPECT_FALSE(loader.Busy());

    ASSERT_EQ(done.size(), 4u);
    EXPECT_EQ(done[0].name, "beep");
    ASSERT_TRUE(done[0].clip);
    EXPECT_EQ(done[0].clip->name, "beep");
    EXPECT_THAT(done[0].clip->samples, ElementsAre(0, 1000, -1000));
    for (size_t failed = 1; failed < done.size(); ++failed) EXPECT_FALSE(done[failed].clip) << failed;
    EXPECT_THAT(done[1].error, HasSubstr("broken.wav"));
    EXPECT_THAT(done[2].error, HasSubstr("absent"));
    EXPECT_THAT(done[3].error, HasSubstr("missing.bundle"));
}

TEST_F(ClipLoading, MayGoWhileItHasWorkLeft) {
    auto loader = std::make_unique<ClipLoader>();
    for (int round = 0; round < 50; ++round) loader->Request(bundle, "beep");
    // Up to 50 requests may still be waiting here; the test passes if destruction returns without
    // a crash or hang.
    loader.reset();
}

}  // namespace
}  // namespace tf
