/*
 * Packs rasterised glyphs into one square texture and remembers where each went, keyed by the
 * font's serial, the character, the size and the boldness. Find is the way onto the sheet: it
 * answers from the map, or else hands Add a waiting prepared picture or a freshly rasterised one.
 * Add fills shelves from left to right and opens the next below when a glyph does not fit the
 * width. Prepare only rasterises ahead and keeps the picture aside.
 */
#include "platform/render/text/glyph_sheet.h"

#include <algorithm>
#include <utility>

namespace tf {
namespace {

constexpr int kSide = 2048;
// Empty pixels around each glyph, so that filtering does not reach its neighbours.
constexpr int kMargin = 1;

}  // namespace

GlyphSheet& GlyphSheet::Current() {
    static GlyphSheet sheet;
    return sheet;
}

GlyphSheet::GlyphSheet() : texture_(std::make_shared<Texture>(Picture(kSide, kSide))) {}

std::optional<GlyphSheet::Glyph> GlyphSheet::Find(Font& font, char32_t character, int size, bool bold) {
    const Key key(font.Serial(), character, size, bold);
    if (const auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    std::optional<Glyph> glyph;
    if (const auto prepared = prepared_.find(key); prepared != prepared_.end()) {
        glyph = Add(prepared->second);
        // Must come before the erase, which destroys the picture whose size is read here.
        preparedPixels_ -= prepared->second.picture.pixels.size();
        prepared_.erase(prepared);
    } else {
        glyph = Add(font.Rasterise(character, size, bold));
    }
    // A glyph without room is not remembered, so the next Find for it tries again.
    if (glyph) glyphs_.emplace(key, *glyph);
    return glyph;
}

void GlyphSheet::Prepare(Font& font, char32_t character, int size, bool bold) {
    const Key key(font.Serial(), character, size, bold);
    if (glyphs_.contains(key) || prepared_.contains(key)) return;
    GlyphPicture glyph = font.Rasterise(character, size, bold);
    const size_t pixels = glyph.picture.pixels.size();
    // Over the limit the fresh picture is dropped, and Find rasterises it again if it is needed.
    if (preparedPixels_ + pixels > static_cast<size_t>(kSide) * kSide) return;
    preparedPixels_ += pixels;
    prepared_.emplace(key, std::move(glyph));
}

std::optional<GlyphSheet::Glyph> GlyphSheet::Add(const GlyphPicture& glyph) {
    const Picture& picture = glyph.picture;
    // A glyph without pixels takes no room and still counts as found, with two empty rectangles.
    if (picture.pixels.empty()) return Glyph{};

    const int width = picture.width + 2 * kMargin;
    const int height = picture.height + 2 * kMargin;
    // With 2030 pixels used, a picture 20 wide needs 22 and would reach 2052, so a new shelf
    // starts below the tallest glyph of this one.
    if (shelfUsed_ + width > kSide) {
        shelfTop_ += shelfHeight_;
        shelfHeight_ = shelfUsed_ = 0;
    }
    if (width > kSide || shelfTop_ + height > kSide) return std::nullopt;

    const int left = shelfUsed_;
    texture_->Paste(picture, left + kMargin, shelfTop_ + kMargin);
    shelfUsed_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);

    const Vec2 size(width, height);
    // The lower left corner, margin included. A picture 10 high with its top at 8 gives 8 + 1 - 12
    // = -3, one pixel below its own bottom at -2.
    const Vec2 corner(glyph.left - kMargin, glyph.top + kMargin - height);
    return Glyph{{corner.x, corner.y, size.x, size.y},
                 texture_->UvOf({static_cast<float>(left), static_cast<float>(shelfTop_), size.x, size.y})};
}

}  // namespace tf
