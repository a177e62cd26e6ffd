/*
 * Draws a sprite either from the renderer and its node or from what Stage gathered of them. Both
 * paths must give the same picture, so a change to one belongs in the other and in Stage. Masks
 * take the first path alone.
 */
#include "platform/render/sprite_renderer.h"

#include <glm/common.hpp>

#include "platform/render/draw_list.h"

namespace tf {

void SpriteRenderer::Draw(DrawList& list) {
    if (mask != SpriteMask::None) return DrawMask(list);
    // Put this way round, the test also turns away an alpha that is NaN. Stage makes the same
    // test.
    if (!sprite || !(color.a > 0)) return;
    list.Draw(FlippedArea(), sprite->uv, VertexColor(), node().LocalToWorld(),
              {sprite->texture.get(), material.get(), {}, blend});
}

void SpriteRenderer::Draw(DrawList& list, const Staged& staged) {
    const auto lanes = [](const std::array<float, 3>& three) { return Lanes{three[0], three[1], three[2], 0.0f}; };
    const Sprite& sprite = *staged.sprite;
    list.Draw(FlippedArea(sprite, staged.flipX, staged.flipY), sprite.uv, staged.color, lanes(staged.right),
              lanes(staged.up), lanes(staged.origin), {sprite.texture.get(), staged.material, {}, staged.blend});
}

void SpriteRenderer::DrawMask(DrawList& list) {
    if (mask == SpriteMask::EndHiding) return list.EndHiding();
    if (!sprite) return;
    const Quad shape = MakeQuad(FlippedArea(), sprite->uv, ToColor32(color));
    list.Hide(ViewOf(shape), node().LocalToWorld());
}

Rect SpriteRenderer::LocalBounds() {
    if (!sprite) return {};
    const Rect area = FlippedArea();
    // A flipped area runs backwards: x from -1 to 3 becomes 1 to -3. Sorting the corners gives -3
    // to 1, with a positive width.
    return Rect::Between(glm::min(area.Min(), area.Max()), glm::max(area.Min(), area.Max()));
}

void SpriteRenderer::Fields(FieldList& fields) {
    Renderer::Fields(fields);
    fields("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY)("mask", mask)("blend", blend);
}

}  // namespace tf
