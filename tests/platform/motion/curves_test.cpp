/*
 * Checks easing functions against known values, and curves for passing through their anchors, even
 * spacing, length and limits.
 */
#include <gtest/gtest.h>

#include "platform/motion/curve.h"
#include "platform/motion/ease.h"

namespace tf {
namespace {

TEST(Ease, CurvesHaveTheirWellKnownValues) {
    // For example, InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625, and OutSine at 1/3 is the sine of 30
    // degrees. InBack dips below 0, so results are not confined to 0 to 1.
    const struct {
        const char* name;
        float progress;
        float expected;
    } cases[] = {
        {"Linear", 0.3f, 0.3f},         {"InQuad", 0.5f, 0.25f},        {"OutQuad", 0.5f, 0.75f},
        {"InOutCubic", 0.25f, 0.0625f}, {"InOutCubic", 0.75f, 0.9375f}, {"OutSine", 1 / 3.0f, 0.5f},
        {"InExpo", 0.9f, 0.5f},         {"InBack", 0.5f, -0.0876975f},  {"OutBounce", 0.5f, 0.765625f},
        {"OutElastic", 0.3f, 0.875f},   {"InCirc", 0.6f, 0.2f},         {"Step", 0.99f, 0.0f},
    };
    for (const auto& [name, progress, expected] : cases) {
        EXPECT_NEAR(Eased(EnumNamed<Ease>(name).value(), progress), expected, 1e-5f) << name;
    }
}

TEST(Curve, PassesThroughItsAnchorsAtAnEvenSpeed) {
    const Vec3 anchors[] = {{0, 0, 0}, {1, 1, 0}, {8, 0, 0}};
    const Curve curve = Curve::Through(anchors);
    const float step = curve.Length() / 200;
    float nearestToMiddle = 1;
    for (int i = 1; i <= 200; ++i) {
        const Vec3 point = curve.PointAtDistance(step * i);
        // The straight distance between neighbouring points may differ from the step by a tenth,
        // which leaves room for the bend.
        EXPECT_NEAR(glm::distance(point, curve.PointAtDistance(step * (i - 1))), step, step * 0.1f);
        nearestToMiddle = std::min(nearestToMiddle, glm::distance(point, anchors[1]));
    }
    // Points one step apart cannot miss an anchor on the curve by a whole step.
    EXPECT_LT(nearestToMiddle, step);
    // Distances before the start or past the end give the end anchors.
    EXPECT_EQ(curve.PointAtDistance(-1), anchors[0]);
    EXPECT_EQ(curve.PointAtDistance(99), anchors[2]);
}

TEST(Curve, IsStraightBetweenTwoAnchorsAndMayHaveNoLength) {
    const Vec3 line[] = {{0, 0, 0}, {6, 8, 0}};
    EXPECT_NEAR(Curve::Through(line).Length(), 10, 1e-4f);
    const Vec3 spot[] = {{2, 2, 0}, {2, 2, 0}};
    EXPECT_EQ(Curve::Through(spot).Length(), 0);
    EXPECT_EQ(Curve::Through(spot).PointAtDistance(0), spot[0]);
    // Two points are enough for Through, but not for the constructor.
    EXPECT_THROW(Curve({{0, 0, 0}, {1, 1, 1}}), std::invalid_argument);
}

}  // namespace
}  // namespace tf
