/*
 * Measures characters and turns them into pictures through FreeType. Font limits the size, gives
 * control characters no width and no picture, and asks FaceFor for the face that has the
 * character: its own or a fallback shared by all fonts. Faces measure in ems, which Font scales
 * and rounds to whole pixels.
 */
#include "platform/render/text/font.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H

#include "platform/storage/files.h"

namespace tf {
namespace {

constexpr const char* kDefaultFile = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
constexpr std::array kFallbackFiles = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                                       "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"};

// FreeType counts in 64ths of a pixel.
constexpr int kSubpixels = 64;
// Bold is made by thickening the strokes by this share of the em.
constexpr float kBoldness = 1.0f / 28;

// A size of 0 or less counts as 1, so measuring and drawing agree on the size at both ends of the
// range.
float Clamped(int size) {
    return static_cast<float>(std::clamp(size, 1, Font::kLargestSize));
}

bool IsControl(char32_t character) {
    return character < U' ';
}

}  // namespace

// One font file. Lengths are in ems.
class FontFace {
public:
    FontFace(const std::string& fileName, std::string bytes) : bytes_(std::move(bytes)) {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) throw std::runtime_error("cannot start FreeType");
        // Handed over before anything below can throw, so the library is freed even when the
        // constructor fails.
        library_.reset(library);
        const auto* data = reinterpret_cast<const FT_Byte*>(bytes_.data());
        // The order matters: `face_` may be read only once it has been opened. Units per em must
        // not be 0, since Ems divides by them. Index 0 takes the first face of a file that holds
        // several.
        if (FT_New_Memory_Face(library, data, static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0 ||
            !FT_IS_SCALABLE(face_) || face_->units_per_EM == 0) {
            throw std::runtime_error(fileName + ": not a scalable font");
        }
    }

    bool Has(char32_t character) const { return FT_Get_Char_Index(face_, character) != 0; }
    float Ascent() const { return Ems(face_->ascender); }
    // FreeType's descender is normally negative, so subtracting adds the depth: 1000 and -250 at
    // 1000 units per em make 1.25.
    float LineHeight() const { return Ems(face_->ascender - face_->descender); }

    float Advance(char32_t character) const {
        FT_Fixed advance = 0;
        // Unscaled, the advance comes in font units, so it does not depend on the pixel size that
        // Rasterise last set.
        FT_Get_Advance(face_, FT_Get_Char_Index(face_, character), FT_LOAD_NO_SCALE, &advance);
        return Ems(advance);
    }

    // Unhinted, since text is scaled with the window. A damaged glyph is blank.
    GlyphPicture Rasterise(char32_t character, float size, bool bold) {
        // The size and the glyph slot belong to the face and are overwritten by the next call, so
        // the pixels are copied out below.
        FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size));
        if (FT_Load_Char(face_, character, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
        const FT_GlyphSlot slot = face_->glyph;
        // Metrics are in 64ths of a pixel. The limit is checked before rendering, so an absurdly
        // large outline does not get a bitmap.
        if (std::max(slot->metrics.width, slot->metrics.height) > 4 * Font::kLargestSize * kSubpixels) return {};
        // Works on the outline, so it must come before rendering. At size 56 the strokes grow by
        // about 56 / 28 = 2 pixels, as much as Advance adds for bold.
        if (bold) FT_Outline_Embolden(&slot->outline, static_cast<FT_Pos>(size * kBoldness * kSubpixels));
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return {};

        Picture picture(static_cast<int>(slot->bitmap.width), static_cast<int>(slot->bitmap.rows), Color32{});
        // A row of the bitmap takes `pitch` bytes, which may differ from its width. Each byte is
        // one pixel's coverage and becomes its alpha.
        for (int row = 0; row < picture.height; ++row) {
            for (int x = 0; x < picture.width; ++x)
                picture.At(x, row).a = slot->bitmap.buffer[row * slot->bitmap.pitch + x];
        }
        return {std::move(picture), slot->bitmap_left, slot->bitmap_top};
    }

private:
    float Ems(long units) const { return static_cast<float>(units) / face_->units_per_EM; }

    // FreeType reads the font from these bytes without copying them. Declared before `library_`,
    // they are destroyed after it.
    std::string bytes_;
    // A library to each face, so that no order of destruction has to be kept. It owns `face_`.
    std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library_{nullptr, FT_Done_FreeType};
    FT_Face face_ = nullptr;
};

std::shared_ptr<Font> Font::Decode(const AssetSource& source) {
    return std::make_shared<Font>(std::make_unique<FontFace>(source.file, source.bytes));
}

const std::shared_ptr<Font>& Font::Default() {
    // Read at the first call and kept until the program ends.
    static const std::shared_ptr<Font> font = Decode({kDefaultFile, files::Read(kDefaultFile)});
    return font;
}

Font::Font(std::unique_ptr<FontFace> face) : face_(std::move(face)) {
    static uint64_t made = 0;
    serial_ = made++;
}

// Defined here because deleting the face needs the whole of FontFace.
Font::~Font() = default;

int Font::Advance(char32_t character, int size, bool bold) {
    if (IsControl(character)) return 0;
    // Rounded once, after bold is added: 0.55 em at size 20 is 11 pixels, and in bold 0.586 em
    // gives 12.
    const float ems = FaceFor(character).Advance(character) + (bold ? kBoldness : 0);
    return static_cast<int>(std::lround(ems * Clamped(size)));
}

float Font::Ascent(int size) const {
    // Taken from the font's own face, even for text whose characters come from a fallback.
    return std::round(face_->Ascent() * Clamped(size));
}

float Font::LineHeight(int size) const {
    return std::round(face_->LineHeight() * Clamped(size));
}

GlyphPicture Font::Rasterise(char32_t character, int size, bool bold) {
    return IsControl(character) ? GlyphPicture{} : FaceFor(character).Rasterise(character, Clamped(size), bold);
}

FontFace& Font::FaceFor(char32_t character) {
    if (face_->Has(character)) return *face_;
    static std::array<std::unique_ptr<FontFace>, kFallbackFiles.size()> fallbacks;
    for (size_t i = 0; i < fallbacks.size(); ++i) {
        const char* file = kFallbackFiles[i];
        // Opened when a character first needs it, then kept. A file that is not there is looked
        // for again at the next such character.
        if (!fallbacks[i] && files::IsFile(file)) fallbacks[i] = std::make_unique<FontFace>(file, files::Read(file));
        if (fallbacks[i] && fallbacks[i]->Has(character)) return *fallbacks[i];
    }
    // No face has the character, so the font's own draws its glyph 0, the mark for a missing one.
    return *face_;
}

}  // namespace tf
