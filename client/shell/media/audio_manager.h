// The music on one player and the sound effects on a growing pool, with their switches and volumes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/shell/singleton/singleton.h"

class AudioPlayer;

namespace tf {
class AudioClip;
class ClipLoader;
}  // namespace tf

class AudioManager final : public SingletonComponent<AudioManager> {
public:
    using Clip = std::shared_ptr<tf::AudioClip>;

    static constexpr const char* k_MusicOnPrefs = "MusicOnPrefs";
    static constexpr const char* k_SoundOnPrefs = "SoundOnPrefs";
    static constexpr const char* k_MusicVolumePrefs = "MusicVolumePrefs";
    static constexpr const char* k_SoundVolumePrefs = "SoundVolumePrefs";
    static constexpr const char* SoundsBundleName = "sounds";
    // As a volume: the one that the player of the game has chosen.
    static constexpr float kStoredVolume = -1.0f;

    struct SfxInterval {
        std::string name;
        float interval = 0.0f;

        void Fields(tf::FieldList& fields);
    };

    // Effect players made at the start; afterwards the size of the pool.
    int PoolCount = 5;
    // Seconds before a sound id may sound again, unless its clip has an interval of its own.
    float COMMON_INTERVAL = 0.2f;
    // Read once, at creation. Of two entries for a clip the first holds.
    std::vector<SfxInterval> SfxIntervalConfig;

    float MusicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    float SoundVolume() const { return sfxVolume_; }
    void SetSoundVolume(float volume);
    bool IsMusicOn() const { return isMuiscOn_; }
    void SetIsMusicOn(bool on);
    bool IsSoundOn() const { return isSFXOn_; }
    void SetIsSoundOn(bool on);
    // These change what is heard without changing what is remembered.
    void ChangeMusicVolumeTo(float volume);
    void ChangeSoundVolumeTo(float volume);

    // Loads the clip and fades it in.
    void PlayBGM(const std::string& clipName, float delay = 0.0f, float volume = kStoredVolume, bool loop = true);
    void StopBGM();
    void PauseBGM();
    void ResumeBGM();

    // Dropped silently while the same id has sounded for less than its interval.
    void PlaySFX(int id, float delay = 0.0f, float volume = kStoredVolume, bool loop = false);
    void PlaySFX(const std::string& clipName, float delay = 0.0f, float volume = kStoredVolume, bool loop = false);
    // Back to back; what cannot be loaded is skipped.
    void PlaySFXSequence(const std::vector<std::string>& clipNames, bool loopLastOne);
    void StopSFX(int id);
    void StopSFX(const std::string& clipName);
    void PauseSFX(const std::string& clipName);
    void ResumeSFX(const std::string& clipName);
    void StopAllSFX();
    void PauseAllSFX();
    void ResumeAllSFX();

    // An id keeps its first clip.
    void AddToPlaylist(int id, Clip clip);
    bool IsInPlaylist(int id) const { return FindInPlaylist(id) != nullptr; }
    void RemoveFromPlaylist(int id);
    void RemoveFromPlaylist(const std::string& clipName);
    void EmptyPlaylist() { playlist_.clear(); }
    // The clip is decoded on a thread of its own, and listed in a later frame.
    void AsyncLoadClip(int id, const std::string& clipName, bool addToPlaylist, bool dontrelease);
    // Decodes the clip on a thread of its own, for those who load it by name later.
    void PreloadClip(const std::string& clipName);
    // Whether clips asked for so are still being decoded.
    bool IsLoading() const { return !loading_.empty(); }
    Clip LoadClip(int id, const std::string& clipName, bool addToPlaylist, bool dontrelease);
    void ReleaseClip(const std::string& clipName);
    void ClearUnusedPlayerPoolClips();

    void SaveSFXPreferences() const;
    void SaveBGMPreferences() const;
    void SaveAllPreferences() const;
    void ClearAllPreferences() const;

    // Keeps the player's node active for as long as it plays.
    static tf::Routine WaitToPlayEnd(tf::Handle<AudioPlayer> player);

    void Fields(tf::FieldList& fields) override;

    AudioManager();
    ~AudioManager() override;

private:
    using ClipCallback = std::function<void(const Clip&)>;
    struct Loading {
        bool dontrelease = false;
        std::vector<ClipCallback> callbacks;
    };

    void Init() override;
    void Dispose() override;
    void OnUpdate() override;

    // Calls `then` with the clip, or null, in this frame when it is cached and else in a later one.
    void LoadInBackground(const std::string& clipName, bool dontrelease, ClipCallback then);
    void Finish(const std::string& clipName, Clip decoded, const std::string& error);

    AudioPlayer& CreatePlayer(const std::string& name);
    AudioPlayer& GrowPool();
    AudioPlayer& PlayOnIdlePlayer(Clip clip, float delay, float volume, bool loop);
    bool IsTooSoon(int id) const;
    void ForPlayersOf(const std::string& clipName, void (AudioPlayer::*action)());
    Clip FindInPlaylist(int id) const;
    void Receive(int id, const std::string& clipName, const Clip& clip, bool addToPlaylist);

    std::map<std::string, float> sfxIntervals_;
    float musicVolume_ = 1.0f;
    float sfxVolume_ = 1.0f;
    bool isMuiscOn_ = true;
    bool isSFXOn_ = true;
    std::vector<std::pair<int, Clip>> playlist_;
    std::unique_ptr<tf::ClipLoader> loader_;
    std::map<std::string, Loading> loading_;
    int framesLoading_ = 0;
    std::vector<tf::Handle<AudioPlayer>> playerPool_;
    tf::Handle<AudioPlayer> backgroudMusicPlayer_;
};
