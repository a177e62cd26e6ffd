// The sound device, and the voices that sound on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/media/audio_clip.h"
#include "platform/scene/world.h"

struct ALCcontext_struct;
struct ALCdevice_struct;

namespace tf {

// Silent until it is opened, as it stays in a headless run and on a machine without a sound device.
class AudioOutput final : public System {
public:
    static constexpr int kLoopbackRate = 44100;

    ~AudioOutput() override;

    void OpenDevice();
    // A device that mixes only when Mix asks it to, in mono.
    void OpenLoopback();
    std::vector<int16_t> Mix(int sampleCount);

private:
    friend class Voice;

    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned name = 0;
    };

    void Open(ALCdevice_struct* device, const int* attributes);
    unsigned BufferOf(const std::shared_ptr<const AudioClip>& clip);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    std::vector<Buffer> buffers_;
};

// One clip sounding from some position on, until the voice is destroyed.
class Voice {
public:
    struct Settings {
        float gain = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
    };

    Voice(std::shared_ptr<const AudioClip> clip, float fromSeconds, const Settings& settings);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void Apply(const Settings& settings);

private:
    std::shared_ptr<const AudioClip> clip_;
    Handle<AudioOutput> output_;  // null when the voice is silent
    unsigned source_ = 0;
};

}  // namespace tf
