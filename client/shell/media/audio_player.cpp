/*
 * Forwards to one audio source and keeps isPause_ beside it, so that a paused clip still counts as
 * playing.
 */
#include "client/shell/media/audio_player.h"

#include "platform/base/math.h"

void AudioPlayer::SetVolume(float volume) {
    if (Source) Source->volume = tf::Clamp01(volume);
}

void AudioPlayer::SetMute(bool mute) {
    if (Source) Source->mute = mute;
}

void AudioPlayer::Play(std::shared_ptr<tf::AudioClip> clip, float delay, float volume, bool loop) {
    // Cleared on each start, so a caller that plays by id has to set SoundId after this call.
    SoundId = kNoSoundId;
    Source->clip = std::move(clip);
    Source->volume = volume;
    Source->loop = loop;
    Source->Play(delay);
}

void AudioPlayer::PlayOnShot(std::shared_ptr<tf::AudioClip> clip, float volume) {
    SoundId = kNoSoundId;
    Source->volume = volume;
    Source->PlayOneShot(std::move(clip));
}

void AudioPlayer::Pause() {
    if (!HasClip() || !IsPlaying()) return;
    Source->Pause();
    isPause_ = true;
}

void AudioPlayer::Resume() {
    // A paused player passes this guard because isPause_ makes IsPlaying() true.
    if (!HasClip() || !IsPlaying()) return;
    Source->Resume();
    isPause_ = false;
}

void AudioPlayer::Stop() {
    if (!HasClip() || !IsPlaying()) return;
    Source->Stop();
    Source->clip = nullptr;
    isPause_ = false;
}
