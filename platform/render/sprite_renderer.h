// Draws one sprite, with its pivot on the node.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/render/color32.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "platform/render/sprite.h"
#include "platform/scene/node.h"

namespace tf {

// A mask draws no colour. What sorts after a Hide and before the next EndHiding does not show inside the Hide's
// rectangle, whatever its pixels are. EndHiding acts on the whole screen and needs no sprite.
enum class SpriteMask { None, Hide, EndHiding };

constexpr auto NamesOf(SpriteMask) {
    using enum SpriteMask;
    return std::to_array<EnumName<SpriteMask>>({{"None", None}, {"Hide", Hide}, {"EndHiding", EndHiding}});
}

class SpriteRenderer final : public Renderer {
public:
    SpriteRenderer() { SetStaged(); }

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

    // What Draw takes of the renderer and its node when it draws a plain sprite, in one cache line. The draw order
    // gathers it as it enters the renderer, in the order of the list of all, where the renderer and its node are at
    // hand: drawing in the sorted order then reads this in place of both, which lie scattered over memory.
    struct alignas(64) Staged {
        // The columns of the node's transform that take x, y and the origin to the world, without their fourth lanes.
        std::array<float, 3> right{}, up{}, origin{};
        Color32 color;
        const Sprite* sprite = nullptr;  // null when there is nothing staged: the renderer draws itself
        const Material* material = nullptr;
        std::optional<Blend> blend;
        bool flipX = false;
        bool flipY = false;
    };
    // Fills `staged` in and answers true when Draw would draw a plain sprite; it draws the same as Draw would, as long
    // as nothing changes between the two.
    bool Stage(Staged& staged) {
        if (mask != SpriteMask::None || !sprite || !(color.a > 0)) return false;
        const Mat4& toWorld = node().LocalToWorld();
        const auto three = [](const Vec4& column) { return std::array{column.x, column.y, column.z}; };
        staged.right = three(toWorld[0]);
        staged.up = three(toWorld[1]);
        staged.origin = three(toWorld[3]);
        staged.color = VertexColor();
        staged.sprite = sprite.get();
        staged.material = material.get();
        staged.blend = blend;
        staged.flipX = flipX;
        staged.flipY = flipY;
        return true;
    }
    static void Draw(DrawList& list, const Staged& staged);

private:
    // Hide or EndHiding.
    void DrawMask(DrawList& list);
    // Its width or height is negative when flipped.
    static Rect FlippedArea(const Sprite& sprite, bool flipX, bool flipY) {
        const Rect area = sprite.Bounds();
        const Vec2 sign(flipX ? -1 : 1, flipY ? -1 : 1);
        return Rect::Between(area.Min() * sign, area.Max() * sign);
    }
    Rect FlippedArea() const { return FlippedArea(*sprite, flipX, flipY); }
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
