// Turns UTF-8 text into one quad for each character: wrapped, aligned and coloured.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/render/mesh.h"
#include "platform/render/text/font.h"
#include "platform/render/texture.h"

namespace tf {

enum class TextAnchor : int32_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

constexpr auto NamesOf(TextAnchor) {
    using enum TextAnchor;
    return std::to_array<EnumName<TextAnchor>>({{"UpperLeft", UpperLeft},
                                                {"UpperCenter", UpperCenter},
                                                {"UpperRight", UpperRight},
                                                {"MiddleLeft", MiddleLeft},
                                                {"MiddleCenter", MiddleCenter},
                                                {"MiddleRight", MiddleRight},
                                                {"LowerLeft", LowerLeft},
                                                {"LowerCenter", LowerCenter},
                                                {"LowerRight", LowerRight}});
}

// Where the anchor lies in a box, from (0, 0) at the upper left to (1, 1) at the lower right.
inline Vec2 AnchorPoint(TextAnchor anchor) {
    return Vec2(static_cast<int>(anchor) % 3, static_cast<int>(anchor) / 3) / 2.0f;
}

struct TextStyle {
    std::shared_ptr<Font> font;  // Null: Font::Default().
    int fontSize = 32;           // Pixels to the em, which are also the units of the layout.
    bool bold = false;
    Color color{};
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    // Obey <b>...</b> and <color=#rrggbb>...</color>. A colour of eight digits brings its own alpha; others keep the
    // text's.
    bool richText = true;
    // Break lines at the box's width: at spaces, between CJK characters, and inside a word that is too long.
    bool wrap = true;
    // Leave out the lines below the box's height, but never the first.
    bool truncate = false;

    bool operator==(const TextStyle&) const = default;
};

struct TextLayout {
    // In reading order, with corners as MakeQuad gives them. A space has a quad without area; tags and line breaks have
    // none.
    Mesh mesh;
    // Keeps the glyphs for as long as it is held, so a layout never goes stale.
    std::shared_ptr<Texture> texture;
    // For each character, line breaks included, and then for the end: the bottom of a caret that stands before it.
    std::vector<Vec2> carets;
    float lineHeight = 0;
};

// With y upwards. A box without size aligns the text around a point.
TextLayout LayOutText(std::string_view text, const TextStyle& style, const Rect& box);

// The size that the text takes in a box of this width (which counts only when the style wraps).
Vec2 MeasureText(std::string_view text, const TextStyle& style, float width);

// Draws ahead the glyphs that laying out these characters in this style would draw, and places none
// (`GlyphSheet::Prepare`).
void PrepareText(std::string_view characters, const TextStyle& style);

}  // namespace tf
