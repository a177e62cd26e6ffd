/*
 * Breaks styled characters into lines, aligns the lines in a box and makes a quad for each
 * character that is not a line break. A Paragraph measures and breaks its text as it is
 * constructed; Truncate may then drop lines, and Place puts the rest down with glyphs from the
 * current sheet. LayOutText runs these steps in that order and starts a new sheet if the current
 * one is full. MeasureText stops after the breaking and needs no sheet.
 */
#include "platform/render/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/render/text/glyph_sheet.h"
#include "platform/render/text/rich_text.h"

namespace tf {
namespace {

// Lets a text fit a box that was sized from its own measure.
constexpr float kSlack = 0.01f;

// The first range also holds kana and CJK punctuation, so Japanese text can break between
// characters too.
bool IsCjk(char32_t code) {
    return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xF900 && code <= 0xFAFF) ||
           (code >= 0xFF00 && code <= 0xFFEF);
}

// The check of `after` comes first and so wins over the CJK rule: a full stop stays with the
// character before it. A space is in that list as well, so a run of spaces is broken only after
// its last one.
bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverStartsLine = U" ,.!?、。，．！？：；）」』";
    if (kNeverStartsLine.find(after) != std::u32string_view::npos) return false;
    return before == U' ' || IsCjk(before) || IsCjk(after);
}

// A text broken into lines.
class Paragraph {
public:
    // The style and the font are held by reference, so both must outlive the paragraph.
    Paragraph(std::string_view text, const TextStyle& style, float width)
        : style_(style), font_(style.font ? *style.font : *Font::Default()), characters_(StyleCharacters(text, style)) {
        for (const StyledCharacter& character : characters_) {
            advances_.push_back(static_cast<float>(font_.Advance(character.code, style.fontSize, character.bold)));
        }
        size_t first = 0;
        // Runs at least once, so an empty text still has one line. Size and Place rely on there
        // being one.
        do {
            lines_.push_back(LineFrom(first, style.wrap ? width + kSlack : INFINITY));
            first = lines_.back().end;
        } while (first < characters_.size());
        // The line that ends with the final break has used up the characters, so the empty line
        // after it is added here. The last caret stands on it.
        if (!characters_.empty() && characters_.back().code == U'\n') lines_.push_back({first, first});
    }

    // The first line counts with its full height and later ones with a step: three lines of height
    // 40 at spacing 1.5 take 40 + 2 * 60 = 160.
    Vec2 Size() const {
        return {std::ranges::max(lines_, {}, &Line::width).width,
                LineHeight() + LineStep() * static_cast<float>(lines_.size() - 1)};
    }

    void Truncate(float height) {
        while (lines_.size() > 1 && Size().y > height + kSlack) lines_.pop_back();
    }

    // False when some glyph found no room on the sheet.
    bool Place(const Rect& box, GlyphSheet& sheet, TextLayout& layout) const {
        // Starts from an empty layout, so that a second call after a failed one leaves nothing of
        // the first behind.
        layout = {.texture = sheet.GetTexture(), .lineHeight = LineHeight()};
        const Vec2 shareOfSpare = AnchorPoint(style_.alignment);
        const float ascent = font_.Ascent(style_.fontSize);
        // From the baseline up to the line's top, then down by its height. An ascent of 30 in a
        // line of 40 puts the caret's bottom 10 below the baseline.
        const Vec2 toCaret(0, ascent - LineHeight());

        bool complete = true;
        // The anchor's share of the spare height goes above the text. In a box 100 high at y 0, a
        // text 40 high in the middle has its top at 100 - 60 * 0.5 = 70. A box without height has
        // negative spare, which centres the text on the point.
        float baseline = box.y + box.height - (box.height - Size().y) * shareOfSpare.y - ascent;
        Vec2 pen{};
        for (const Line& line : lines_) {
            pen = {box.x + (box.width - line.width) * shareOfSpare.x, baseline};
            for (size_t i = line.first; i < line.end; ++i) {
                layout.carets.push_back(pen + toCaret);
                // &= does not short-circuit, so the remaining glyphs still get their quads after
                // one has failed.
                if (characters_[i].code != U'\n') complete &= AddGlyph(characters_[i], pen, sheet, layout.mesh);
                pen.x += advances_[i];
            }
            baseline -= LineStep();
        }
        // The pen is still where the last line ended, which is the place for the caret after the
        // text.
        layout.carets.push_back(pen + toCaret);
        return complete;
    }

private:
    struct Line {
        size_t first = 0;
        size_t end = 0;  // After the spaces or the line break that end it.
        float width = 0;
    };

    float LineHeight() const { return font_.LineHeight(style_.fontSize); }
    float LineStep() const { return LineHeight() * style_.lineSpacing; }

    // Takes as many characters as fit and returns the line with its exclusive end. With advances
    // of 10 and a limit of 35, "ab cd" records a break before 'c' at an inked width of 20; 'c'
    // then reaches 40, so the line ends at index 3 with width 20.
    Line LineFrom(size_t first, float limit) const {
        std::optional<Line> atLastBreak;
        float pen = 0;
        float inked = 0;  // Without trailing spaces, which hang over the edge of a wrapped line.
        for (size_t i = first; i < characters_.size(); ++i) {
            const char32_t code = characters_[i].code;
            if (code == U'\n') return {first, i + 1, pen > limit ? inked : pen};
            // Noted before this character is added, so the width is that of the text before the
            // break, without its trailing spaces.
            if (i > first && MayBreakBetween(characters_[i - 1].code, code)) atLastBreak = Line{first, i, inked};
            pen += advances_[i];
            if (code == U' ') continue;
            // A line keeps its first character even if that alone is too wide; otherwise the
            // constructor's loop would never move on. Without an earlier break, the word is cut
            // here.
            if (pen > limit && i > first) return atLastBreak.value_or(Line{first, i, inked});
            inked = pen;
        }
        return {first, characters_.size(), pen > limit ? inked : pen};
    }

    bool AddGlyph(const StyledCharacter& character, Vec2 pen, GlyphSheet& sheet, Mesh& mesh) const {
        const auto found = sheet.Find(font_, character.code, style_.fontSize, character.bold);
        // A glyph without room still gets a quad, one without area, so the mesh stays in step with
        // the characters.
        const auto [area, uv] = found.value_or(GlyphSheet::Glyph{});
        mesh.AddQuad(MakeQuad({pen.x + area.x, pen.y + area.y, area.width, area.height}, uv, character.color));
        return found.has_value();
    }

    const TextStyle& style_;
    Font& font_;
    std::vector<StyledCharacter> characters_;
    std::vector<float> advances_;
    std::vector<Line> lines_;
};

}  // namespace

TextLayout LayOutText(std::string_view text, const TextStyle& style, const Rect& box) {
    Paragraph paragraph(text, style, box.width);
    if (style.truncate) paragraph.Truncate(box.height);

    GlyphSheet& sheet = GlyphSheet::Current();
    TextLayout layout;
    if (!paragraph.Place(box, sheet, layout)) {
        // Assigns to the shared sheet itself, so later texts use the empty one too. Glyph places
        // and waiting pictures go with the old contents, and the whole text is placed again
        // because one layout can name only one texture.
        sheet = GlyphSheet();
        paragraph.Place(box, sheet, layout);
    }
    return layout;
}

Vec2 MeasureText(std::string_view text, const TextStyle& style, float width) {
    return Paragraph(text, style, width).Size();
}

// Goes through the same tag reading as a layout, so the tags themselves are not drawn and bold
// characters are prepared as bold.
void PrepareText(std::string_view characters, const TextStyle& style) {
    Font& font = style.font ? *style.font : *Font::Default();
    for (const StyledCharacter& character : StyleCharacters(characters, style)) {
        if (character.code == U'\n') continue;
        GlyphSheet::Current().Prepare(font, character.code, style.fontSize, character.bold);
    }
}

}  // namespace tf
