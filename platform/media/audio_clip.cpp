#include "platform/media/audio_clip.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <stdexcept>

#include <sndfile.h>

namespace tf {
namespace {

constexpr sf_count_t kMostFrames = sf_count_t{32} << 20;
// A compressed sound may claim any number of frames in a few bytes, so its samples are read a step at a time, each
// step at most as many frames as the file has bytes.
constexpr sf_count_t kLeastStep = sf_count_t{1} << 16;

// Lets libsndfile read bytes in memory.
struct MemoryFile {
    static MemoryFile& Of(void* file) { return *static_cast<MemoryFile*>(file); }

    static sf_count_t Length(void* file) { return std::ssize(Of(file).bytes); }
    static sf_count_t Tell(void* file) { return Of(file).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* file) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(file) : Length(file);
        return Of(file).position = origin + std::clamp(offset, -origin, Length(file) - origin);
    }

    static sf_count_t Read(void* target, sf_count_t count, void* file) {
        const auto copied = static_cast<sf_count_t>(Of(file).bytes.copy(static_cast<char*>(target), count, Tell(file)));
        Of(file).position += copied;
        return copied;
    }

    std::string_view bytes;
    sf_count_t position = 0;
};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(const AssetSource& source) {
    MemoryFile memory{source.bytes};
    SF_VIRTUAL_IO access{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, nullptr, MemoryFile::Tell};
    SF_INFO format{};
    std::unique_ptr<SNDFILE, decltype(&sf_close)> file(nullptr, sf_close);
    {
        // A failed open leaves its reason in one buffer for the whole library, and clips decode on the sound thread
        // as well as on the main one.
        static std::mutex opening;
        const std::scoped_lock lock(opening);
        file.reset(sf_open_virtual(&access, SFM_READ, &format, &memory));
        if (!file) throw std::runtime_error(source.file + ": " + sf_strerror(nullptr));
    }
    if (format.channels > 2 || format.frames > kMostFrames) {
        throw std::runtime_error(source.file + ": the sound is too long, or has more than two channels");
    }

    auto clip = std::make_shared<AudioClip>();
    clip->channels = format.channels;
    clip->sampleRate = format.samplerate;
    std::vector<int16_t>& samples = clip->samples;
    const sf_count_t step = std::max(std::ssize(source.bytes), kLeastStep);
    for (sf_count_t frames = 0; frames < format.frames;) {
        const sf_count_t wanted = std::min(format.frames - frames, step);
        samples.resize((frames + wanted) * format.channels);
        const sf_count_t read = sf_readf_short(file.get(), samples.data() + frames * format.channels, wanted);
        frames += std::max(read, sf_count_t{0});
        samples.resize(frames * format.channels);
        if (read < wanted) break;
    }
    // Growing step by step leaves room that a clip kept in the cache would hold for good.
    samples.shrink_to_fit();
    return clip;
}

}  // namespace tf
