// Text in the world, aligned around its node, at 100 pixels of font size to a unit.
#pragma once

#include <string>

#include "platform/render/renderer.h"
#include "platform/render/text/text_layout.h"

namespace tf {

class TextMesh : public Renderer {
public:
    std::string text;
    std::shared_ptr<Font> font;  // Null: Font::Default().
    int fontSize = 48;
    bool bold = false;
    // Its alpha also fades what colour tags have coloured.
    Color color;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // In pixels of the font. 0 breaks lines only where the text does.
    float wrapWidth = 0;

    void Draw(DrawList& list) override;
    Rect LocalBounds() override;
    bool IsDrawnOnlyOnItsLayer() const override { return true; }
    void Fields(FieldList& fields) override;

private:
    // Lays the text out again when a field has changed.
    const TextLayout& Layout();

    TextLayout layout_;
    std::string laidOutText_;
    TextStyle laidOutStyle_;
    float laidOutWidth_ = 0;
};

}  // namespace tf
