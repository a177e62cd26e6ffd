/*
 * Renders skeletons and particles to a picture and checks single pixels. One unit is 100 pixels,
 * the origin is at (200, 200), and pixel y grows upwards, so a world position becomes 200 + 100 *
 * coordinate.
 */
#include "platform/host/application.h"
#include "platform/host/screen.h"
#include "platform/motion/skeleton/skeleton.h"
#include "tests/platform/fixtures/pictures.h"
#include "tests/platform/motion/motion_fixture.h"

namespace tf {
namespace {

using testing_support::HasColor;

// The screen is 400 pixels square and shows -2 to 2 on both axes.
class MotionDrawingTest : public MotionTest {
protected:
    MotionDrawingTest() {
        Screen::SetSize(400, 400);
        Make(
            R"({"position": [0, 0, -10], "components": {"Camera": {"orthographicSize": 2, "background": "#000000"}}})");
    }
    ~MotionDrawingTest() override { Application::Reset(); }

    const std::string skeleton = R"("Skeleton": {"animation": "raise", "loop": false, "rig": {
        "bones": {"arm": {"parent": "body", "sprite": "@blue", "spriteOffset": [1, 0], "spriteScale": [1.5, 0.3]},
                  "body": {"sprite": "@red"}},
        "animations": {"raise": {"length": 0.5, "keys": {"arm.rotation": [0, 90]}}}}})";
    testing_support::Photographer photographer;
};

TEST_F(MotionDrawingTest, ASkeletonLooksTheSameInTheWorldAndInACanvas) {
    const std::string trees[] = {
        R"({"components": {)" + skeleton + "}}",
        R"({"components": {"Canvas": {}}, "children": [{"components": {"SkeletonGraphic": {}, )" + skeleton + "}}]}",
    };
    for (const std::string& json : trees) {
        Node& tree = Make(json);
        Pass(0.5f);
        // The pose reached after half a second must stay when the skeleton is disabled, and the
        // colour set next must still show.
        tree.GetInChildren<Skeleton>()->SetEnabled(false);
        tree.GetInChildren<Skeleton>()->color = {0.5f, 1, 1, 1};
        const Picture picture = photographer.Shoot();
        // Body and raised arm overlap here, and the body, listed later, is in front although it is
        // the parent. The tint halves its red to 0x80.
        EXPECT_TRUE(HasColor(picture, {200, 240}, "#800000")) << json;
        // The raised arm reaches from 225 to 375; the tint leaves blue whole.
        EXPECT_TRUE(HasColor(picture, {200, 360}, "#0000ff"));
        // The arm lay here before it turned.
        EXPECT_TRUE(HasColor(picture, {300, 200}, "#000000"));
        tree.Destroy();
    }
}

TEST_F(MotionDrawingTest, ParticlesSpreadStretchFadeAndAddLight) {
    Make(R"({"scale": [4, 2], "position": [0, 1], "components": {"SpriteRenderer": {"sprite": "@blue"}}})");
    Make(R"({"components": {"ParticleSystem": {"sortingOrder": 1, "sprite": "@red", "additive": true, "burst": 4,
        "even": true, "speed": 2, "size": 0.2, "stretch": 0.3, "alphaOverLife": [1, 0]}}})");
    // The extra frame is for the burst itself, after which the particles fly for half a second: 1
    // unit along the diagonals, or about 71 pixels on each axis.
    Pass(0.5f + kFrame);
    const Picture picture = photographer.Shoot();
    // Half-faded red is added to the blue square that fills the upper half.
    EXPECT_TRUE(HasColor(picture, {271, 271}, "#8000ff"));
    EXPECT_TRUE(HasColor(picture, {129, 129}, "#800000"));
    // About 1.34 units out, which a particle of size 0.2 centred at 1 reaches only by its stretch.
    EXPECT_TRUE(HasColor(picture, {105, 105}, "#800000"));
    EXPECT_TRUE(HasColor(picture, {105, 153}, "#000000"));
}

TEST_F(MotionDrawingTest, ParticlesOfALocalSystemAreMovedTurnedAndScaledWithTheirNode) {
    Make(R"({"position": [1, 0], "rotation": 90, "scale": [4, 1], "components": {"ParticleSystem": {
        "sprite": "@red", "burst": 1, "size": 0.5, "life": 10}}})");
    Pass(2 * kFrame);
    // Its node's x, along which it is four times as long as it is wide, points up.
    const Picture picture = photographer.Shoot();
    // The particle is 0.5 * 4 = 2 units long and 0.5 wide around (300, 200), so it covers 275 to
    // 325 across and 100 to 300 upwards.
    for (const Vec2 inside : {Vec2{300, 200}, Vec2{300, 120}, Vec2{300, 280}, Vec2{280, 200}}) {
        EXPECT_TRUE(HasColor(picture, inside, "#ff0000"));
    }
    for (const Vec2 outside : {Vec2{300, 320}, Vec2{340, 200}, Vec2{260, 200}}) {
        EXPECT_TRUE(HasColor(picture, outside, "#000000"));
    }
}

}  // namespace
}  // namespace tf
