/*
 * Sizes and places UI rects from their children or their graphic. ArrangeTree drives it, running a
 * node's layouts, then its children's, then its own again. The groups share one path: Items picks
 * the children, the group adds up the size of their block, PlaceBlock fits the node's own rect and
 * aligns the block in it, and the children are moved to their places. Y grows upwards, so whatever
 * is counted from the top is subtracted from the block's upper edge.
 */
#include "platform/ui/layout.h"

#include <algorithm>

#include "platform/scene/kinds.h"
#include "platform/ui/graphic.h"

namespace tf {
namespace {

void SetLength(UiRect& rect, int axis, float length) {
    Vec2 size = rect.Size();
    size[axis] = length;
    rect.SetSize(size);
}

// How many cells of `pitch` fit across `width`. A rect can be wider than an int counts cells, or not a number at all
// after arithmetic on huge sizes; beyond this many a grid looks the same.
int CellsAcross(float width, float pitch) {
    constexpr float kMostCells = 1 << 24;
    const float fitting = width / pitch;
    // Not-a-number fails the comparison and gives 0. The limit comes before the cast, since
    // casting a float beyond the range of int is undefined.
    return fitting >= 1.0f ? static_cast<int>(std::min(fitting, kMostCells)) : 0;
}

void ArrangeAll(const std::vector<Layout*>& layouts) {
    for (Layout* layout : layouts) layout->Arrange();
}

}  // namespace

// Widths go down the tree and heights come back up, so each layout runs before its children's and after.
void ArrangeTree(Node& node) {
    // Used again after the children have run, so an Arrange must not remove layouts from a node
    // above it.
    std::vector<Layout*> layouts;
    for (Component& component : node.Components()) {
        auto* layout = As<Layout>(component);
        if (layout && layout->Enabled()) layouts.push_back(layout);
    }
    ArrangeAll(layouts);
    for (Node& child : node.Children()) {
        if (child.IsActive()) ArrangeTree(child);
    }
    ArrangeAll(layouts);
}

void SizeFitter::Arrange() {
    Graphic* graphic = node().Get<Graphic>();
    if (!graphic) return;
    if (width) SetLength(graphic->rect(), 0, graphic->PreferredSize().x);
    // Asked afresh after the width is set, so a graphic whose height depends on its width, such as
    // wrapped text, answers for the new one.
    if (height) SetLength(graphic->rect(), 1, graphic->PreferredSize().y);
}

std::vector<UiRect*> LayoutGroup::Items() const {
    std::vector<UiRect*> items;
    for (Node& child : node().Children()) {
        UiRect* rect = child.IsActive() && !child.IsDoomed() ? child.Get<UiRect>() : nullptr;
        if (rect) items.push_back(rect);
    }
    return items;
}

Rect LayoutGroup::InnerArea() const {
    const Rect area = UiRect::Of(node()).Area();
    // An area from (0, 0) to (200, 100) with padding (10, 5, 20, 15) leaves (10, 5) to (180, 85).
    return Rect::Between(area.Min() + Vec2(padding.x, padding.y), area.Max() - Vec2(padding.z, padding.w));
}

Rect LayoutGroup::PlaceBlock(Vec2 size, int fittedAxis) const {
    // Comes before InnerArea, which reads the rect again. A row 250 wide with 10 left and 20 right
    // makes the rect 280 wide.
    if (fit)
        SetLength(UiRect::Of(node()), fittedAxis, size[fittedAxis] + padding[fittedAxis] + padding[fittedAxis + 2]);
    return Aligned(size, InnerArea());
}

Rect LayoutGroup::Aligned(Vec2 size, const Rect& area) const {
    const Vec2 fromTopLeft = AnchorPoint(alignment);
    // The spare room is shared out by the anchor, with y flipped: 40 to spare and an anchor at the
    // top lift the block by 40. A block too big for the area has negative room and sticks out
    // instead.
    const Vec2 corner = area.Min() + (area.Size() - size) * Vec2(fromTopLeft.x, 1.0f - fromTopLeft.y);
    return Rect::Between(corner, corner + size);
}

void LineLayout::Fields(FieldList& fields) {
    LayoutGroup::Fields(fields);
    fields("spacing", spacing)("stretch", stretch);
}

void LineLayout::Arrange() {
    const int across = 1 - axis_;
    const std::vector<UiRect*> items = Items();
    Vec2 size = InnerArea().Size();
    // Starts one gap short because each item adds one: three items of 50 with a spacing of 10 give
    // -10 + 3 * 60 = 170.
    size[axis_] = items.empty() ? 0.0f : -spacing;
    for (UiRect* item : items) {
        // A child that stretched along the line would grow with a rect that is fitted to it.
        if (item->AnchorMin()[axis_] != item->AnchorMax()[axis_]) {
            // Read before the anchors change, then set again, so the item keeps the size it had
            // while stretched.
            const Vec2 itemSize = item->Size();
            item->SetAnchors(Vec2(0.5f), Vec2(0.5f));
            item->SetSize(itemSize);
        }
        if (stretch) SetLength(*item, across, size[across]);
        size[axis_] += item->AreaInParent().Size()[axis_] + spacing;
    }

    const Rect block = PlaceBlock(size, axis_);
    float used = 0.0f;
    for (UiRect* item : items) {
        const Vec2 itemSize = item->AreaInParent().Size();
        Vec2 corner = Aligned(itemSize, block).Min();
        // In a column 170 high, items of 50 with a spacing of 10 get their lower edges at 120, 60
        // and 0 above the block's bottom.
        corner[axis_] = axis_ == 0 ? block.x + used : block.Max().y - used - itemSize.y;
        item->MoveCornerTo(corner);
        used += itemSize[axis_] + spacing;
    }
}

void GridLayout::Fields(FieldList& fields) {
    LayoutGroup::Fields(fields);
    fields("cellSize", cellSize)("spacing", spacing)("columns", columns);
}

void GridLayout::Arrange() {
    const std::vector<UiRect*> items = Items();
    const int count = static_cast<int>(items.size());
    // At least 1, so that the division in CellsAcross never meets zero or a negative pitch.
    const Vec2 pitch = glm::max(cellSize + spacing, Vec2(1.0f));
    // The last column needs no gap after it, hence the added spacing: cells of 100 with gaps of 10
    // fit three times into 320, as 330 / 110.
    const int fitting = CellsAcross(InnerArea().width + spacing.x, pitch.x);
    const int perRow = std::max(columns > 0 ? columns : fitting, 1);
    // Rows are rounded up: 7 items at 3 per row make 2 full rows and 1 more.
    const Vec2 cells(perRow, count / perRow + (count % perRow != 0));
    // Without items there are no rows, and taking off the spacing would leave a negative height.
    const Rect block = PlaceBlock(glm::max(cells * pitch - spacing, Vec2(0.0f)), 1);
    for (int i = 0; i < count; ++i) {
        // The middle of the cell. With 3 per row and a pitch of 110, item 4 is in column 1, row 1,
        // and a cell of 100 puts it at (160, 160).
        const Vec2 fromTopLeft = Vec2(i % perRow, i / perRow) * pitch + cellSize * 0.5f;
        const Vec2 center(block.x + fromTopLeft.x, block.Max().y - fromTopLeft.y);
        items[i]->MoveCornerTo(center - items[i]->AreaInParent().Size() * 0.5f);
    }
}

}  // namespace tf
