/*
 * Builds small trees of UI nodes from JSON on the fixture's canvas and compares the pixels they
 * land on, with y growing upward from the bottom edge. Rects placed by anchors are read straight
 * after a change, while the tests of layout groups and of the scaled canvas run Frames before they
 * measure. The expected numbers follow from a canvas of 1080 by 1920, unless a test sets another
 * screen size.
 */
#include "platform/ui/layout.h"

#include "platform/host/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/widgets/text.h"
#include "tests/platform/ui/ui_test.h"

namespace tf {
namespace {

TEST_F(UiTest, AnchorsPlaceARectInItsParent) {
    // A named anchor brings its pivot along: top-left at [20, -30] puts the top edge at 1920 - 30,
    // so y is 1890 - 100 = 1790. An explicit pivot overrides that, so "right" with 0.5 hangs half
    // outside at x = 1080 - 100. On a stretched axis the size is added to the parent's, hence 1080
    // - 80 = 1000.
    const std::pair<std::string, Rect> cases[] = {
        {R"("size": [200, 100])", {440, 910, 200, 100}},
        {R"("anchor": "top-left", "position": [20, -30], "size": [200, 100])", {20, 1790, 200, 100}},
        {R"("anchor": "right", "pivot": 0.5, "size": [200, 100])", {980, 910, 200, 100}},
        {R"("anchor": "stretch", "size": [-80, -20])", {40, 10, 1000, 1900}},
        {R"("anchor": "bottom-stretch", "size": [0, 150])", {0, 0, 1080, 150}},
        {R"("anchor": [0.5, 0, 1, 0.25])", {540, 0, 540, 480}},
    };
    for (const auto& [fields, expected] : cases) {
        EXPECT_EQ(OnScreen(Add(R"({"components": {"Rect": {)" + fields + "}}}")), expected) << fields;
    }
    EXPECT_THROW(Add(R"({"components": {"Rect": {"anchor": "top-lfet"}}})"), JsonError);
}

TEST_F(UiTest, ARectFollowsItsParentAndKeepsWhatMovedItsNode) {
    // The node "plain" has no Rect, so the corner has to find the panel's area through it.
    Node& panel = Add(R"({"components": {"Rect": {"size": 400}}, "children": [{"name": "plain", "children": [
        {"name": "corner", "components": {"Rect": {"anchor": "top-right", "size": 50}}}]}]})");
    Node& corner = *panel.Find("plain/corner");
    // Moves the node itself rather than its anchored position; this shift of 10 has to survive the
    // resize below.
    corner.SetLocalPosition(corner.LocalPosition() - Vec3(10, 0, 0));
    panel.Get<UiRect>()->SetSize({600, 200});
    // The panel now spans x 240 to 840 and y 860 to 1060. Its top-right corner puts the child at
    // 790, and the kept shift makes that 780.
    EXPECT_EQ(OnScreen(corner), (Rect{780, 1010, 50, 50}));
    EXPECT_EQ(OnScreen(*panel.Instantiate(&canvas.node()).Find("plain/corner")), OnScreen(corner));

    corner.SetParent(&canvas.node(), true);
    EXPECT_EQ(OnScreen(corner), (Rect{780, 1010, 50, 50}));
    // Clearing the anchored position drops the shift of 10, so back under the panel the corner
    // sits at 790.
    corner.Get<UiRect>()->SetAnchoredPosition({0, 0});
    corner.SetParent(&panel);
    EXPECT_EQ(OnScreen(corner), (Rect{790, 1010, 50, 50}));
}

TEST_F(UiTest, AScaledCanvasFillsItsCamerasView) {
    Screen::SetSize(540, 1200);
    canvas.camera = Node::Create("camera").Add<Camera>();
    canvas.camera->node().SetPosition({3, 0, -10});
    // Half the height of the view: 24 units high and 24 * 540 / 1200 = 10.8 wide, so the left edge
    // is 5.4 from the camera's x.
    canvas.camera->orthographicSize = 12;
    canvas.node().Add<CanvasScaler>();
    Node& badge = Add(R"({"components": {"Rect": {"anchor": "top-left", "size": 100}}})");
    Frames();
    // The scale comes from the width, 540 / 1080; the height would have given 1200 / 1920 = 0.625.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
    EXPECT_EQ(OnScreen(badge), (Rect{0, 1150, 50, 50}));
    EXPECT_NEAR(glm::distance(badge.Position(), Vec3(3 - 5.4f, 12, 0)), 0, 1e-4);
}

TEST_F(UiTest, LayoutsPlaceTheActiveChildren) {
    struct Case {
        std::string layout;
        Rect first;
        Rect last;
    };
    // The second child is inactive, so three items are placed. In the first case they take 3 * 100
    // + 2 * 10 = 320 of 400, which leaves 40 on the left. With "fit" the box shrinks to 3 * 50 + 2
    // * 5 = 160, so the first item starts at 110. The grid centres each item in its cell: (200 -
    // 100) / 2 = 50.
    const Case cases[] = {
        {R"("HorizontalLayout": {"spacing": 10})", {40, 175, 100, 50}, {260, 175, 100, 50}},
        {R"("VerticalLayout": {"alignment": "UpperRight", "padding": 20})", {280, 330, 100, 50}, {280, 230, 100, 50}},
        {R"("VerticalLayout": {"fit": true, "stretch": true, "spacing": 5})", {0, 110, 400, 50}, {0, 0, 400, 50}},
        {R"("GridLayout": {"cellSize": [200, 100], "alignment": "UpperLeft"})", {50, 325, 100, 50}, {50, 225, 100, 50}},
    };
    for (const auto& [layout, first, last] : cases) {
        Node& box = Add(R"({"components": {"Rect": {"anchor": "bottom-left", "size": 400}, )" + layout + "}}");
        for (int i = 0; i < 4; ++i) Node::Create("item", &box).Add<UiRect>().SetSize({100, 50});
        box.Child(1)->SetActive(false);
        Frames();
        EXPECT_EQ(OnScreen(*box.Child(0)), first) << layout;
        EXPECT_EQ(OnScreen(*box.Child(3)), last) << layout;
    }
}

// More cells fit across, or are asked for, than an int can count with the items: they still go in one row.
TEST_F(UiTest, AGridFarWiderThanItsCellsKeepsThemInOneRow) {
    // The first box has room for 1e12 / 200 = 5e9 columns, and the second asks for the largest int
    // outright.
    for (const char* grid : {R"("size": [1e12, 400]}, "GridLayout": {)", R"("size": [1000, 400]},
                             "GridLayout": {"columns": 2147483647, )"}) {
        Node& box = Add(std::string(R"({"components": {"Rect": {"anchor": "bottom-left", "pivot": 0, )") + grid +
                        R"("cellSize": [200, 100], "alignment": "UpperLeft"}}})");
        for (int i = 0; i < 3; ++i) Node::Create("item", &box).Add<UiRect>().SetSize({100, 50});
        Frames();
        EXPECT_EQ(OnScreen(*box.Child(0)).y, 325) << grid;
        EXPECT_EQ(OnScreen(*box.Child(2)).y, 325) << grid;
        box.Destroy();
    }
}

TEST_F(UiTest, AColumnGrowsWithItsWrappedTextInOneFrame) {
    Node& column = Add(R"({"components": {"Rect": {"size": [300, 0]}, "VerticalLayout": {"fit": true, "stretch": true}},
        "children": [{"components": {"Text": {"text": "one"}, "SizeFitter": {}}}]})");
    Frames();
    const float line = column.Get<UiRect>()->Size().y;
    column.GetInChildren<Text>()->SetText("wrapping wrapping wrapping");
    Frames();
    // Without this a height of zero would pass the next check too, as three times nothing.
    EXPECT_GT(line, 30);
    EXPECT_NEAR(column.Get<UiRect>()->Size().y, 3 * line, 2);
}

}  // namespace
}  // namespace tf
