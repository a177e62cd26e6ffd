// A picture that can be drawn with.
#pragma once

#include <memory>
#include <string>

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

    // Throws std::invalid_argument for a picture without pixels. A texture made with the file that `picture` was
    // decoded from lets its decoded pixels go once a driver holds its own copy, until they are asked for again.
    explicit Texture(Picture picture, std::string file = {});

    int Width() const { return picture_.width; }
    int Height() const { return picture_.height; }
    Vec2 Size() const { return {Width(), Height()}; }
    // Decodes the file again when its pixels were let go.
    const Picture& Pixels() const;
    // The texture coordinates of an area given in pixels from the top left.
    Rect UvOf(const Rect& area) const;

    // Overwrites a part, or all, of the pixels. Throws std::out_of_range when `part` does not fit there.
    void Paste(const Picture& part, int left = 0, int top = 0);

private:
    friend class GlTexture;

    // Atlas pages are most of the process's memory, and a driver keeps a copy of each. Ours is needed again only
    // when another context, such as the next test's window, draws the texture; SDL's GL contexts on a desktop are
    // never lost. Decoding the file then costs less than holding pixels that nothing reads.
    bool CanLetPixelsGo() const { return !everChanged_ && !file_.empty(); }
    // The pixels, for the one who lets them go.
    std::vector<Color32> TakePixels() const;

    mutable Picture picture_;  // Without pixels once they were let go.
    std::string file_;         // Dropped once a paste makes the pixels our own.
    bool everChanged_ = false;
    // The rows that were pasted into since the driver's copy was made.
    mutable int firstStaleRow_ = 0;
    mutable int endOfStaleRows_ = 0;
};

}  // namespace tf
