// A typeface. Characters that it lacks come from the system's symbol and CJK fonts.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/assets/asset.h"
#include "platform/render/picture.h"

namespace tf {

class FontFace;

// White, with the shape in the alpha.
struct GlyphPicture {
    Picture picture;
    // From the pen on the baseline to the picture's top left corner, with y upwards.
    int left = 0;
    int top = 0;
};

// A size is in pixels to the em and is kept within 1 and kLargestSize. Results are in the same pixels.
class Font : public Asset {
public:
    static constexpr int kLargestSize = 400;
    static constexpr std::string_view kExtension = ".ttf";
    static std::shared_ptr<Font> Decode(const AssetSource& source);

    // The game's rounded face, from the system's fonts, so that text shows before any bundle is open.
    static const std::shared_ptr<Font>& Default();

    explicit Font(std::unique_ptr<FontFace> face);
    ~Font() override;

    // How far the pen moves on. 0 for a control character.
    int Advance(char32_t character, int size, bool bold = false);
    // From the top of a line to its baseline.
    float Ascent(int size) const;
    float LineHeight(int size) const;
    GlyphPicture Rasterise(char32_t character, int size, bool bold);

    // Never the same for two fonts of a run.
    uint64_t Serial() const { return serial_; }

private:
    FontFace& FaceFor(char32_t character);

    std::unique_ptr<FontFace> face_;
    uint64_t serial_;
};

}  // namespace tf
