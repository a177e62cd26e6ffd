/*
 * Checks scrolling by drag, wheel and script, and grids that show long lists by reusing a few
 * cells. A NumberGrid copies its inactive row and cell templates and hands each visible NumberCell
 * its number, which the cell takes as its node's name. The tests then read those names back to
 * learn what is in view, and the shared Tally tells how often cells were filled.
 */
#include <numeric>
#include <set>

#include "platform/ui/scroll/recycling_view.h"
#include "platform/ui/scroll/scroll_view.h"
#include "tests/platform/ui/ui_test.h"

namespace tf {
namespace {

// The view spans y 460 to 1460 and its content is five times as tall, which leaves 4000 to scroll.
constexpr const char* kScrollView = R"({"components": {"Rect": {"size": 1000}, "Image": {}, "ScrollView": {}},
    "children": [{"components": {"Rect": {"anchor": "top-stretch", "size": [0, 5000]}}}]})";

TEST_F(UiTest, AScrollViewFollowsGlidesAndSpringsBack) {
    ScrollView& view = *Add(kScrollView).Get<ScrollView>();
    const auto offset = [&] { return view.NormalizedPosition().y * 4000; };

    // The sideways 100 must have no effect: the content's x stays at 40.
    Drag({540, 600}, {640, 1000});
    Frames(30);
    EXPECT_NEAR(offset(), 400, 1);
    EXPECT_EQ(OnScreen(view.content->node()).x, 40);

    // The finger leaves the content at 400 + 200 = 600; released with 0 as the last argument, it
    // glides on past 900.
    Drag({540, 600}, {540, 800}, 0);
    Frames(240);
    EXPECT_GT(offset(), 900);

    view.SetNormalizedPosition({0, 0});
    // Pulls the content 800 past its start. It gives way by less than the finger moves and then
    // springs back.
    Drag({540, 1400}, {540, 600});
    EXPECT_THAT(offset(), testing::AllOf(testing::Lt(-100), testing::Gt(-800)));
    Frames(60);
    EXPECT_NEAR(offset(), 0, 0.01);

    Input::PostWheel(-2);
    Frames();
    EXPECT_NEAR(offset(), 240, 0.01);
}

struct Tally {
    int fills = 0;
};

struct NumberCell : RecyclingCell<int, Tally> {
    void UpdateContent(const int& item) override {
        node().name = std::to_string(item);
        ++context->fills;
    }
};

// Makes the context public so that tests can read its count.
struct NumberGrid : RecyclingGrid<int, Tally> {
    Node* CellTemplate() const override { return node().Find("cell"); }
    Node* RowTemplate() const override { return node().Find("row"); }
    int ColumnCount() const override { return 3; }
    using RecyclingGrid::context;

    std::set<int> Shown() const {
        std::set<int> shown;
        for (const NumberCell* cell : node().GetAllInChildren<NumberCell>()) {
            // Skips the inactive template, whose name "cell" is no number and would make stoi
            // throw.
            if (cell->IsRunning()) shown.insert(std::stoi(cell->node().name));
        }
        return shown;
    }
};

// A grid of 1000 numbers, two rows of three in view.
NumberGrid& AddGrid(UiTest& test) {
    Node& node = test.Add(R"({"components": {"Rect": {"anchor": "bottom-left", "size": [600, 400]}, "Image": {},
        "Scroller": {"step": 200}}, "children": [
        {"name": "row", "active": false, "components": {"Rect": {"size": [600, 200]}}},
        {"name": "cell", "active": false, "components": {"Rect": {"size": 100}}}]})");
    // The template gets its cell component before the grid is filled, since the grid's cells are
    // made from it.
    node.Find("cell")->Add<NumberCell>();
    NumberGrid& grid = node.Add<NumberGrid>();
    std::vector<int> items(1000);
    std::iota(items.begin(), items.end(), 0);
    grid.UpdateContents(items);
    return grid;
}

TEST_F(UiTest, AGridShowsAnyNumberOfItemsWithAFewCells) {
    NumberGrid& grid = AddGrid(*this);
    Node& node = grid.node();
    EXPECT_THAT(grid.Shown(), ElementsAre(0, 1, 2, 3, 4, 5));
    // Item 5 is in the third column, x 400 to 600, and in the lower row, y 0 to 200; its 100
    // square is centred there.
    EXPECT_EQ(OnScreen(*node.FindDescendant("5")), (Rect{450, 50, 100, 100}));

    // One and a half rows: the window now covers 300 to 700, which touches the second to fourth
    // rows.
    Drag({300, 50}, {300, 350});
    EXPECT_THAT(grid.Shown(), ElementsAre(3, 4, 5, 6, 7, 8, 9, 10, 11));
    // Six fills at the start and six for the numbers 6 to 11; the row with 3 to 5 stayed in view
    // and was not filled again.
    EXPECT_EQ(grid.context->fills, 12);

    grid.ScrollToItem(500, 0.5f);
    Frames(31);
    EXPECT_EQ(OnScreen(*node.FindDescendant("500")).Center().y, 200);
    grid.ScrollToItem(999, 0);
    EXPECT_THAT(grid.Shown(), ElementsAre(996, 997, 998, 999));
    // The template and three rows of cells, even after a jump across the whole list.
    EXPECT_EQ(node.GetAllInChildren<NumberCell>().size(), 1u + 9u);

    grid.UpdateContents({7, 8});
    EXPECT_THAT(grid.Shown(), ElementsAre(7, 8));
    // Far more rows in view than an int counts.
    UiRect::Of(node).SetSize({600, 1e30f});
    grid.UpdateContents({7, 8, 9, 10});
    EXPECT_THAT(grid.Shown(), ElementsAre(7, 8, 9, 10));
}

TEST_F(UiTest, ScrollingGoesOnWhenAScriptMovesWhatScrollsToTheTopOfTheWorld) {
    ScrollView& view = *Add(kScrollView).Get<ScrollView>();
    view.content->node().SetParent(nullptr);
    Drag({540, 600}, {540, 1000});
    Input::PostWheel(-2);
    Frames();
    view.SetNormalizedPosition({0, 1});
    EXPECT_EQ(view.NormalizedPosition(), Vec2(0));

    NumberGrid& grid = AddGrid(*this);
    // Takes away the row that holds 3, 4 and 5. After the same drag as above those are missing
    // below the grid, and the other rows still have to follow.
    grid.node().FindDescendant("4")->Parent()->SetParent(nullptr);
    Drag({300, 50}, {300, 350});
    EXPECT_THAT(grid.Shown(), ElementsAre(6, 7, 8, 9, 10, 11));
}

}  // namespace
}  // namespace tf
