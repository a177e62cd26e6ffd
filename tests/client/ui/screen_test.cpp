/*
 * Checks how the screen's size reaches the UI: first the camera and canvas scaler, then a panel
 * that keeps clear of notches. Both tests walk a table of screens, set the size before making the
 * nodes, let frames pass and compare the outcome. Size and settings are global, so a case sets its
 * own values first.
 */
#include "platform/host/screen.h"

#include <nlohmann/json.hpp>

#include "client/ui/screen/safe_area.h"
#include "client/ui/screen/screen_adapters.h"
#include "platform/host/settings.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "tests/client/ui/client_ui_test.h"

namespace {

TEST_F(ClientUiTest, CamerasAndCanvasesTakeTheScreensShapeOnce) {
    struct Case {
        tf::Vec2 screen;
        tf::Vec2 design;
        float orthographicSize;
        float match;
    };
    // The camera's size is half the design height in hundredths: 2340 / 2 / 100 = 11.7. A 1536 by
    // 2048 screen is scaled by 2048 / 1920, which makes its 1536 pixels 1440 units wide.
    const Case cases[] = {{{1080, 2340}, {1080, 2340}, 11.7f, 0},
                          {{1536, 2048}, {1440, 1920}, 9.6f, 1},
                          {{1080, 1920}, {1080, 1920}, 9.6f, 1}};
    for (const auto& [screen, design, orthographicSize, match] : cases) {
        tf::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        tf::Node& node = Make(R"({"components": {"Camera": {}, "ScreenAdapterCamera": {},
            "CanvasScaler": {"scaleWithScreen": false}, "ScreenAdapterCanvas": {}}})");
        std::vector<float> heard;
        node.Get<ScreenAdapterCamera>()->RegisterCameraAdaptCompleteListener(
            &node, [&] { heard.push_back(node.Get<tf::Camera>()->orthographicSize); });
        Frames(3);
        const tf::CanvasScaler& scaler = *node.Get<tf::CanvasScaler>();
        // One element is expected, so a second notification within the three frames fails as well.
        EXPECT_THAT(heard, testing::ElementsAre(testing::FloatEq(orthographicSize)));
        EXPECT_EQ(glm::round(node.Get<ScreenAdapterCamera>()->designResolutionSize), design);
        EXPECT_EQ(glm::round(scaler.referenceResolution), design);
        EXPECT_EQ(scaler.matchWidthOrHeight, match);
        EXPECT_FLOAT_EQ(scaler.ScaleFactor(), screen.y / design.y);
    }
}

TEST_F(ClientUiTest, ASafeAreaPanelAvoidsTheNotchAndTheBottomOfTallScreens) {
    struct Case {
        const char* platform;
        int version;
        int height;
        float bottom;
        float top;
    };
    // The bottom margin starts at twice the width, 2 * 1080 = 2160. The top one appears for
    // Android 27 at 2220, where 2220 - 80 = 2140, but not at 2214, on version 28 or on iOS.
    const Case cases[] = {
        {"android", 27, 2159, 0, 2159},  {"android", 27, 2160, 30, 2160}, {"android", 27, 2214, 30, 2214},
        {"android", 27, 2220, 30, 2140}, {"android", 28, 2220, 30, 2220}, {"ios", 27, 2220, 30, 2220},
    };
    tf::Settings::Set("hasNotch", true);
    for (const auto& [platform, version, height, bottom, top] : cases) {
        tf::Settings::Set("platform", platform);
        tf::Settings::Set("androidVersion", version);
        tf::Screen::SetSize(1080, height);
        const auto& rect = *Show(R"({"components": {"Rect": {"size": 50}, "SafeAreaPanel": {}}})").Get<tf::UiRect>();
        Frames(1);
        EXPECT_EQ(glm::round(rect.ToScreen(rect.Area().Min())), tf::Vec2(0, bottom)) << height;
        EXPECT_EQ(glm::round(rect.ToScreen(rect.Area().Max())), tf::Vec2(1080, top)) << height;
    }
}

}  // namespace
