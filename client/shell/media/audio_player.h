// One of the AudioManager's players: an audio source that remembers being paused, and which sound it was given.
#pragma once

#include <memory>
#include <string_view>

#include "platform/media/audio_source.h"

class AudioPlayer final : public tf::Component {
public:
    static constexpr int kNoSoundId = -1;

    tf::Handle<tf::AudioSource> Source;
    // Set by whoever started the clip by its id.
    int SoundId = kNoSoundId;

    // A paused player counts as playing.
    bool IsPlaying() const { return Source && (isPause_ || Source->IsPlaying()); }
    float PlaybackPosition() const { return Source ? Source->Position() : 0.0f; }
    float Volume() const { return Source ? Source->volume : 0.0f; }
    void SetVolume(float volume);
    bool Mute() const { return !Source || Source->mute; }
    void SetMute(bool mute);
    bool HasClip() const { return Source && Source->clip; }
    bool HasClip(std::string_view name) const { return HasClip() && Source->clip->name == name; }

    void Play(std::shared_ptr<tf::AudioClip> clip, float delay, float volume, bool loop);
    void PlayOnShot(std::shared_ptr<tf::AudioClip> clip, float volume);
    // These act only on a clip that is playing; one that has finished stays on the player.
    void Pause();
    void Resume();
    void Stop();

private:
    bool isPause_ = false;
};
