// A video held in memory, still compressed, with its first sound track decoded.
#pragma once

#include <memory>
#include <stop_token>
#include <string>

#include "platform/media/audio_clip.h"
#include "platform/render/picture.h"

namespace tf {

class VideoFile {
public:
    // Reads all of a path, or a file, http or https URL, so it belongs on a thread of its own. Throws when the video
    // cannot be read, is too large, or `stop` is requested.
    VideoFile(const std::string& url, const std::stop_token& stop);
    ~VideoFile();

    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    double Seconds() const { return seconds_; }
    int FrameCount() const;
    // Null for a silent video.
    const std::shared_ptr<AudioClip>& Sound() const { return sound_; }

    // The frame that shows at a time, counted from 0.
    int FrameAt(double seconds) const;
    // Cheapest for the frame after the one asked for last. A damaged frame leaves the picture as it was.
    const Picture& Decode(int frame);

private:
    struct Stream;

    std::unique_ptr<Stream> stream_;
    std::shared_ptr<AudioClip> sound_;
    Picture picture_;
    double seconds_ = 0.0;
};

}  // namespace tf
