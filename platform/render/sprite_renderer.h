// Draws one sprite, with its pivot on the node.
#pragma once

#include <memory>
#include <optional>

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
    void Fields(FieldList& fields) override;

private:
    // Its width or height is negative when flipped.
    Rect FlippedArea() const;
};

}  // namespace tf
