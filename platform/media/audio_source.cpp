/*
 * Keeps a list of sounds, each with a position that advances with the frames, and gives a sound a
 * Voice only while it is to be heard. Pause destroys the voices but keeps the positions, and
 * Resume makes new voices from there.
 */
#include "platform/media/audio_source.h"

#include "platform/scene/fields.h"

namespace tf {

void AudioSource::Play(float delaySeconds) {
    // A delay is a negative position: 0.5 seconds starts at -0.5, and the voice begins once the
    // position reaches 0.
    PlayFrom(-std::max(delaySeconds, 0.0f));
}

void AudioSource::PlayFrom(float seconds) {
    // The old sound goes even if Begin then refuses the new one. One-shots play on, and at most
    // one other sound is ever in the list.
    sounds_.remove_if([](const Sound& sound) { return !sound.oneShot; });
    Begin(clip, seconds, /*oneShot=*/false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot) {
    Begin(std::move(shot), 0.0f, /*oneShot=*/true);
}

void AudioSource::Pause() {
    paused_ = true;
    for (Sound& sound : sounds_) sound.voice.reset();
}

void AudioSource::Resume() {
    paused_ = false;
    for (Sound& sound : sounds_) UpdateVoice(sound);
}

float AudioSource::Position() const {
    const auto sound = std::ranges::find(sounds_, false, &Sound::oneShot);
    return sound != sounds_.end() ? std::max(sound->position, 0.0f) : 0.0f;
}

void AudioSource::Fields(FieldList& fields) {
    fields("clip", clip)("volume", volume)("pitch", pitch)("mute", mute)("loop", loop);
}

void AudioSource::OnLateUpdate() {
    if (paused_) return;
    // A sound is dropped a frame after its time is up, since it began somewhere inside its first frame.
    sounds_.remove_if([](const Sound& sound) { return sound.position >= sound.clip->Seconds(); });
    for (Sound& sound : sounds_) {
        UpdateVoice(sound);
        sound.position += Time().unscaledDelta * pitch;
        // In a clip of 2 seconds, 2.25 becomes 0.25, so the check for finished sounds does not
        // drop a looping one.
        if (loop && !sound.oneShot && sound.position > 0.0f)
            sound.position = std::fmod(sound.position, sound.clip->Seconds());
    }
}

void AudioSource::Begin(std::shared_ptr<AudioClip> begun, float position, bool oneShot) {
    // A clip without samples lasts 0 seconds, and a delayed start at -1 would pass the length
    // check, hence the last test.
    if (!IsRunning() || !begun || position >= begun->Seconds() || begun->samples.empty()) return;
    Sound& sound = sounds_.emplace_back();
    sound.clip = std::move(begun);
    sound.position = position;
    sound.oneShot = oneShot;
    // Starting a sound also lifts a pause, for the sounds already in the list too.
    Resume();
}

void AudioSource::UpdateVoice(Sound& sound) const {
    const Voice::Settings settings = {mute ? 0.0f : Clamp01(volume), pitch, loop && !sound.oneShot};
    if (sound.voice) {
        sound.voice->Apply(settings);
    } else if (sound.position >= 0.0f && sound.position < sound.clip->Seconds()) {
        sound.voice.emplace(sound.clip, sound.position, settings);
    }
}

}  // namespace tf
