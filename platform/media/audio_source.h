// Plays clips. It keeps time by the frames, so it behaves the same whether or not anything is heard.
#pragma once

#include <list>
#include <memory>
#include <optional>

#include "platform/media/audio_output.h"
#include "platform/scene/component.h"

namespace tf {

// It stops when it is disabled.
class AudioSource final : public Component {
public:
    // Read when playing starts.
    std::shared_ptr<AudioClip> clip;
    // These reach what is sounding by the end of the frame.
    float volume = 1.0f;
    float pitch = 1.0f;
    bool mute = false;
    bool loop = false;

    // From the beginning. It counts as playing during the delay.
    void Play(float delaySeconds = 0.0f);
    void PlayFrom(float seconds);
    // On top of whatever plays.
    void PlayOneShot(std::shared_ptr<AudioClip> shot);
    void Pause();
    void Resume();
    void Stop() { sounds_.clear(); }

    // False while paused.
    bool IsPlaying() const { return !paused_ && !sounds_.empty(); }
    // Seconds into the clip; 0 during the delay and after the end.
    float Position() const;

    void Fields(FieldList& fields) override;

private:
    struct Sound {
        std::shared_ptr<AudioClip> clip;
        float position = 0.0f;  // negative during the delay
        bool oneShot = false;
        std::optional<Voice> voice;
    };

    void OnLateUpdate() override;
    void OnDisable() override { Stop(); }

    void Begin(std::shared_ptr<AudioClip> begun, float position, bool oneShot);
    void UpdateVoice(Sound& sound) const;

    std::list<Sound> sounds_;
    bool paused_ = false;
};

}  // namespace tf
