// A picture that can be drawn with.
#pragma once

#include <memory>

#include "platform/assets/asset.h"
#include "platform/render/picture.h"

namespace tf {

// Always owned by a shared_ptr. It needs no graphics driver until it is drawn.
class Texture : public Asset, public std::enable_shared_from_this<Texture> {
public:
    static constexpr std::string_view kExtension = ".png";
    static std::shared_ptr<Texture> Decode(const AssetSource& source);

    // One opaque white pixel.
    static const std::shared_ptr<Texture>& White();

    // Throws std::invalid_argument for a picture without pixels.
    explicit Texture(Picture picture);

    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    Vec2 Size() const { return {Width(), Height()}; }
    const Picture& Pixels() const { return picture_; }
    // The texture coordinates of an area given in pixels from the top left.
    Rect UvOf(const Rect& area) const;

    // Overwrites a part, or all, of the pixels. Throws std::out_of_range when `part` does not fit there.
    void Paste(const Picture& part, int left = 0, int top = 0);

private:
    friend class GlTexture;

    Picture picture_;
    bool everChanged_ = false;
    // The rows that were pasted into since the driver's copy was made.
    mutable int firstStaleRow_ = 0;
    mutable int endOfStaleRows_ = 0;
};

}  // namespace tf
