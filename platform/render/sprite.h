// A rectangle of a texture, with the point that it is held by.
#pragma once

#include <memory>

#include "platform/render/texture.h"

namespace tf {

class Sprite : public Asset {
public:
    static constexpr std::string_view kExtension = ".sprite";
    static std::shared_ptr<Sprite> Decode(const AssetSource& source);

    // All of the texture.
    explicit Sprite(const std::shared_ptr<Texture>& texture, Vec2 pivot = {0.5f, 0.5f});
    // `area` is in pixels from the texture's top left.
    Sprite(const std::shared_ptr<Texture>& texture, const Rect& area, Vec2 pivot = {0.5f, 0.5f});

    // In world units, with the pivot at the origin.
    Rect Bounds() const {
        const Vec2 extent = size / pixelsPerUnit;
        return {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
    }

    std::shared_ptr<Texture> texture;
    Rect uv;
    Vec2 size;       // Pixels.
    Vec2 pivot;      // A fraction of the size, from the bottom left.
    Vec4 border{0};  // Pixels that slicing does not stretch: left, bottom, right, top.
    float pixelsPerUnit = kPixelsPerUnit;
};

}  // namespace tf
