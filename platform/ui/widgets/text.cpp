/*
 * Lays out text into a mesh and a glyph texture, keeps both for drawing, and adds an optional
 * caret as a quad of its own. Measuring is separate from drawing and is cached until the text,
 * style or rect width changes.
 */
#include "platform/ui/widgets/text.h"

#include "platform/render/draw_list.h"

namespace tf {
namespace {

constexpr int kDefaultFontSize = 40;
constexpr float kCaretWidth = 3.0f;

}  // namespace

Text::Text() {
    raycastTarget = false;
    style_.fontSize = kDefaultFontSize;
    style_.alignment = TextAnchor::MiddleCenter;
}

void Text::Fields(FieldList& fields) {
    Graphic::Fields(fields);
    fields("text", text_)("font", style_.font)("fontSize", style_.fontSize)("bold", style_.bold);
    fields("alignment", style_.alignment)("lineSpacing", style_.lineSpacing)("richText", style_.richText);
    fields("wrap", style_.wrap)("truncate", style_.truncate);
}

TextStyle Text::Style() const {
    TextStyle style = style_;
    // The colour goes into a copy, so style_ stays as it is and a colour change alone does not
    // make PreferredSize measure again.
    style.color = GetColor();
    return style;
}

Vec2 Text::PreferredSize() {
    const float width = rect().Size().x;
    if (!measured_ || measured_->text != text_ || measured_->style != style_ || measured_->width != width) {
        TextStyle unwrapped = style_;
        unwrapped.wrap = false;
        // Rounded up, so that a rect of this width does not wrap the last word.
        const Vec2 size(std::ceil(MeasureText(text_, unwrapped, width).x) + 1.0f, MeasureText(text_, style_, width).y);
        measured_ = {text_, style_, width, size};
    }
    return measured_->size;
}

void Text::PopulateMesh(Mesh& mesh) {
    TextLayout layout = LayOutText(text_, Style(), rect().Area());
    mesh = std::move(layout.mesh);
    // The mesh's texture coordinates belong to this texture, so both are replaced together;
    // MainTexture hands it out.
    glyphs_ = std::move(layout.texture);
    if (!caret_ || layout.carets.empty()) return;
    // An index past the end takes the last place: 9 among 4 carets becomes 3.
    const Vec2 foot = layout.carets[std::clamp(*caret_, 0, static_cast<int>(layout.carets.size()) - 1)];
    caretArea_ = {foot.x, foot.y, kCaretWidth, layout.lineHeight};
}

void Text::Draw(DrawList& list, float alpha) {
    Graphic::Draw(list, alpha);
    if (!caret_) return;
    // Drawn after the glyphs, so the caret lies on top of them.
    list.Draw(MakeQuad(caretArea_, {}, ToColor32(GetColor().WithAlpha(alpha))), node().LocalToWorld());
}

}  // namespace tf
