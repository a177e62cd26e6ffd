// The immediate-mode GUI, for tools: widgets are declared anew each frame and drawn over everything else.
//
// Rectangles are screen pixels from the top left. Widgets stack downwards, and their texts are rich text.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/text/text_layout.h"
#include "platform/scene/component.h"

namespace tf {

struct GuiButtonStyle {
    Color background;
    Color text;
    int fontSize = 30;  // less where the label would not fit
};

// A width or height of 0 means all that is left, and a negative one that much less.
class Gui {
public:
    using Body = std::function<void()>;

    static constexpr int kFontSize = 30;
    // Between widgets, and around them in a window.
    static constexpr float kGap = 3.0f;

    // A titled box, which keeps the pointer from the game. Answers where the player has dragged it; a box stays put
    // when the answer is ignored.
    Rect Window(const std::string& id, const std::string& title, Rect area, const Body& body);
    // `position` is how far it is scrolled, both read and written; more than there is means the end.
    void ScrollArea(const std::string& id, float height, Vec2& position, bool alwaysShowBar, const Body& body);

    bool Button(const std::string& label, Vec2 size, const GuiButtonStyle& style);
    // One line, lit while on. Answers the new state.
    bool Toggle(const std::string& label, bool on, float width, TextAnchor alignment = TextAnchor::MiddleCenter);
    // A toggle as wide as the room, whose label starts at the left and wraps: `height` from RowHeight shows all of it.
    bool RowToggle(const std::string& label, bool on, float height);
    // Of a RowToggle of this width. At least that of a Toggle, so that a short row looks like one.
    static float RowHeight(const std::string& label, float width);
    // Where a RowToggle over `row` lays out its label, and how.
    static Rect RowTextBox(const Rect& row);
    static TextStyle RowStyle();
    // As high as the wrapped text.
    void Label(const std::string& text, float width = 0.0f, TextAnchor alignment = TextAnchor::UpperCenter);
    void TextField(std::string& text, float height);

    void Space(float height);
    // Puts the next widget to the right of the last one, and on as far as leaves `widthLeft` for the rest of the row.
    void SameLine(float widthLeft = 0.0f);
    // Skips down until `heightLeft` is left.
    void SkipToBottom(float heightLeft);
    Vec2 Room() const;

private:
    friend class GuiSystem;

    // Texts that were written in the last frame keep their layout for this one; the others let theirs go.
    void BeginFrame();
    void RunBody(const Body& body);
    Vec2 Resolved(Vec2 size) const;
    // Takes room for a widget and answers whether it was clicked.
    bool Clickable(Vec2 size);
    void Write(const std::string& text, const TextStyle& style, const Rect& box);
    void WriteLine(const std::string& text, TextStyle style, const Rect& box);
    // Laid out in a box of this size whose top left corner is at the origin.
    const TextLayout& LaidOut(const std::string& text, const TextStyle& style, Vec2 size);
    Vec2 Measured(const std::string& text, const TextStyle& style, float width);

    // Each layout holds its glyph sheet, so a text drawn in this frame keeps its glyphs until it is shown.
    struct Kept {
        TextLayout layout;
        Vec2 size{0.0f};
        bool used = true;
    };
    std::unordered_map<std::string, Kept> layouts_;
    std::unordered_map<std::string, Kept> measures_;
    std::string draggedWindow_;
    int widgetCount_ = 0;  // tells the widgets of one window apart
};

// An override of OnEnable or OnDisable must call the one here.
class GuiComponent : public Component {
public:
    // Once a frame while the component runs, after the late updates.
    virtual void OnGui(Gui& gui) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tf
