// The texture into which the glyphs of all fonts are drawn as they are first needed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/render/text/font.h"
#include "platform/render/texture.h"

namespace tf {

// Glyphs never move or leave. A full sheet is replaced by an empty one, and its texture lives on in the texts made from
// it.
class GlyphSheet {
public:
    struct Glyph {
        Rect area{};  // Relative to the pen on the baseline.
        Rect uv{};
    };

    static GlyphSheet& Current();

    GlyphSheet();

    // Nothing when the sheet has no room for it.
    std::optional<Glyph> Find(Font& font, char32_t character, int size, bool bold);
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

private:
    std::optional<Glyph> Add(const GlyphPicture& glyph);

    std::shared_ptr<Texture> texture_;
    std::map<std::tuple<uint64_t, char32_t, int, bool>, Glyph> glyphs_;
    // Glyphs are put side by side on shelves, from the top down.
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
    int shelfUsed_ = 0;
};

}  // namespace tf
