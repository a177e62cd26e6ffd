// The texture into which the glyphs of all fonts are drawn as they are first needed.
#pragma once

#include <cstddef>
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
    // Draws a glyph before it is first needed, in a frame that has less to do. It takes its place on the sheet only
    // when first found, so that the sheet is laid out in the order of first use, whatever was prepared. One never
    // found is kept until the sheet is replaced. Those waiting hold at most as many pixels as the sheet: beyond that,
    // a glyph is left to be drawn when found.
    void Prepare(Font& font, char32_t character, int size, bool bold);
    // How many prepared glyphs wait for a text to need them.
    size_t Waiting() const { return prepared_.size(); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }

private:
    using Key = std::tuple<uint64_t, char32_t, int, bool>;

    std::optional<Glyph> Add(const GlyphPicture& glyph);

    std::shared_ptr<Texture> texture_;
    std::map<Key, Glyph> glyphs_;
    std::map<Key, GlyphPicture> prepared_;
    size_t preparedPixels_ = 0;
    // Glyphs are put side by side on shelves, from the top down.
    int shelfTop_ = 0;
    int shelfHeight_ = 0;
    int shelfUsed_ = 0;
};

}  // namespace tf
