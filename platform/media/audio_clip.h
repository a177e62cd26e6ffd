// A sound, decoded whole.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/asset.h"

namespace tf {

class AudioClip final : public Asset {
public:
    static constexpr std::string_view kExtension = ".wav";
    static std::shared_ptr<AudioClip> Decode(const AssetSource& source);

    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(channels * sampleRate); }

    int channels = 1;  // 1 or 2
    int sampleRate = 1;
    std::vector<int16_t> samples;  // the channels take turns
};

}  // namespace tf
