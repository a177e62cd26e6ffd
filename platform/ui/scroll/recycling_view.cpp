#include "platform/ui/scroll/recycling_view.h"

#include "platform/ui/ui_rect.h"

namespace tf {
namespace {

// Centres a node `distance` from the top or left of its parent's rect, and in the middle of the other axis. A node
// that a script moved to the top of the world stays where it is.
void PlaceAlong(Node& node, bool horizontal, float distance) {
    if (!node.Parent()) return;
    const Rect area = UiRect::Of(*node.Parent()).Area();
    const Vec2 center = horizontal ? Vec2(area.x + distance, area.Center().y)  //
                                   : Vec2(area.Center().x, area.Max().y - distance);
    UiRect& rect = UiRect::Of(node);
    rect.MoveCornerTo(center - rect.AreaInParent().Size() * 0.5f);
}

}  // namespace

// Held to the rows there are before it becomes an int: a rect or a position far beyond them would not fit one.
int RecyclingView::RowsWithin(float rows) const {
    return rows > 0.0f ? static_cast<int>(std::min(rows, static_cast<float>(RowCount()))) : 0;
}

void RecyclingView::Initialize() {
    if (std::exchange(initialized_, true)) return;
    if (!scroller) scroller = node().GetOrAdd<Scroller>();
    scroller->positionChanged.Add(this, [this](float position) { UpdatePosition(position); });
}

void RecyclingView::UpdatePosition(float position) {
    position_ = position;
    Arrange(false);
}

void RecyclingView::ScrollToItem(int index, float seconds, Scroller::Curve curve) {
    scroller->ScrollTo(index / Columns(), seconds, std::move(curve));
}

void RecyclingView::SetItemCount(int count) {
    itemCount_ = count;
    refillWanted_ = true;
    scroller->SetTotalCount(RowCount());
    Arrange(false);
}

RecyclingView::Row RecyclingView::MakeRow() {
    if (!CellTemplate()) throw std::logic_error("no cell template for " + node().Path());
    Row row;
    if (RowTemplate()) row.node = RowTemplate()->Instantiate(&node());
    for (int column = 0; column < Columns(); ++column) {
        Node& cell = CellTemplate()->Instantiate(row.node ? row.node.Get() : &node());
        AdoptCell(cell);
        row.cells.emplace_back(cell);
        if (!row.node) continue;
        const bool sideBySide = !scroller->horizontal;
        const float share = UiRect::Of(*row.node).Size()[sideBySide ? 0 : 1] / static_cast<float>(Columns());
        PlaceAlong(cell, sideBySide, share * (static_cast<float>(column) + 0.5f));
    }
    if (!row.node) row.node = row.cells.front();
    return row;
}

void RecyclingView::Arrange(bool refill) {
    refillWanted_ |= refill;
    // A cell that is being filled may ask for a refresh, which then waits for the next arrangement.
    if (std::exchange(arranging_, true)) return;
    refill = std::exchange(refillWanted_, false);
    Guarded("a recycling view", [&] {
        const int first = RowsWithin(std::floor(position_));
        const int inView = RowsWithin(std::ceil(scroller->StepsInView())) + 1;
        while (std::ssize(rows_) < std::min(inView, RowCount())) rows_.push_back(MakeRow());
        // Each row keeps its slot for as long as it is in view.
        for (int index = first; index < first + std::ssize(rows_); ++index) {
            ShowRow(rows_[index % rows_.size()], index, refill);
        }
    });
    arranging_ = false;
}

void RecyclingView::ShowRow(Row& row, int index, bool refill) {
    const float steps = static_cast<float>(index) - position_;
    const bool shown = index < RowCount() && steps < scroller->StepsInView();
    row.node->SetActive(shown);
    refill |= std::exchange(row.index, shown ? index : kNoRow) != index;
    if (!shown) return;

    PlaceAlong(*row.node, scroller->horizontal, (steps + 0.5f) * scroller->step);
    int item = index * Columns();
    for (const Handle<Node>& cell : row.cells) {
        cell->SetActive(item < itemCount_);
        if (item < itemCount_) {
            if (refill) FillCell(*cell, item);
            PoseCell(*cell, (steps + 1.0f) / (scroller->StepsInView() + 1.0f));
        }
        ++item;
    }
}

}  // namespace tf
