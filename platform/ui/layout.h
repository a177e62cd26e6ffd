// Components that place a node's children or size its rect. Under a canvas they do so each frame, before drawing.
#pragma once

#include <vector>

#include "platform/render/text/text_layout.h"
#include "platform/ui/ui_rect.h"

namespace tf {

class Layout : public Component {
public:
    virtual void Arrange() = 0;
};

// Runs the enabled layouts on and under a node now, for those who need the result before the frame is drawn.
void ArrangeTree(Node& node);

// Gives the rect the size that the node's graphic prefers.
class SizeFitter final : public Layout {
public:
    bool width = false;
    bool height = true;

    void Arrange() override;
    void Fields(FieldList& fields) override { fields("width", width)("height", height); }
};

// Places the active children that have a rect, and leaves their sizes to them.
class LayoutGroup : public Layout {
public:
    Vec4 padding{0.0f};  // left, bottom, right, top
    // Where the children go, as a block, when there is room to spare.
    TextAnchor alignment = TextAnchor::MiddleCenter;
    // Sizes the node's own rect to the children: a row's width, a column's or a grid's height.
    bool fit = false;

    void Fields(FieldList& fields) override { fields("padding", padding)("alignment", alignment)("fit", fit); }

protected:
    std::vector<UiRect*> Items() const;
    Rect InnerArea() const;
    // Applies `fit` along an axis, and answers where a block of this size goes.
    Rect PlaceBlock(Vec2 size, int fittedAxis) const;
    Rect Aligned(Vec2 size, const Rect& area) const;
};

class LineLayout : public LayoutGroup {
public:
    float spacing = 0.0f;
    // Makes the children as high as a row, or as wide as a column.
    bool stretch = false;

    void Arrange() override;
    void Fields(FieldList& fields) override;

protected:
    explicit LineLayout(int axis) : axis_(axis) {}

private:
    int axis_;
};

// From left to right.
class HorizontalLayout final : public LineLayout {
public:
    HorizontalLayout() : LineLayout(0) {}
};

// From top to bottom.
class VerticalLayout final : public LineLayout {
public:
    VerticalLayout() : LineLayout(1) {}
};

// Rows of cells from the top left, each with a child in its middle.
class GridLayout final : public LayoutGroup {
public:
    Vec2 cellSize{100.0f};
    Vec2 spacing{0.0f};
    int columns = 0;  // 0 for as many as fit

    void Arrange() override;
    void Fields(FieldList& fields) override;
};

}  // namespace tf
