// Rich text on a rect, one quad for each character.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/text/text_layout.h"
#include "platform/ui/graphic.h"

namespace tf {

// It is centred and wraps unless told otherwise, and the pointer passes through it.
class Text : public Graphic {
public:
    Text();

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { Change(text_, std::move(text)); }

    // With the graphic's colour.
    TextStyle Style() const;
    // The default font when none is set.
    Font& GetFont() const { return *(style_.font ? style_.font : Font::Default()); }
    void SetFont(std::shared_ptr<Font> font) { Change(style_.font, std::move(font)); }
    int FontSize() const { return style_.fontSize; }
    void SetFontSize(int size) { Change(style_.fontSize, size); }
    bool Bold() const { return style_.bold; }
    void SetBold(bool bold) { Change(style_.bold, bold); }
    TextAnchor Alignment() const { return style_.alignment; }
    void SetAlignment(TextAnchor alignment) { Change(style_.alignment, alignment); }
    bool RichText() const { return style_.richText; }
    void SetRichText(bool rich) { Change(style_.richText, rich); }
    bool Wrap() const { return style_.wrap; }
    void SetWrap(bool wrap) { Change(style_.wrap, wrap); }

    // Draws ahead the glyphs of these characters in the text's style, for a frame that would show them first among
    // much other work. The text itself does not change.
    void PrepareGlyphs(std::string_view characters) const { PrepareText(characters, Style()); }

    // Draws a caret before the character of that index.
    void SetCaret(std::optional<int> index) { Change(caret_, index); }

    const Texture* MainTexture() const override { return glyphs_.get(); }
    // The width without wrapping, and the height at the rect's width.
    Vec2 PreferredSize() override;
    void Draw(DrawList& list, float alpha) override;
    void Fields(FieldList& fields) override;

protected:
    void PopulateMesh(Mesh& mesh) override;

private:
    struct Measurement {
        std::string text;
        TextStyle style;
        float width = 0.0f;
        Vec2 size{0.0f};
    };

    std::string text_;
    TextStyle style_;
    std::shared_ptr<Texture> glyphs_;
    std::optional<int> caret_;
    Rect caretArea_;
    std::optional<Measurement> measured_;
};

}  // namespace tf
