// Lists and grids of any length that keep only the cells in view, and fill them anew as they scroll.
//
// A view derives from RecyclingList or RecyclingGrid and names its templates; a cell derives from RecyclingCell. The
// cells become children of the view's node, in the middle of its rect across the direction of scrolling.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/ui/scroll/scroller.h"

namespace tf {

// What lists and grids share, whatever their items. A list is a grid of one column without row nodes.
class RecyclingView : public Component {
public:
    // The one on the same node unless set. The view follows it by itself.
    Handle<Scroller> scroller;

    // Shows the cells for this position of the scroller.
    void UpdatePosition(float position);
    // Fills every cell in view from its item again.
    void Refresh() { Arrange(true); }
    // See Scroller::ScrollTo.
    void ScrollToItem(int index, float seconds, Scroller::Curve curve = {});

    void Fields(FieldList& fields) override { fields("scroller", scroller); }

protected:
    // Links the view to its scroller. Done at creation; calling it again does nothing.
    void Initialize();
    void OnCreate() override { Initialize(); }
    void SetItemCount(int count);

    // Templates may be inactive nodes of the same tree.
    virtual Node* CellTemplate() const = 0;
    virtual Node* RowTemplate() const { return nullptr; }
    virtual int ColumnCount() const { return 1; }

    virtual void AdoptCell(Node& cell) = 0;
    virtual void FillCell(Node& cell, int index) = 0;
    virtual void PoseCell(Node& cell, float position) = 0;

private:
    static constexpr int kNoRow = -1;

    struct Row {
        Handle<Node> node;
        std::vector<Handle<Node>> cells;
        int index = kNoRow;
    };

    int Columns() const { return std::max(ColumnCount(), 1); }
    int RowCount() const { return (itemCount_ + Columns() - 1) / Columns(); }
    // A count of rows, 0 to RowCount, from a number of them that may be anything.
    int RowsWithin(float rows) const;
    Row MakeRow();
    void Arrange(bool refill);
    void ShowRow(Row& row, int index, bool refill);

    std::vector<Row> rows_;
    int itemCount_ = 0;
    float position_ = 0.0f;
    bool initialized_ = false;
    bool arranging_ = false;
    bool refillWanted_ = false;
};

template <class Item, class Context>
class RecyclingCell : public Component {
public:
    // Of the item shown; -1 before the first.
    int index = -1;
    // Shared by all cells of the view; set before the first UpdateContent.
    std::shared_ptr<Context> context;

    virtual void UpdateContent(const Item& item) = 0;
    // From 0 as the cell leaves the view at its top or left to 1 as it leaves at the other end.
    virtual void UpdatePosition(float /*position*/) {}
};

template <class Item, class Context>
class RecyclingList : public RecyclingView {
public:
    using Cell = RecyclingCell<Item, Context>;

    // Takes the items, refills the cells and tells the scroller how far it can go.
    void UpdateContents(std::vector<Item> items) {
        items_ = std::move(items);
        SetItemCount(static_cast<int>(items_.size()));
    }

protected:
    const std::shared_ptr<Context> context = std::make_shared<Context>();

private:
    static Cell& CellOn(Node& node) {
        Cell* cell = node.Get<Cell>();
        if (!cell) throw std::logic_error("not a cell of this view: " + node.Path());
        return *cell;
    }

    void AdoptCell(Node& node) final { CellOn(node).context = context; }
    void FillCell(Node& node, int index) final {
        Cell& cell = CellOn(node);
        cell.index = index;
        // A copy, as the cell may call a script that replaces the items.
        cell.UpdateContent(Item(items_[index]));
    }
    void PoseCell(Node& node, float position) final { CellOn(node).UpdatePosition(position); }

    std::vector<Item> items_;
};

// The cells of a row share its rect evenly.
template <class Item, class Context>
class RecyclingGrid : public RecyclingList<Item, Context> {
protected:
    Node* RowTemplate() const override = 0;
    int ColumnCount() const override = 0;
};

}  // namespace tf
