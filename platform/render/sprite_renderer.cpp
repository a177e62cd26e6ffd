#include "platform/render/sprite_renderer.h"

#include <glm/common.hpp>

#include "platform/render/draw_list.h"

namespace tf {

void SpriteRenderer::Draw(DrawList& list) {
    if (mask == SpriteMask::EndHiding) return list.EndHiding();
    if (!sprite) return;

    if (mask == SpriteMask::Hide) {
        Mesh shape;
        shape.AddQuad(MakeQuad(FlippedArea(), sprite->uv, ToColor32(color)));
        list.Hide(shape, node().LocalToWorld());
    } else if (color.a > 0) {
        const Paint paint{sprite->texture.get(), material.get(), {}, blend};
        list.Draw(FlippedArea(), sprite->uv, VertexColor(), node().LocalToWorld(), paint);
    }
}

Rect SpriteRenderer::LocalBounds() {
    if (!sprite) return {};
    const Rect area = FlippedArea();
    return Rect::Between(glm::min(area.Min(), area.Max()), glm::max(area.Min(), area.Max()));
}

void SpriteRenderer::Fields(FieldList& fields) {
    Renderer::Fields(fields);
    fields("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY)("mask", mask)("blend", blend);
}

}  // namespace tf
