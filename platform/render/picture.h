// Pixels in memory, and their files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/color32.h"

namespace tf {

struct Picture {
    static constexpr int kLargestSide = 4096;

    int width = 0;
    int height = 0;
    std::vector<Color32> pixels;  // Rows from the top; straight alpha.

    Picture() = default;
    Picture(int width, int height, Color32 fill = {0, 0, 0, 0})
        : width(width), height(height), pixels(static_cast<size_t>(width) * height, fill) {}

    Color32& At(int x, int row) { return pixels[static_cast<size_t>(row) * width + x]; }
    const Color32& At(int x, int row) const { return pixels[static_cast<size_t>(row) * width + x]; }
};

// Reads a PNG or JPEG file's bytes. Throws std::runtime_error when they are damaged or a side is over kLargestSide.
Picture DecodePicture(std::string_view bytes);
std::string EncodePng(const Picture& picture);

}  // namespace tf
