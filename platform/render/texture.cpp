/*
 * Holds a picture for drawing, along with the encoded file it came from, if any. Pixels decodes
 * that file again when TakePixels has emptied the picture. Paste makes the pixels differ from the
 * file, so it drops the file and widens the range of stale rows.
 */
#include "platform/render/texture.h"

#include <algorithm>
#include <stdexcept>

namespace tf {

std::shared_ptr<Texture> Texture::Decode(const AssetSource& source) {
    try {
        return std::make_shared<Texture>(DecodePicture(source.bytes), source.bytes);
    } catch (const std::exception& error) {
        throw std::runtime_error(source.file + ": " + error.what());
    }
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>(Picture(1, 1, Color32{}));
    return white;
}

Texture::Texture(Picture picture, std::string file) : picture_(std::move(picture)), file_(std::move(file)) {
    if (picture_.pixels.empty()) throw std::invalid_argument("a texture needs at least one pixel");
}

const Picture& Texture::Pixels() const {
    // The same bytes decoded before, so they decode again to the same size.
    if (picture_.pixels.empty()) picture_ = DecodePicture(file_);
    return picture_;
}

std::vector<Color32> Texture::TakePixels() const {
    // Brings back pixels already let go, so the caller does not get an empty list. The exchange
    // leaves width and height, which Size still needs.
    Pixels();
    return std::exchange(picture_.pixels, {});
}

Rect Texture::UvOf(const Rect& area) const {
    const Vec2 size = Size();
    // Flips y, as areas count down from the top. In a texture 100 high, rows 10 to 30 become 0.7
    // to 0.9.
    return {area.x / size.x, 1 - area.Max().y / size.y, area.width / size.x, area.height / size.y};
}

void Texture::Paste(const Picture& part, int left, int top) {
    // Subtracting, after the check for negatives, avoids the overflow that left + part.width could
    // have.
    if (left < 0 || top < 0 || part.width > Width() - left || part.height > Height() - top) {
        throw std::out_of_range("the picture does not fit into the texture");
    }
    if (part.pixels.empty()) return;
    // Must come before the file is dropped, or pixels let go earlier could not be restored.
    Pixels();
    for (int row = 0; row < part.height; ++row)
        std::copy_n(&part.At(0, row), part.width, &picture_.At(left, top + row));
    everChanged_ = true;
    file_ = {};
    // An end of 0 means that no row is stale, and the old start then does not count. Pasting rows
    // 10 to 14 and then 40 to 49 gives 10 up to 50, with the rows between included.
    firstStaleRow_ = endOfStaleRows_ > 0 ? std::min(firstStaleRow_, top) : top;
    endOfStaleRows_ = std::max(endOfStaleRows_, top + part.height);
}

}  // namespace tf
