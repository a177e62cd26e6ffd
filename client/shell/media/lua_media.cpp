/*
 * Exposes the audio manager and the video controller to Lua. Most entries point straight at C++
 * members, so a script call runs the member itself. The play calls go through small adapters
 * instead, which take optional arguments and fill in the missing ones before calling the manager.
 * BindAudioAndVideo() registers both classes on the module that it is given.
 */
#include "client/shell/lua_shell.h"
#include "client/shell/media/audio_manager.h"
#include "client/shell/media/backgroud_video_controller.h"
#include "platform/media/audio_clip.h"
#include "platform/render/camera.h"
#include "platform/script/binder.h"

namespace {

using Number = std::optional<float>;
using Flag = std::optional<bool>;

// Default arguments are not part of a member function pointer's type, so a direct binding would
// lose them; they are repeated here and must be kept in step with the AudioManager declaration.
// Given only the id 7, this calls PlaySFX(7, 0, -1, false), where -1 is kStoredVolume. value_or
// replaces only an absent value, so an explicit volume of 0 stays 0.
template <class Sound>
void PlaySFX(AudioManager& audio, const Sound& sound, Number delay, Number volume, Flag loop) {
    audio.PlaySFX(sound, delay.value_or(0.0f), volume.value_or(AudioManager::kStoredVolume), loop.value_or(false));
}

// Unlike an effect, music loops when the flag is left out; an explicit false still plays it once.
void PlayBGM(AudioManager& audio, const std::string& clipName, Number delay, Number volume, Flag loop) {
    audio.PlayBGM(clipName, delay.value_or(0.0f), volume.value_or(AudioManager::kStoredVolume), loop.value_or(true));
}

// An absent list is ignored, so a sequence that is already playing is left alone. The C++ method
// has no default for loopLastOne; the false is supplied here.
void PlaySFXSequence(AudioManager& audio, const std::optional<std::vector<std::string>>& names, Flag loopLastOne) {
    if (names) audio.PlaySFXSequence(*names, loopLastOne.value_or(false));
}

void BindAudio(tf::LuaModule& lua) {
    using Interval = AudioManager::SfxInterval;
    // Registered beside the manager because SfxIntervalConfig, bound below, is a vector of this
    // type.
    lua.Class<Interval>("AudioManager.SfxInterval")
        .Constructor([](const std::string& name, float interval) {
            return Interval{name, interval};
        })
        .Field("name", &Interval::name)
        .Field("interval", &Interval::interval);

    // PlaySFX and StopSFX are each bound twice, once for an id and once for a clip name. The
    // lambdas for StopSFX choose the overload by their parameter type, since a bare
    // &AudioManager::StopSFX would be ambiguous. AsyncLoadClip and LoadClip are bound directly,
    // with no adapter here to fill in arguments that are left out.
    lua.Class<AudioManager, tf::Component>("AudioManager")
        .StaticProperty("Instance", &AudioManager::Instance)
        .Field("PoolCount", &AudioManager::PoolCount)
        .Field("COMMON_INTERVAL", &AudioManager::COMMON_INTERVAL)
        .Field("SfxIntervalConfig", &AudioManager::SfxIntervalConfig)
        .Property("MusicVolume", &AudioManager::MusicVolume, &AudioManager::SetMusicVolume)
        .Property("SoundVolume", &AudioManager::SoundVolume, &AudioManager::SetSoundVolume)
        .Property("IsMusicOn", &AudioManager::IsMusicOn, &AudioManager::SetIsMusicOn)
        .Property("IsSoundOn", &AudioManager::IsSoundOn, &AudioManager::SetIsSoundOn)
        .Method("ChangeMusicVolumeTo", &AudioManager::ChangeMusicVolumeTo)
        .Method("ChangeSoundVolumeTo", &AudioManager::ChangeSoundVolumeTo)
        .Method("PlayBGM", &PlayBGM)
        .Method("StopBGM", &AudioManager::StopBGM)
        .Method("PauseBGM", &AudioManager::PauseBGM)
        .Method("ResumeBGM", &AudioManager::ResumeBGM)
        .Method("PlaySFX", &PlaySFX<int>)
        .Method("PlaySFX", &PlaySFX<std::string>)
        .Method("PlaySFXSequence", &PlaySFXSequence)
        .Method("StopSFX", [](AudioManager& audio, int id) { audio.StopSFX(id); })
        .Method("StopSFX", [](AudioManager& audio, const std::string& clipName) { audio.StopSFX(clipName); })
        .Method("PauseSFX", &AudioManager::PauseSFX)
        .Method("ResumeSFX", &AudioManager::ResumeSFX)
        .Method("StopAllSFX", &AudioManager::StopAllSFX)
        .Method("PauseAllSFX", &AudioManager::PauseAllSFX)
        .Method("ResumeAllSFX", &AudioManager::ResumeAllSFX)
        .Method("EmptyPlaylist", &AudioManager::EmptyPlaylist)
        .Method("AsyncLoadClip", &AudioManager::AsyncLoadClip)
        .Method("LoadClip", &AudioManager::LoadClip)
        .Method("ReleaseClip", &AudioManager::ReleaseClip)
        .Method("ClearUnusedPlayerPoolClips", &AudioManager::ClearUnusedPlayerPoolClips)
        .Method("SaveSFXPreferences", &AudioManager::SaveSFXPreferences)
        .Method("SaveBGMPreferences", &AudioManager::SaveBGMPreferences)
        .Method("SaveAllPreferences", &AudioManager::SaveAllPreferences)
        .Method("ClearAllPreferences", &AudioManager::ClearAllPreferences);
}

// No adapters are needed, as these methods have neither overloads nor default arguments.
// Properties given a getter alone have no setter bound; Volume has both.
void BindVideo(tf::LuaModule& lua) {
    using Video = BackgroudVideoController;
    lua.Class<Video, tf::Component>("BackgroudVideoController")
        .Field("StartAfterPreparation", &Video::StartAfterPreparation)
        .Property("Duration", &Video::Duration)
        .Property("Time", &Video::Time)
        .Property("NormalizedTime", &Video::NormalizedTime)
        .Property("IsPrepared", &Video::IsPrepared)
        .Property("IsPlaying", &Video::IsPlaying)
        .Property("Volume", &Video::Volume, &Video::SetVolume)
        .Event("OnPrepared", &Video::OnPrepared)
        .Event("OnStartedPlaying", &Video::OnStartedPlaying)
        .Event("OnFinishedPlaying", &Video::OnFinishedPlaying)
        .Method("SetCameraRenderMode", &Video::SetCameraRenderMode)
        .Method("PrepareForUrl", &Video::PrepareForUrl)
        .Method("Play", &Video::Play)
        .Method("Pause", &Video::Pause)
        .Method("Stop", &Video::Stop)
        .Method("SetPlaybackSpeed", &Video::SetPlaybackSpeed)
        .Method("Seek", &Video::Seek)
        .Method("GetVideoInfos", &Video::GetVideoInfos);
}

}  // namespace

// The only function here with external linkage; the binders above are in the unnamed namespace, so
// other code reaches them through this call.
void BindAudioAndVideo(tf::LuaModule& lua) {
    BindAudio(lua);
    BindVideo(lua);
}
