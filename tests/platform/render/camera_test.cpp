/*
 * Checks a camera's conversions between screen and world, which layers it draws and in what order,
 * and what it tells renderers about being in view. The drawing tests change the scene and read
 * pixels from Shoot, while the visibility tests only step the world and compare what listeners
 * heard.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "platform/scene/template.h"
#include "tests/platform/render/render_fixture.h"

namespace tf {
namespace {

using Cameras = RenderTest;
using testing::ElementsAre;

MATCHER_P3(IsAt, x, y, z, "") {
    *result_listener << "is at " << arg.x << ", " << arg.y << ", " << arg.z;
    return glm::distance(arg, Vec3(x, y, z)) < 1e-2f;
}

TEST_F(Cameras, ConvertBetweenScreenAndWorldOnAPortraitScreen) {
    Screen::SetSize(1080, 1920);
    camera.orthographicSize = 9.6f;
    camera.node().SetPosition({1, 2, -10});
    // The orthographic size is half the height, so 19.2 units fill 1920 pixels, 100 to a unit. One
    // unit right of the camera and two below it is (540 + 100, 960 - 200), and z is the distance
    // from the camera.
    EXPECT_THAT(camera.WorldToScreenPoint({2, 0, 0}), IsAt(640, 760, 10));
    EXPECT_THAT(camera.ScreenToWorldPoint({0, 0, 4}), IsAt(-4.4f, -7.6f, -6));
    EXPECT_THAT(camera.ScreenPointToRay({640, 760}).origin, IsAt(2, 0, -10));
    EXPECT_THAT(camera.ScreenPointToRay({640, 760}).direction, IsAt(0, 0, 1));

    camera.orthographic = false;
    camera.fieldOfView = 90;
    // At 90 degrees half the view's height equals the distance, so the top edge at distance 15 is
    // at y = 2 + 15.
    EXPECT_THAT(camera.ScreenToWorldPoint({540, 1920, 15}), IsAt(1, 17, 5));
    camera.node().SetEulerAngles({20, 30, 40});
    EXPECT_THAT(camera.WorldToScreenPoint(camera.ScreenToWorldPoint({100, 700, 15})), IsAt(100, 700, 15));
}

TEST_F(Cameras, DrawTheirOwnLayersFromTheLowestDepthUp) {
    const auto authored = Template::Decode({"top", R"({"components": {"Camera": {"layers": [5], "depth": 1}}})"});
    Camera& top = *authored->Instantiate().Get<Camera>();
    top.orthographicSize = 4;
    camera.cullingMask = 1;
    AddSquare("#ff0000", 100);
    AddSquare("#00ff00", -100).node().SetLayer(5);

    const Picture picture = Shoot();
    EXPECT_TRUE(HasColor(picture, kMiddle, "#00ff00"));
    // The top camera's larger size draws its square smaller, so this point shows only what the
    // first camera drew.
    EXPECT_TRUE(HasColor(picture, {240, 200}, "#ff0000"));
    top.depth = -1;
    EXPECT_TRUE(HasColor(Shoot(), kMiddle, "#ff0000"));
    camera.SetEnabled(false);
    EXPECT_TRUE(HasColor(Shoot(), {240, 200}, "#000000"));
    // The top camera is still enabled, yet it does not count as the main one.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(Cameras, InPerspectiveShowAFallingPropShrinkOntoItsScreenPoint) {
    camera.orthographic = false;
    camera.fieldOfView = 90;
    Node& prop = AddSquare("#ff0000").node();
    const auto widthAt = [&](float distance) {
        prop.SetPosition(camera.ScreenToWorldPoint({250, 300, distance}));
        return CountColor(Shoot(), {0, 300, 400, 1}, "#ff0000");
    };
    // Behind the camera nothing shows. In front, width is inversely proportional to distance, so
    // going from 2 to 10 turns 100 pixels into 20.
    EXPECT_EQ(widthAt(-1), 0);
    EXPECT_EQ(widthAt(2), 100);
    EXPECT_EQ(widthAt(10), 20);
    EXPECT_TRUE(HasColor(Shoot(), {250, 300}, "#ff0000"));
}

TEST_F(Cameras, TellRenderersWhenTheyComeIntoAndLeaveEveryViewWithoutDrawing) {
    SpriteRenderer& square = AddSquare("#ffffff", 0, {2.4f, 0});
    std::vector<bool> heard;
    square.VisibilityChanged().Add([&](bool visible) { heard.push_back(visible); });
    const auto step = [&] {
        world.Step(0.5f);
        // Empties the record as well, so each step is compared with its own changes alone.
        return std::exchange(heard, {});
    };
    EXPECT_THAT(step(), ElementsAre(true));
    EXPECT_THAT(step(), ElementsAre());
    camera.node().SetPosition({-0.2f, 0, -10});
    EXPECT_THAT(step(), ElementsAre(false));

    Camera& second = AddCamera();
    // Mask 2 is layer 1 alone, and the square is on layer 0, so a second camera changes nothing
    // until its mask is 1.
    second.cullingMask = 2;
    EXPECT_THAT(step(), ElementsAre());
    second.cullingMask = 1;
    square.node().SetLocalScale({50, 50, 1});
    EXPECT_THAT(step(), ElementsAre(true));
    square.node().SetActive(false);
    EXPECT_THAT(step(), ElementsAre(false));
}

TEST_F(Cameras, TellTheRestOfTheWatchedWhenAListenerDestroysOrDisablesSomeOfThem) {
    std::vector<SpriteRenderer*> squares;
    std::vector<std::string> heard;
    const Scope listening;
    for (const char* name : {"first", "second", "third", "fourth"}) {
        squares.push_back(&AddSquare("#ffffff"));
        squares.back()->VisibilityChanged().Add(
            &listening, [&heard, name](bool visible) { heard.push_back(fmt::format("{} {}", name, visible)); });
    }
    // Added after the noting listener, so "first true" is recorded before the others are touched.
    // The destroyed second square still hears true and then false, while the disabled third hears
    // neither.
    squares[0]->VisibilityChanged().Add(&listening, [&](bool) {
        squares[1]->node().Destroy();
        squares[2]->SetEnabled(false);
        squares[3]->VisibilityChanged().Clear();
    });
    world.Step(0.5f);
    EXPECT_THAT(heard, ElementsAre("first true", "second true", "second false"));
}

}  // namespace
}  // namespace tf
