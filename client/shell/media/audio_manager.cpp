/*
 * Plays music on one dedicated player and sound effects on a pool that grows when no player is
 * idle. Effects are found by name in the sounds' bundle or by id in a playlist, which must be
 * filled first. Background loads are gathered by clip name in loading_, decoded by a ClipLoader,
 * and handed out in OnUpdate, where the waiting callbacks run. Init has to come before playback
 * and the setters, since it makes the music player. Volumes and switches live in fields here and
 * reach the preferences only through the Save methods.
 */
#include "client/shell/media/audio_manager.h"

#include <filesystem>
#include <optional>

#include <fmt/core.h>

#include "client/shell/log/log.h"
#include "client/shell/media/audio_player.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/resource_mgr.h"
#include "platform/assets/bundle.h"
#include "platform/host/application.h"
#include "platform/media/clip_loader.h"
#include "platform/motion/tween/tween.h"
#include "platform/scene/fields.h"
#include "platform/scene/routine.h"
#include "platform/storage/preferences.h"

using tf::Prefs;

namespace {

constexpr float kMusicFadeSeconds = 3.0f;
// Clips take a few milliseconds each on the sound thread. Should they take this long, as when frames come faster than
// the clock, a frame waits for them, so that what is asked for comes within a known number of frames.
constexpr int kMostFramesLoading = 30;

// The frame in which the game quits still runs its tweens and completions, after the bundles have closed: nothing is
// loaded then.
bool Quitting() {
    return tf::Application::ExitStatus().has_value();
}

// Loads on the caller's time, unlike LoadInBackground, and looks for no entry in ResourceMgr's
// cache first.
AudioManager::Clip LoadByName(const std::string& clipName) {
    if (Quitting()) return nullptr;
    return AssetBundleManager::Current().LoadAsset<tf::AudioClip>(AudioManager::SoundsBundleName, clipName, false);
}

// Null when nothing is stored under the name, or when what is stored is not an audio clip.
AudioManager::Clip Cached(const std::string& clipName) {
    return std::dynamic_pointer_cast<tf::AudioClip>(ResourceMgr::Current().Get(clipName));
}

// The file of the sounds' bundle, opened as it would be to load from it.
std::optional<std::filesystem::path> SoundsBundleFile() {
    AssetBundleManager& bundles = AssetBundleManager::Current();
    const std::optional<std::string> name = bundles.GetRealAssetPath(AudioManager::SoundsBundleName);
    const std::shared_ptr<tf::Bundle> bundle = name ? bundles.LoadAssetBundle(*name) : nullptr;
    return bundle ? std::optional(bundle->File()) : std::nullopt;
}

}  // namespace

void AudioManager::SfxInterval::Fields(tf::FieldList& fields) {
    fields("name", name)("interval", interval);
}

void AudioManager::Fields(tf::FieldList& fields) {
    fields("PoolCount", PoolCount)("COMMON_INTERVAL", COMMON_INTERVAL)("SfxIntervalConfig", SfxIntervalConfig);
}

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Init() {
    // The music player must exist before the setters below, which use it unchecked.
    backgroudMusicPlayer_ = CreatePlayer("bgm_player");
    // Counts down a copy, because GrowPool writes the pool's size back to PoolCount. With
    // PoolCount 5, the first call sets it to 1, and a loop testing against the field would end
    // there.
    for (int left = PoolCount; left > 0; --left) GrowPool();
    // The fields' present values serve as defaults for keys not yet stored. The setters run after
    // the pool is filled, so that its players get the values too.
    SetIsMusicOn(Prefs().GetInt(k_MusicOnPrefs, isMuiscOn_) > 0);
    SetIsSoundOn(Prefs().GetInt(k_SoundOnPrefs, isSFXOn_) > 0);
    SetMusicVolume(Prefs().GetFloat(k_MusicVolumePrefs, musicVolume_));
    SetSoundVolume(Prefs().GetFloat(k_SoundVolumePrefs, sfxVolume_));
    for (const auto& [name, interval] : SfxIntervalConfig) sfxIntervals_.emplace(name, interval);
}

void AudioManager::Dispose() {
    // The loader goes first, then those waiting for it: their callbacks are dropped without being
    // called.
    loader_.reset();
    loading_.clear();
    EmptyPlaylist();
    // The pool is emptied before its players are destroyed, so the member no longer lists them
    // while that happens.
    for (const auto& player : std::exchange(playerPool_, {})) {
        if (!player) continue;
        player->Stop();
        player->node().Destroy();
    }
}

// Also stores the volume, for saving and for later tracks; ChangeMusicVolumeTo changes the player
// alone.
void AudioManager::SetMusicVolume(float volume) {
    ChangeMusicVolumeTo(volume);
    musicVolume_ = volume;
}

void AudioManager::SetSoundVolume(float volume) {
    for (const auto& player : playerPool_) player->SetVolume(volume);
    sfxVolume_ = volume;
}

void AudioManager::SetIsMusicOn(bool on) {
    backgroudMusicPlayer_->SetMute(!on);
    isMuiscOn_ = on;
}

void AudioManager::SetIsSoundOn(bool on) {
    for (const auto& player : playerPool_) player->SetMute(!on);
    isSFXOn_ = on;
}

void AudioManager::ChangeMusicVolumeTo(float volume) {
    backgroudMusicPlayer_->SetVolume(volume);
}

// A passing change: sfxVolume_ stays, and idle players are left out, as PlayOnIdlePlayer gives
// them a volume when they next start.
void AudioManager::ChangeSoundVolumeTo(float volume) {
    for (const auto& player : playerPool_) {
        if (player->IsPlaying()) player->SetVolume(volume);
    }
}

void AudioManager::PlayBGM(const std::string& clipName, float delay, float volume, bool loop) {
    // The old track stops at once, so there is silence while the new clip loads.
    StopBGM();
    const auto play = [self = tf::Handle(this), delay, volume, loop](const Clip& clip) {
        if (!self || !clip) return;
        // The stored volume is read when the clip arrives, so a change made during the load still
        // counts.
        const float chosen = volume == kStoredVolume ? self->musicVolume_ : volume;
        AudioPlayer& player = *self->backgroudMusicPlayer_;
        // The fade's first step comes after the device has begun to play, so the start is silent already.
        player.Play(clip, delay, 0.0f, loop);
        tf::Tweens(&player).Value(0.0f, chosen, kMusicFadeSeconds, [&player](float now) { player.SetVolume(now); });
    };
    LoadInBackground(clipName, false, play);
}

void AudioManager::StopBGM() {
    backgroudMusicPlayer_->Stop();
}

void AudioManager::PauseBGM() {
    backgroudMusicPlayer_->Pause();
}

void AudioManager::ResumeBGM() {
    backgroudMusicPlayer_->Resume();
}

void AudioManager::PlaySFX(int id, float delay, float volume, bool loop) {
    Clip clip = FindInPlaylist(id);
    if (!clip) {
        Log::LogWarning(fmt::format("[audio] could not found the clip id: [{0}] from playlist!", id));
        Log::LogWarning("PlaySFX clip is null id:" + std::to_string(id));
        return;
    }
    // A repeat that comes too soon is dropped without a log. The id is put on the player so that
    // IsTooSoon and StopSFX can find it by id.
    if (!IsTooSoon(id)) PlayOnIdlePlayer(std::move(clip), delay, volume, loop).SoundId = id;
}

// Needs no playlist entry, and is not held back by IsTooSoon.
void AudioManager::PlaySFX(const std::string& clipName, float delay, float volume, bool loop) {
    if (Clip clip = LoadByName(clipName)) PlayOnIdlePlayer(std::move(clip), delay, volume, loop);
}

// Starts all the clips now, each delayed by the length of those before it: lengths of 1.5 s and 2
// s give delays of 0, 1.5 and 3.5 s. A clip that is missing leaves no gap.
void AudioManager::PlaySFXSequence(const std::vector<std::string>& clipNames, bool loopLastOne) {
    float delay = 0.0f;
    for (const std::string& name : clipNames) {
        const Clip clip = name.empty() ? nullptr : LoadByName(name);
        if (!clip) continue;
        // Compares addresses, not text, so in "a", "b", "a" just the final "a" loops.
        PlayOnIdlePlayer(clip, delay, kStoredVolume, loopLastOne && &name == &clipNames.back());
        delay += clip->Seconds();
    }
}

void AudioManager::StopSFX(int id) {
    for (const auto& player : playerPool_) {
        if (player->SoundId == id) player->Stop();
    }
}

void AudioManager::StopSFX(const std::string& clipName) {
    ForPlayersOf(clipName, &AudioPlayer::Stop);
}

void AudioManager::PauseSFX(const std::string& clipName) {
    ForPlayersOf(clipName, &AudioPlayer::Pause);
}

void AudioManager::ResumeSFX(const std::string& clipName) {
    ForPlayersOf(clipName, &AudioPlayer::Resume);
}

void AudioManager::StopAllSFX() {
    for (const auto& player : playerPool_) player->Stop();
}

void AudioManager::PauseAllSFX() {
    for (const auto& player : playerPool_) player->Pause();
}

void AudioManager::ResumeAllSFX() {
    for (const auto& player : playerPool_) player->Resume();
}

void AudioManager::AddToPlaylist(int id, Clip clip) {
    // The first clip under an id stays; a second one is refused with a warning, even if it is the
    // same clip.
    if (const Clip present = FindInPlaylist(id)) {
        Log::LogWarning(
            fmt::format("[audio] same audio clip name: [{0}] id: [{1}] try add to playlist!", present->name, id));
    } else if (clip) {
        playlist_.emplace_back(id, std::move(clip));
    }
}

void AudioManager::RemoveFromPlaylist(int id) {
    std::erase_if(playlist_, [id](const auto& entry) { return entry.first == id; });
}

void AudioManager::RemoveFromPlaylist(const std::string& clipName) {
    // Reads the name unchecked, which relies on AddToPlaylist keeping null clips out. One entry is
    // removed, the first with that name.
    const auto entry = std::ranges::find(playlist_, clipName, [](const auto& each) { return each.second->name; });
    if (entry != playlist_.end()) playlist_.erase(entry);
}

void AudioManager::AsyncLoadClip(int id, const std::string& clipName, bool addToPlaylist, bool dontrelease) {
    // For a cached clip the callback runs before this call returns; otherwise it runs from a later
    // Finish.
    LoadInBackground(clipName, dontrelease, [self = tf::Handle(this), id, clipName, addToPlaylist](const Clip& clip) {
        // Someone who could not wait may have loaded and listed the same clip meanwhile.
        if (self) self->Receive(id, clipName, clip, addToPlaylist && self->FindInPlaylist(id) != clip);
    });
}

// The callback does nothing: the gain is that Finish puts the clip into ResourceMgr, where the
// next background request finds it.
void AudioManager::PreloadClip(const std::string& clipName) {
    LoadInBackground(clipName, false, [](const Clip&) {});
}

AudioManager::Clip AudioManager::LoadClip(int id, const std::string& clipName, bool addToPlaylist, bool dontrelease) {
    Clip clip = ResourceMgr::Current().LoadAudioClip(SoundsBundleName, clipName, dontrelease);
    Receive(id, clipName, clip, addToPlaylist);
    return clip;
}

// The playlist, the resource cache and the pool's players can each hold the clip, so all three let
// go of it. The music player is not touched.
void AudioManager::ReleaseClip(const std::string& clipName) {
    RemoveFromPlaylist(clipName);
    ResourceMgr::Current().Remove(clipName);
    for (const auto& player : playerPool_) {
        if (!player->HasClip(clipName)) continue;
        player->Stop();
        player->Source->clip = nullptr;
    }
}

void AudioManager::ClearUnusedPlayerPoolClips() {
    for (const auto& player : playerPool_) {
        if (!player->IsPlaying()) player->Source->clip = nullptr;
    }
}

void AudioManager::SaveSFXPreferences() const {
    Prefs().SetInt(k_SoundOnPrefs, isSFXOn_);
    Prefs().SetFloat(k_SoundVolumePrefs, sfxVolume_);
    Prefs().Save();
}

void AudioManager::SaveBGMPreferences() const {
    Prefs().SetInt(k_MusicOnPrefs, isMuiscOn_);
    Prefs().SetFloat(k_MusicVolumePrefs, musicVolume_);
    Prefs().Save();
}

void AudioManager::SaveAllPreferences() const {
    SaveSFXPreferences();
    SaveBGMPreferences();
}

// Removes the stored values alone. The fields keep theirs, and a later save writes them again.
void AudioManager::ClearAllPreferences() const {
    for (const char* key : {k_MusicOnPrefs, k_SoundOnPrefs, k_MusicVolumePrefs, k_SoundVolumePrefs})
        Prefs().DeleteKey(key);
    Prefs().Save();
}

// The player must exist at the start. The handle is tested again after each frame, since the
// player may be destroyed while this waits.
tf::Routine AudioManager::WaitToPlayEnd(tf::Handle<AudioPlayer> player) {
    player->node().SetActive(true);
    while (player && player->IsPlaying()) co_await tf::NextFrame();
    if (player) player->node().SetActive(false);
}

void AudioManager::OnUpdate() {
    if (!loader_) return;
    // Counts the frames in a row that begin with a load pending. On the 30th, AwaitDone takes the
    // place of TakeDone; the count returns to 0 once a frame finds nothing pending.
    framesLoading_ = loading_.empty() ? 0 : framesLoading_ + 1;
    const bool waits = framesLoading_ >= kMostFramesLoading;
    for (tf::ClipLoader::Done& done : waits ? loader_->AwaitDone() : loader_->TakeDone()) {
        Finish(done.name, std::move(done.clip), done.error);
    }
}

void AudioManager::LoadInBackground(const std::string& clipName, bool dontrelease, ClipCallback then) {
    if (const Clip cached = Cached(clipName)) return then(cached);
    // While the game quits, the callback is dropped and never called.
    if (Quitting()) return;
    Loading& loading = loading_[clipName];
    // One request with dontrelease is enough to set it for the shared load.
    loading.dontrelease = loading.dontrelease || dontrelease;
    loading.callbacks.push_back(std::move(then));
    // Later requests join the first: three for one clip make one request to the loader and three
    // callbacks.
    if (loading.callbacks.size() > 1) return;
    const std::optional<std::filesystem::path> bundle = SoundsBundleFile();
    // Failure goes through Finish too, which removes the entry. If it stayed, later requests for
    // the name would join a load that never ends.
    if (!bundle) return Finish(clipName, nullptr, "the sounds cannot be opened");
    if (!loader_) loader_ = std::make_unique<tf::ClipLoader>();
    loader_->Request(*bundle, clipName);
}

void AudioManager::Finish(const std::string& clipName, Clip decoded, const std::string& error) {
    // The entry is taken out before the callbacks run, so a callback that asks for the same name
    // does not add to the list being walked.
    const auto loading = loading_.extract(clipName);
    if (loading.empty()) return;
    // One who could not wait may have loaded it meanwhile, and that clip is the one in use.
    Clip clip = Cached(clipName);
    if (!clip && decoded) {
        // The clip is cached before the callbacks run, so that they can already find it by name.
        ResourceMgr::Current().Add(clipName, decoded, loading.mapped().dontrelease);
        clip = std::move(decoded);
    }
    if (!clip) Log::LogError(fmt::format("[audio] load clip: [{0}] failed: {1}", clipName, error));
    // After a failure the callbacks still run, with a null clip, so each must test for it.
    for (const ClipCallback& then : loading.mapped().callbacks) then(clip);
}

AudioPlayer& AudioManager::CreatePlayer(const std::string& name) {
    tf::Node& holder = tf::Node::Create(name, &node());
    AudioPlayer& player = holder.Add<AudioPlayer>();
    player.Source = holder.Add<tf::AudioSource>();
    return player;
}

AudioPlayer& AudioManager::GrowPool() {
    // The size before the addition numbers the player, so the first is sfx_player_0.
    AudioPlayer& player = CreatePlayer("sfx_player_" + std::to_string(playerPool_.size()));
    playerPool_.emplace_back(player);
    PoolCount = static_cast<int>(playerPool_.size());
    return player;
}

AudioPlayer& AudioManager::PlayOnIdlePlayer(Clip clip, float delay, float volume, bool loop) {
    const auto idle = std::ranges::find_if(playerPool_, [](const auto& player) { return !player->IsPlaying(); });
    AudioPlayer& player = idle != playerPool_.end() ? **idle : GrowPool();
    // Set at each start, because a player that GrowPool has just made missed any earlier
    // SetIsSoundOn.
    player.SetMute(!isSFXOn_);
    player.Play(std::move(clip), delay, volume == kStoredVolume ? sfxVolume_ : volume, loop);
    return player;
}

// True if a playing player with this id is still within the interval. With 0.2 s, a position of
// 0.15 s blocks the repeat and 0.25 s does not; with several such players, one is enough to block.
// The interval is looked up by the clip's name, and COMMON_INTERVAL stands in where none is
// configured.
bool AudioManager::IsTooSoon(int id) const {
    return std::ranges::any_of(playerPool_, [&](const auto& player) {
        if (player->SoundId != id || !player->IsPlaying() || !player->HasClip()) return false;
        const auto own = sfxIntervals_.find(player->Source->clip->name);
        return player->PlaybackPosition() < (own != sfxIntervals_.end() ? own->second : COMMON_INTERVAL);
    });
}

// Covers the pool only, so music that uses the same clip plays on.
void AudioManager::ForPlayersOf(const std::string& clipName, void (AudioPlayer::*action)()) {
    for (const auto& player : playerPool_) {
        if (player->HasClip(clipName)) (*player.*action)();
    }
}

AudioManager::Clip AudioManager::FindInPlaylist(int id) const {
    const auto entry = std::ranges::find(playlist_, id, &std::pair<int, Clip>::first);
    return entry != playlist_.end() ? entry->second : nullptr;
}

void AudioManager::Receive(int id, const std::string& clipName, const Clip& clip, bool addToPlaylist) {
    // Logs the id as well, which Finish does not know.
    if (!clip) return Log::LogError(fmt::format("[audio] load clip: [{0}] id: [{1}] failed!", clipName, id));
    if (addToPlaylist) AddToPlaylist(id, clip);
}
