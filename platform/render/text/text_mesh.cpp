/*
 * Draws a laid-out text at its node and keeps the layout until something that shapes it changes.
 * Draw and LocalBounds both go through Layout, which compares the present fields with those of the
 * last layout.
 */
#include "platform/render/text/text_mesh.h"

#include "platform/render/draw_list.h"

namespace tf {

void TextMesh::Draw(DrawList& list) {
    const TextLayout& layout = Layout();
    list.Draw(layout.mesh, node().LocalToWorld(), {layout.texture.get(), material.get(), Color{}.WithAlpha(color.a)});
}

Rect TextMesh::LocalBounds() {
    return Layout().mesh.Extent();
}

void TextMesh::Fields(FieldList& fields) {
    Renderer::Fields(fields);
    fields("text", text)("font", font)("fontSize", fontSize)("bold", bold)("color", color);
    fields("alignment", alignment)("wrapWidth", wrapWidth);
}

const TextLayout& TextMesh::Layout() {
    // The alpha is left out of the style and given to Draw's material colour instead, so a fade
    // does not lay the text out again.
    const TextStyle style{.font = font,
                          .fontSize = fontSize,
                          .bold = bold,
                          .color = color.WithAlpha(1),
                          .alignment = alignment,
                          .wrap = wrapWidth > 0};
    if (text == laidOutText_ && style == laidOutStyle_ && wrapWidth == laidOutWidth_) return layout_;

    // Puts the anchor on the node: a width of 300 runs from -150 to 150 when centred, and from 0
    // to 300 when left-aligned.
    layout_ = LayOutText(text, style, {-wrapWidth * AnchorPoint(alignment).x, 0, wrapWidth, 0});
    // Only the mesh is scaled to world units; carets and line height stay in pixels.
    for (Vertex& vertex : layout_.mesh.vertices) vertex.position /= kPixelsPerUnit;
    laidOutText_ = text;
    laidOutStyle_ = style;
    laidOutWidth_ = wrapWidth;
    return layout_;
}

}  // namespace tf
