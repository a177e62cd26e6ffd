/*
 * Builds sprites from a JSON description or straight from a texture, turning an area in pixels
 * into the texture coordinates and size that drawing uses.
 */
#include "platform/render/sprite.h"

#include "platform/scene/fields.h"

namespace tf {

std::shared_ptr<Sprite> Sprite::Decode(const AssetSource& source) {
    const Json json = Json::Parse(source.bytes, source.file);
    json.AllowOnly({"texture", "rect", "pivot", "border", "pixelsPerUnit"});
    const auto texture = ReadAsset<Texture>(json["texture"]);
    const Rect area = json["rect"].AsRect();
    const Rect whole = Rect::Between({0, 0}, texture->Size());
    // Both corners must lie within: in a texture 64 wide, a rect at x = 40 with width 32 ends at
    // 72 and fails.
    if (area.width <= 0 || area.height <= 0 || !whole.Contains(area.Min()) || !whole.Contains(area.Max())) {
        json["rect"].Fail("must be a part of the texture");
    }

    auto sprite = std::make_shared<Sprite>(texture, area);
    // Keys left out keep the defaults of the class.
    if (const auto pivot = json.Find("pivot")) sprite->pivot = pivot->AsVec2();
    if (const auto border = json.Find("border")) sprite->border = border->AsVec4();
    if (const auto density = json.Find("pixelsPerUnit")) {
        sprite->pixelsPerUnit = density->AsFloat();
        // Bounds divides by it.
        if (sprite->pixelsPerUnit <= 0) density->Fail("must be above 0");
    }
    return sprite;
}

Sprite::Sprite(const std::shared_ptr<Texture>& texture, Vec2 pivot)
    : Sprite(texture, Rect::Between({0, 0}, texture->Size()), pivot) {}

// `uv` and `size` are worked out once, so assigning another `texture` later does not change them.
Sprite::Sprite(const std::shared_ptr<Texture>& texture, const Rect& area, Vec2 pivot)
    : texture(texture), uv(texture->UvOf(area)), size(area.Size()), pivot(pivot) {}

}  // namespace tf
