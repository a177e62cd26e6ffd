// Draws one sprite, with its pivot on the node.
#pragma once

#include <cstring>
#include <memory>
#include <optional>

#include "platform/render/color32.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/sprite.h"

namespace tf {

// A mask draws no colour. What sorts after a Hide and before the next EndHiding does not show inside the Hide's
// rectangle, whatever its pixels are. EndHiding acts on the whole screen and needs no sprite.
enum class SpriteMask { None, Hide, EndHiding };

constexpr auto NamesOf(SpriteMask) {
    using enum SpriteMask;
    return std::to_array<EnumName<SpriteMask>>({{"None", None}, {"Hide", Hide}, {"EndHiding", EndHiding}});
}

class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color;
    // About the pivot.
    bool flipX = false;
    bool flipY = false;
    SpriteMask mask = SpriteMask::None;
    // Overrides the material's.
    std::optional<Blend> blend;

    void Draw(DrawList& list) override;
    Rect LocalBounds() override;
    bool IsDrawnOnlyOnItsLayer() const override { return true; }
    void Fields(FieldList& fields) override;

private:
    // Hide or EndHiding.
    void DrawMask(DrawList& list);
    // Its width or height is negative when flipped.
    Rect FlippedArea() const {
        const Rect area = sprite->Bounds();
        const Vec2 sign(flipX ? -1 : 1, flipY ? -1 : 1);
        return Rect::Between(area.Min() * sign, area.Max() * sign);
    }
    // `color` as vertices take it. Most sprites keep their colour, so the conversion is kept with the colour it came
    // from.
    Color32 VertexColor() {
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the same bits convert the same.
        if (std::memcmp(&color, &converted_, sizeof color) != 0) {
            converted_ = color;
            vertexColor_ = ToColor32(color);
        }
        return vertexColor_;
    }

    Color converted_;
    Color32 vertexColor_ = ToColor32(converted_);
};

}  // namespace tf
