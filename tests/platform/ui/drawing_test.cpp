/*
 * Draws node trees and immediate-mode windows, then judges them by pixels of the finished picture,
 * by click counts and by text geometry. The picture's y grows upwards while window rectangles
 * count down from the top, so a window y of 200 is 1720 in clicks and probes. The window tests
 * keep their area, typed text and scroll in a component, because OnGui describes the window afresh
 * on each call. The last test needs no scene and measures laid-out text directly.
 */
#include "platform/ui/gui/gui.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/image.h"
#include "platform/ui/widgets/input_field.h"
#include "tests/platform/ui/ui_test.h"

namespace tf {
namespace {

// Green, in a red frame that is 10 pixels thick and is not stretched.
std::shared_ptr<Sprite> FramedSprite() {
    Picture picture(40, 40, {255, 0, 0, 255});
    // Walks a 20 by 20 square row by row: i = 0 is pixel (10, 10) and i = 399 is (29, 29), which
    // leaves 10 red pixels on each side of the 40.
    for (int i = 0; i < 400; ++i) picture.At(10 + i % 20, 10 + i / 20) = {0, 255, 0, 255};
    auto sprite = std::make_shared<Sprite>(std::make_shared<Texture>(std::move(picture)));
    sprite->border = Vec4(10);
    return sprite;
}

TEST_F(UiTest, GraphicsAreSlicedFilledFadedClippedAndCutOut) {
    // A node at position [0, 0] is centred on (540, 960) in the picture, so the bar spans x 140 to
    // 940 and y 1710 to 1810. The faded image sits on a nested canvas, so its group's alpha has to
    // carry through to that canvas.
    Node& screen = Add(R"({"components": {"Image": {"color": "#000000"}}, "children": [
        {"name": "bar", "components": {"Rect": {"position": [0, 800], "size": [800, 100]}, "Image": {"fillAmount": 0.75}}},
        {"components": {"CanvasGroup": {"alpha": 0.5}}, "children": [
            {"components": {"Rect": {"position": [0, 600], "size": 100}, "Image": {}, "Canvas": {"sortingOrder": 1}}}]},
        {"components": {"Rect": {"position": [0, 300], "size": 200}, "RectClip": {}}, "children": [
            {"components": {"Rect": {"size": [600, 100]}, "Image": {"color": "#0000ff"}}}]},
        {"components": {"Rect": {"size": 300}, "Image": {"color": "#ff00ff"}, "Cutout": {"holes": "hole"}}, "children": [
            {"name": "hole", "components": {"Rect": {"size": 100}, "Image": {}}}]},
        {"components": {"Rect": {"position": [0, -400], "size": [700, 200]},
            "Text": {"text": "Three <b>leaves</b> <color=#ffff00>三葉草</color>, wrapped and centred", "fontSize": 60}}},
        {"name": "field", "components": {"Rect": {"position": [0, -700], "size": [600, 90]}, "Image": {"color": "#304050"},
            "InputField": {"text": "Clover"}}, "children": [{"components": {"Text": {"alignment": "MiddleLeft"}}}]}]})");
    screen.Find("bar")->Get<Image>()->SetSprite(FramedSprite());
    screen.Find("field")->Get<InputField>()->Focus();
    Frames();

    const Picture picture = Photographer().Shoot();
    // The bar filled to 0.75 ends at 140 + 600 = 740: 735 still shows the frame's top edge and 745
    // the black behind. White at half alpha over black gives #808080. The clip spans x 440 to 640,
    // so blue stops between 630 and 650. The hole spans 490 to 590, so its centre shows the
    // background and 600 the magenta around it.
    const std::pair<Vec2, const char*> probes[] = {
        {{145, 1760}, "#ff0000"}, {{180, 1760}, "#00ff00"}, {{735, 1805}, "#ff0000"},
        {{745, 1760}, "#000000"}, {{540, 1560}, "#808080"}, {{630, 1260}, "#0000ff"},
        {{650, 1260}, "#000000"}, {{540, 960}, "#000000"},  {{600, 960}, "#ff00ff"},
    };
    for (const auto& [point, color] : probes) EXPECT_TRUE(HasColor(picture, point, color));
    // Only the three coloured characters are yellow; counting pixels in the text's rectangle
    // avoids depending on exact glyph shapes.
    EXPECT_GT(CountColor(picture, {190, 460, 700, 200}, "#ffff00"), 500);
}

struct Tool : GuiComponent {
    void OnGui(Gui& gui) override {
        // The returned rectangle is stored and passed in again, which is how a drag lasts beyond
        // one call.
        area = gui.Window("tool", "<b>Tool</b>", area, [&] {
            gui.Space(50);
            presses += gui.Button("Press", {0, 100}, {{0, 0, 1, 1}, {}, 60});
            gui.TextField(typed, 50);
        });
    }

    Rect area{100, 100, 400, 300};
    int presses = 0;
    std::string typed;
};

TEST_F(UiTest, AGuiWindowTakesThePointerFromTheGameAndCanBeDragged) {
    Tool& tool = Node::Create("tool").Add<Tool>();
    int gameClicks = 0;
    Add(R"({"components": {"Image": {"color": "#508050"}, "Button": {}}})").Get<Button>()->clicked.Add([&] {
        ++gameClicks;
    });
    Frames(2);

    // The button lies 50 to 150 below the window's top at 100, so its middle is at 1920 - 200 =
    // 1720. The text field follows it, and the click at 1640 focuses it for the typing.
    Click({300, 1720});
    Click({300, 1640});
    Type("abc");
    EXPECT_EQ(tool.presses, 1);
    EXPECT_EQ(tool.typed, "abc");
    EXPECT_EQ(gameClicks, 0);

    // The drag starts above the button and moves 200 right and 500 down, which takes the window's
    // corner from (100, 100) to (300, 600). The button's blue must move along with it.
    Drag({300, 1800}, {500, 1300});
    EXPECT_EQ(tool.area, (Rect{300, 600, 400, 300}));
    EXPECT_TRUE(HasColor(Photographer().Shoot(), {320, 1220}, "#0000ff"));
    // The same point that pressed the tool's button is now clear of the window, so the game gets
    // the click.
    Click({300, 1720});
    EXPECT_EQ(gameClicks, 1);
}

// Rows scrolled wholly or partly out of a list must not show outside it.
struct List : GuiComponent {
    void OnGui(Gui& gui) override {
        gui.Window("list", "", {100, 100, 400, 600}, [&] {
            gui.Space(200);
            gui.ScrollArea("rows", 200, scroll, false, [&] {
                // The list shows 200 of about 900 pixels of rows. Scrolled by 150, the first row
                // is wholly above it and the second is cut by its top edge, so both kinds of
                // clipping are tested.
                for (int row = 0; row < 10; ++row) gui.Button("row", {0, 90}, {{0, 0, 1, 1}, {}, 30});
            });
        });
    }

    Vec2 scroll{0, 150};
};

TEST_F(UiTest, AGuiListShowsNothingOfWhatIsScrolledOutOfIt) {
    Node::Create("list").Add<List>();
    Frames(3);
    const Picture picture = Photographer().Shoot();
    // The list covers y 1420 to 1620 in the picture. This region lies inside it, and the two below
    // lie just outside but still within the window, where unclipped rows would show.
    EXPECT_GT(CountColor(picture, {150, 1440, 300, 160}, "#0000ff"), 10000);
    EXPECT_EQ(CountColor(picture, {110, 1625, 380, 150}, "#0000ff"), 0) << "above the list";
    EXPECT_EQ(CountColor(picture, {110, 1260, 380, 150}, "#0000ff"), 0) << "below the list";
}

// A row that wraps its label must show every character of it inside the row: none past its right edge, and no line
// left out below.
TEST(GuiRow, WrapsItsLabelAndShowsAllOfIt) {
    constexpr float kWidth = 400;
    struct Case {
        const char* label;
        size_t inked;  // characters that are neither spaces nor line breaks
        int lines;
    };
    const Case cases[] = {
        {"short", 5, 1},
        {"<color=#ff0000ff>[decode] a line that goes on well past the right edge of the row</color>", 51, 3},
        {"scripts/without/any/space/that/is/longer/than/a/row.lua:3", 57, 3},
        {"two lines\nof which the second wraps once more at this width", 48, 3},
    };
    for (const auto& [label, inked, lines] : cases) {
        const float height = Gui::RowHeight(label, kWidth);
        const Rect box = Gui::RowTextBox({0, 0, kWidth, height});
        // The layout takes y upwards, so the box's lower edge, Max().y, becomes the negated
        // origin.
        const TextLayout layout = LayOutText(label, Gui::RowStyle(), {box.x, -box.Max().y, box.width, box.height});
        EXPECT_NEAR(height, layout.lineHeight * static_cast<float>(lines), 1.0f) << label;
        size_t shown = 0;
        // Each character is a quad of four vertices, of which the first and third are opposite
        // corners.
        for (size_t first = 0; first < layout.mesh.vertices.size(); first += 4) {
            const Vec3 low = layout.mesh.vertices[first].position;
            const Vec3 high = layout.mesh.vertices[first + 2].position;
            // Characters without ink have quads of no width, and counting them would spoil the
            // comparison with inked.
            if (low.x == high.x) continue;
            ++shown;
            EXPECT_GE(low.x, box.x - 2) << label;
            EXPECT_LE(high.x, box.Max().x + 2) << label;
            EXPECT_GE(std::min(low.y, high.y), -box.Max().y - 2) << label;
        }
        // A character dropped from the layout breaks no edge check, so only this count reveals it.
        EXPECT_EQ(shown, inked) << label;
    }
}

}  // namespace
}  // namespace tf
