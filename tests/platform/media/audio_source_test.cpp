/*
 * Drives an AudioSource through simulated time and checks when it reports playing and where its
 * position stands. The fixture gives the source a clip of 4000 samples at 8000 a second, and Pass
 * moves the clock on between the checks.
 */
#include "platform/media/audio_source.h"

#include <gmock/gmock.h>

#include "platform/media/audio_output.h"
#include "platform/scene/node.h"
#include "tests/platform/fixtures/stage.h"

namespace tf {
namespace {

class AudioSourceTest : public testing_support::StageTest {
protected:
    AudioSourceTest() {
        clip->sampleRate = 8000;
        clip->samples.assign(4000, 1000);  // half a second
        source.clip = clip;
        world.Step(kFrame);
    }

    const std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();
    AudioSource& source = Node::Create("speaker").Add<AudioSource>();
};

// No device is opened here, as on a machine without one: the game keeps the same time, silently.
TEST_F(AudioSourceTest, ADelayedSoundCountsAsPlayingAndEndsOnTimeWithoutADevice) {
    source.Play(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    Pass(0.25f);
    EXPECT_TRUE(source.IsPlaying());
    // The delay has only just run out, so the source counts as playing although the clip has not
    // advanced.
    EXPECT_EQ(source.Position(), 0.0f);
    Pass(0.25f);
    EXPECT_NEAR(source.Position(), 0.25f, 2 * kFrame);
    source.Pause();
    Pass(1.0f);
    EXPECT_FALSE(source.IsPlaying());
    source.Resume();
    EXPECT_TRUE(source.IsPlaying());
    // A quarter second of sound was left at the pause; the two frames match the tolerance allowed
    // above.
    Pass(0.25f + 2 * kFrame);
    EXPECT_FALSE(source.IsPlaying());

    source.loop = true;
    source.Play();
    Pass(2.0f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_LT(source.Position(), clip->Seconds());
}

TEST_F(AudioSourceTest, AStoppedOrSleepingSourceIsSilent) {
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.node().SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    source.node().SetActive(true);
    // The node is awake again, so it is the clip without samples that keeps Play from starting.
    source.clip = std::make_shared<AudioClip>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

}  // namespace
}  // namespace tf
