/*
 * Plays clips through OpenAL. AudioOutput owns the device, its context and a buffer for each clip
 * in use, and a Voice owns one source that plays such a buffer. Without a context Mix gives
 * silence and a new voice has no source; it stays silent even if a device is opened later, because
 * only the constructor makes a source.
 */
#include "platform/media/audio_output.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "platform/base/log.h"

namespace tf {

AudioOutput::~AudioOutput() {
    if (!context_) return;
    // Buffers can be deleted only while the context is current, and the device can be closed only
    // after its context is gone.
    for (const Buffer& buffer : buffers_) alDeleteBuffers(1, &buffer.name);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

void AudioOutput::OpenDevice() {
    Open(alcOpenDevice(nullptr), nullptr);
}

void AudioOutput::OpenLoopback() {
    const ALCint format[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_MONO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_SHORT_SOFT, ALC_FREQUENCY, kLoopbackRate, 0};
    Open(alcLoopbackOpenDeviceSOFT(nullptr), format);
}

// The samples start at zero, which is silence. In mono at kLoopbackRate, 22050 of them last half a
// second. Only a loopback device can be rendered this way.
std::vector<int16_t> AudioOutput::Mix(int sampleCount) {
    std::vector<int16_t> samples(sampleCount);
    if (context_) alcRenderSamplesSOFT(device_, samples.data(), sampleCount);
    return samples;
}

void AudioOutput::Open(ALCdevice* device, const int* attributes) {
    context_ = device ? alcCreateContext(device, attributes) : nullptr;
    if (!context_) {
        if (device) alcCloseDevice(device);
        return LogInfo("there is no sound device, so the game is silent");
    }
    device_ = device;
    alcMakeContextCurrent(context_);
}

unsigned AudioOutput::BufferOf(const std::shared_ptr<const AudioClip>& clip) {
    // A voice holds its clip, so the buffer of a clip that is gone is not in use.
    std::erase_if(buffers_, [](const Buffer& buffer) {
        if (buffer.clip.expired()) alDeleteBuffers(1, &buffer.name);
        return buffer.clip.expired();
    });
    for (const Buffer& buffer : buffers_) {
        // Compares identity, not content. The list holds weak pointers, so it does not keep a clip
        // alive.
        if (buffer.clip.lock() == clip) return buffer.name;
    }
    Buffer& buffer = buffers_.emplace_back(Buffer{clip});
    alGenBuffers(1, &buffer.name);
    alBufferData(buffer.name, clip->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip->samples.data(),
                 static_cast<ALsizei>(clip->samples.size() * sizeof(int16_t)), clip->sampleRate);
    return buffer.name;
}

Voice::Voice(std::shared_ptr<const AudioClip> clip, float fromSeconds, const Settings& settings)
    : clip_(std::move(clip)) {
    auto& output = Use<AudioOutput>();
    if (!output.context_) return;
    alGenSources(1, &source_);
    // The mixer has a few hundred voices; one more stays silent.
    if (!alIsSource(source_)) return;
    // Set only once a source exists, so it also tells Apply and the destructor that there is one.
    output_ = output;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(output.BufferOf(clip_)));
    // The offset refers to the attached buffer, so it comes after the buffer and before playing.
    alSourcef(source_, AL_SEC_OFFSET, fromSeconds);
    Apply(settings);
    alSourcePlay(source_);
}

Voice::~Voice() {
    if (output_) alDeleteSources(1, &source_);
}

void Voice::Apply(const Settings& settings) {
    if (!output_) return;
    alSourcef(source_, AL_GAIN, settings.gain);
    alSourcef(source_, AL_PITCH, settings.pitch);
    alSourcei(source_, AL_LOOPING, settings.loop);
}

}  // namespace tf
