/*
 * Reads a whole video into memory through FFmpeg and decodes single frames on request. The
 * constructor does all the reading: picture packets stay compressed, while sound packets are
 * decoded at once into a stereo clip. Afterwards FrameAt turns a time into an index into the
 * sorted frame times, and Decode turns that index into a picture. Calls of Decode share one
 * decoder, one place in the packets and one picture, so decoding another frame overwrites the
 * earlier result.
 */
#include "platform/media/video_file.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace tf {
namespace {

// For the compressed pictures, and again for the decoded sound.
constexpr size_t kMostBytes = size_t{256} << 20;

// FFmpeg's free functions take the address of a pointer and null it. Here that is the address of
// the parameter, a copy of what the unique_ptr holds.
template <class T, void (*kFree)(T**)>
struct Free {
    void operator()(T* object) const { kFree(&object); }
};

template <class T, void (*kFree)(T**)>
using Owned = std::unique_ptr<T, Free<T, kFree>>;

using Container = Owned<AVFormatContext, avformat_close_input>;
using Decoder = Owned<AVCodecContext, avcodec_free_context>;
using Frame = Owned<AVFrame, av_frame_free>;
using Packet = Owned<AVPacket, av_packet_free>;
using Resampler = Owned<SwrContext, swr_free>;

// Passes a result of 0 or more through, so a call that returns an index can be wrapped in place. A
// negative one becomes an exception with FFmpeg's text.
int Check(int result) {
    if (result >= 0) return result;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, reason, sizeof reason);
    throw std::runtime_error(reason);
}

Container Open(const std::string& url, const std::stop_token& stop) {
    AVFormatContext* container = avformat_alloc_context();
    // FFmpeg polls this while it blocks, and a nonzero answer aborts the call. It keeps a pointer
    // to the caller's token, which must therefore outlive the container.
    container->interrupt_callback = {
        [](void* token) -> int { return static_cast<std::stop_token*>(token)->stop_requested(); },
        const_cast<std::stop_token*>(&stop)};
    AVDictionary* options = nullptr;
    // A remote playlist must not be able to name local files.
    av_dict_set(&options, "protocol_whitelist", url.starts_with("http") ? "http,https,tcp,tls" : "file", 0);
    av_dict_set(&options, "tls_verify", "1", 0);
    av_dict_set(&options, "rw_timeout", "15000000", 0);  // microseconds
    const int result = avformat_open_input(&container, url.c_str(), nullptr, &options);
    // Freed before the check, which may throw. On failure FFmpeg has already freed the container
    // as well, so it gets its owner only after the check.
    av_dict_free(&options);
    Check(result);
    Container opened(container);
    Check(avformat_find_stream_info(container, nullptr));
    return opened;
}

Decoder DecoderFor(const AVStream& stream) {
    const AVCodec* codec = avcodec_find_decoder(stream.codecpar->codec_id);
    if (!codec) throw std::runtime_error("unknown encoding");
    Decoder decoder(avcodec_alloc_context3(codec));
    // The parameters are copied, so the decoder goes on working after the container is closed.
    Check(avcodec_parameters_to_context(decoder.get(), stream.codecpar));
    Check(avcodec_open2(decoder.get(), codec, nullptr));
    return decoder;
}

// Turns the packets of a sound track into a stereo clip.
class SoundReader {
public:
    explicit SoundReader(const AVStream& stream) : decoder_(DecoderFor(stream)) {
        clip->channels = 2;
        clip->sampleRate = std::max(decoder_->sample_rate, 1);
    }

    // Null ends the track.
    void Take(const AVPacket* packet) {
        avcodec_send_packet(decoder_.get(), packet);
        // One packet can yield no frame, one or several, so the decoder is emptied each time. A
        // packet that it rejects is passed over without an error.
        while (avcodec_receive_frame(decoder_.get(), decoded_.get()) >= 0) {
            const Frame stereo(av_frame_alloc());
            av_channel_layout_default(&stereo->ch_layout, clip->channels);
            stereo->format = AV_SAMPLE_FMT_S16;
            stereo->sample_rate = clip->sampleRate;
            if (decoded_->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
                av_channel_layout_default(&decoded_->ch_layout, decoded_->ch_layout.nb_channels);
            }
            Check(swr_convert_frame(resampler_.get(), stereo.get(), decoded_.get()));
            const auto* samples = reinterpret_cast<const int16_t*>(stereo->data[0]);
            clip->samples.insert(clip->samples.end(), samples, samples + stereo->nb_samples * clip->channels);
            // At 48,000 Hz a second takes 48,000 * 2 * 2 = 192,000 bytes, so the limit is reached
            // after about 23 minutes.
            if (clip->samples.size() * sizeof(int16_t) > kMostBytes) throw std::runtime_error("the sound is too long");
        }
    }

    std::shared_ptr<AudioClip> clip = std::make_shared<AudioClip>();

private:
    Decoder decoder_;
    Frame decoded_{av_frame_alloc()};
    Resampler resampler_{swr_alloc()};
};

int64_t TimeOf(const AVPacket& packet) {
    return packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
}

}  // namespace

struct VideoFile::Stream {
    // The last packet at or before a time from which decoding can begin.
    size_t KeyPacketFor(int64_t time) const {
        // In decoding order times can go back and forth, so the search does not end at the first
        // later packet. Without a match, decoding begins at packet 0.
        size_t key = 0;
        for (size_t i = 0; i < packets.size(); ++i) {
            if ((packets[i]->flags & AV_PKT_FLAG_KEY) && TimeOf(*packets[i]) <= time) key = i;
        }
        return key;
    }

    bool DecodeNext() {
        while (avcodec_receive_frame(decoder.get(), frame.get()) < 0) {
            if (nextPacket > packets.size()) return false;
            // One null packet after the last makes the decoder give up the frames it holds back.
            avcodec_send_packet(decoder.get(), nextPacket < packets.size() ? packets[nextPacket].get() : nullptr);
            ++nextPacket;
        }
        decodedTime = frame->best_effort_timestamp;
        return true;
    }

    Decoder decoder;
    Frame frame{av_frame_alloc()};
    std::unique_ptr<SwsContext, decltype(&sws_freeContext)> converter{nullptr, sws_freeContext};
    std::vector<Packet> packets;  // in decoding order
    std::vector<int64_t> times;   // of the frames, in showing order
    double secondsPerTick = 0.0;
    size_t nextPacket = 0;
    int64_t decodedTime = INT64_MIN;
};

VideoFile::VideoFile(const std::string& url, const std::stop_token& stop) : stream_(std::make_unique<Stream>()) {
    av_log_set_level(AV_LOG_QUIET);
    const Container container = Open(url, stop);
    const int videoIndex = Check(av_find_best_stream(container.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0));
    // Not checked, because a negative index only means that there is no sound. No packet carries
    // such an index, so the loop below does not touch a null `sound`.
    const int soundIndex = av_find_best_stream(container.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    const AVStream& video = *container->streams[videoIndex];
    const auto [shorter, longer] = std::minmax(video.codecpar->width, video.codecpar->height);
    if (shorter < 1 || longer > Picture::kLargestSide) throw std::runtime_error("the picture's size is not supported");
    picture_ = Picture(video.codecpar->width, video.codecpar->height, {0, 0, 0, 255});
    stream_->decoder = DecoderFor(video);
    stream_->secondsPerTick = av_q2d(video.time_base);
    const auto sound = soundIndex >= 0 ? std::make_unique<SoundReader>(*container->streams[soundIndex]) : nullptr;

    for (size_t bytes = 0;;) {
        Packet packet(av_packet_alloc());
        const int result = av_read_frame(container.get(), packet.get());
        if (result == AVERROR_EOF) break;
        Check(result);
        if (packet->stream_index == soundIndex) sound->Take(packet.get());
        if (packet->stream_index != videoIndex || TimeOf(*packet) == AV_NOPTS_VALUE) continue;
        // The packet structure counts too, so that very many tiny packets also reach the limit.
        bytes += packet->size + sizeof(AVPacket);
        if (bytes > kMostBytes) throw std::runtime_error("the video is too large");
        stream_->times.push_back(TimeOf(*packet));
        stream_->packets.push_back(std::move(packet));
    }
    if (stream_->times.empty()) throw std::runtime_error("the video has no frames");
    if (sound) {
        sound->Take(nullptr);
        sound_ = sound->clip;
    }

    // From here on an index into the times is a frame's number in showing order, and no longer
    // matches the packet at the same index.
    std::ranges::sort(stream_->times);
    const double ticks = static_cast<double>(stream_->times.back()) - static_cast<double>(stream_->times.front());
    // The last frame shows for as long as the others do on average.
    seconds_ = ticks * stream_->secondsPerTick * FrameCount() / std::max(FrameCount() - 1, 1);
}

VideoFile::~VideoFile() = default;

int VideoFile::FrameCount() const {
    return static_cast<int>(stream_->times.size());
}

int VideoFile::FrameAt(double seconds) const {
    const std::vector<int64_t>& times = stream_->times;
    const double time = static_cast<double>(times.front()) + seconds / stream_->secondsPerTick;
    // With times 0, 1 and 2 at 0.1 s per tick, 0.15 s is tick 1.5. The first later time has index
    // 2, so frame 1 shows. A time before the start gives frame 0, one past the end the last frame.
    const auto after = std::ranges::upper_bound(times, time, {}, [](int64_t t) { return static_cast<double>(t); });
    return std::max(static_cast<int>(after - times.begin()) - 1, 0);
}

const Picture& VideoFile::Decode(int frame) {
    Stream& stream = *stream_;
    const int64_t time = stream.times.at(frame);
    if (time == stream.decodedTime) return picture_;
    const size_t key = stream.KeyPacketFor(time);
    // Going back needs a fresh start from a key packet. Going forward jumps only when a key packet
    // lies beyond the next one to send; otherwise decoding runs on from where it is, as it does
    // for the following frame.
    if (time < stream.decodedTime || key > stream.nextPacket) {
        avcodec_flush_buffers(stream.decoder.get());
        stream.nextPacket = key;
    }
    do {
        if (!stream.DecodeNext()) return picture_;
    } while (stream.decodedTime < time);

    const AVFrame& decoded = *stream.frame;
    // The old context is either reused or freed inside the call, so the unique_ptr has to let go
    // of it first.
    stream.converter.reset(sws_getCachedContext(stream.converter.release(), decoded.width, decoded.height,
                                                static_cast<AVPixelFormat>(decoded.format), Width(), Height(),
                                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    // The converter writes whole vectors, so it gets a frame of the library's own, which has room past each row.
    const Frame rgba(av_frame_alloc());
    if (!stream.converter || sws_scale_frame(stream.converter.get(), rgba.get(), &decoded) < 0) return picture_;
    for (int row = 0; row < Height(); ++row) {
        std::copy_n(reinterpret_cast<const Color32*>(rgba->data[0] + row * rgba->linesize[0]), Width(),
                    &picture_.At(0, row));
    }
    return picture_;
}

}  // namespace tf
