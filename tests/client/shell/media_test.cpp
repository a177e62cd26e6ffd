/*
 * These tests play sounds and a video through an audio output opened as a loopback, so the mixed
 * samples can be measured without a device. The fixture opens the loopback, starts the game and
 * registers a generated beep, which the sound tests play by its id. Sound is judged by the loudest
 * sample and by how many players are busy, and video by colours in screenshots, events heard in
 * Lua and the log. Video is read on another thread, so those checks wait in real time.
 */
#include <thread>

#include <gmock/gmock.h>

#include "client/shell/media/audio_manager.h"
#include "client/shell/media/audio_player.h"
#include "tests/client/fixtures/client_test.h"
#include "tests/platform/fixtures/pictures.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing_support::HasColor;

class Media : public testing_support::ClientTest {
protected:
    static constexpr int kBeep = 7;

    Media() {
        tf::Use<tf::AudioOutput>().OpenLoopback();
        StartBare();
        const auto beep = std::make_shared<tf::AudioClip>();
        beep->name = "beep";
        beep->sampleRate = 8000;
        // This is one second of a square wave: 20 samples a period at 8000 samples a second make
        // 400 Hz.
        for (int i = 0; i < beep->sampleRate; ++i) beep->samples.push_back(i % 20 < 10 ? 8000 : -8000);
        Audio().AddToPlaylist(kBeep, beep);
    }

    static AudioManager& Audio() { return AudioManager::Instance(); }

    static long BusyPlayers() {
        return std::ranges::count_if(Audio().node().GetAllInChildren<AudioPlayer>(), &AudioPlayer::IsPlaying);
    }

    // The loudest sample that reaches the device after a frame, once the mixer has eased into any change.
    int Loudness() {
        Frames(1);
        // These samples are thrown away, so that the ones measured next come after the mixer's
        // easing.
        tf::Use<tf::AudioOutput>().Mix(2000);
        return std::ranges::max(tf::Use<tf::AudioOutput>().Mix(500));
    }

    // The video is read on another thread, in real time.
    void AwaitReading(const std::function<bool()>& done) {
        // A failed ASSERT leaves only this helper, and the test that called it goes on.
        ASSERT_TRUE(Await(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                return done();
            },
            100));
    }
};

TEST_F(Media, SoundReachesTheDeviceAtItsVolumeUnlessMutedOrPaused) {
    EXPECT_LE(Loudness(), 2);
    Audio().PlaySFX(kBeep);
    const int full = Loudness();
    EXPECT_GT(full, 2000);
    Audio().SetSoundVolume(0.5f);
    EXPECT_NEAR(Loudness(), full / 2.0, full / 20.0);
    Audio().PauseSFX("beep");
    EXPECT_LT(Loudness(), 50);
    Audio().ResumeAllSFX();
    EXPECT_GT(Loudness(), 1000);
    Audio().SetIsSoundOn(false);
    EXPECT_LT(Loudness(), 50);
    // The muted sound is silent but still playing, so its player remains busy.
    EXPECT_EQ(BusyPlayers(), 1);
}

TEST_F(Media, AnIdSoundsAgainOnlyAfterItsIntervalAndThePoolGrows) {
    // Of three requests at the same moment only one sounds, and 0.25 seconds later the id may
    // sound again. Paused players count as busy and cannot be reused, so six rounds need six
    // players, the last of them named sfx_player_5 as numbering starts at 0.
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(RunLua("for _ = 1, 3 do GameApp.App.AudioMgr:PlaySFX(7, 0, -1, true) end"));
        Pass(0.25f);
        Audio().PauseAllSFX();
    }
    EXPECT_EQ(BusyPlayers(), 6);
    EXPECT_EQ(Audio().PoolCount, 6);
    EXPECT_TRUE(Audio().node().Find("sfx_player_5"));

    Audio().StopSFX(kBeep);
    // The player is busy through the delay as well: one second of waiting and one of sound end at
    // 2.0, between the checks at 1.9 and 2.1 seconds. The count of 1 also shows that StopSFX freed
    // all six paused players.
    Audio().PlaySFX(kBeep, /*delay=*/1.0f);
    Pass(1.9f);
    EXPECT_EQ(BusyPlayers(), 1);
    Pass(0.2f);
    EXPECT_EQ(BusyPlayers(), 0);
}

TEST_F(Media, SwitchesOutlastARestartOnlyWhenSaved) {
    // Only the music's switch and volume are saved here, so after the restart the sound is on
    // again.
    ASSERT_TRUE(RunLua(R"(
        local audio = AudioManager.Instance
        audio.IsMusicOn, audio.MusicVolume, audio.IsSoundOn = false, 0.25, false
        audio:SaveBGMPreferences()
    )"));
    Restart();
    StartBare();
    EXPECT_EQ(std::tuple(Audio().IsMusicOn(), Audio().MusicVolume(), Audio().IsSoundOn()),
              std::tuple(false, 0.25f, true));
}

TEST_F(Media, AVideoPlaysSeeksAndReportsItsEnd) {
    // Red for a second, then blue for a second, with a tone.
    const std::string file = data / "clip.mp4";
    const std::string make =
        "ffmpeg -v error -nostdin -filter_complex "
        "'color=red:50x30:10:1[a];color=blue:50x30:10:1[b];[a][b]concat;sine=d=2' -c:v mpeg4 -bf 2 ";
    ASSERT_EQ(std::system((make + file).c_str()), 0);
    Make(R"({"name": "screen", "components": {"Camera": {"isMain": true}, "BackgroudVideoController": {}}})");
    ASSERT_TRUE(RunLua(R"(
        video, heard = Node.Find('screen(Clone)'):GetComponent('BackgroudVideoController'), ''
        for _, event in ipairs {'OnPrepared', 'OnStartedPlaying', 'OnFinishedPlaying'} do
            video[event]:Add(function() heard = heard .. event .. ' ' end)
        end
        video:PrepareForUrl('file://)" +
                       file + "')"));
    AwaitReading([] { return Eval("video.IsPlaying") == "true"; });
    EXPECT_GT(Loudness(), 500);
    EXPECT_TRUE(HasColor(Shoot("video"), {20, 20}, "#ff0000"));
    // Seek takes a fraction of the length: 0.75 of two seconds is 1.5, which is frame 15 of 20 and
    // lies in the blue half.
    ASSERT_TRUE(RunLua("video:Seek(0.75)"));
    EXPECT_TRUE(HasColor(Shoot("video"), {540, 1900}, "#0000ff"));
    EXPECT_THAT(Eval("video:GetVideoInfos()"), HasSubstr("00:00:02\n<b>speed</b>: 1\n<b>loop</b>: false\n"
                                                         "<b>playtime</b>: 1.5\n<b>frame</b>: 15/20\n"));
    // A position below zero goes to the start. The 2.1 seconds that follow then cover the whole
    // clip, and its end is reported once, with no event repeated by the seeks.
    ASSERT_TRUE(RunLua("video:Seek(-1)"));
    EXPECT_TRUE(HasColor(Shoot("video"), {540, 960}, "#ff0000"));
    Pass(2.1f);
    EXPECT_EQ(Eval("heard"), "OnPrepared OnStartedPlaying OnFinishedPlaying ");

    // The same path now holds no video. The failure comes from the reading thread, so the test
    // waits for the log instead of checking at once.
    testing_support::WriteFile(file, "not a video");
    ASSERT_TRUE(RunLua("video:PrepareForUrl('" + file + "')"));
    log.problems.clear();
    AwaitReading([this] { return !log.problems.empty(); });
    EXPECT_THAT(log.problems, Contains(HasSubstr("[video] error: " + file)));
}

}  // namespace
