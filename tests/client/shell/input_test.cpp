/*
 * These tests post mouse, wheel and finger events and check what the touch manager reports to its
 * listeners. The fixture sets the platform, starts the game and then adds listeners that write
 * each report into one list, so a test can compare the whole sequence. Other tests cover listening
 * from Lua and the drag threshold of the event system.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/shell/input/touch_manager.h"
#include "platform/host/screen.h"
#include "platform/host/settings.h"
#include "platform/ui/input/event_system.h"
#include "tests/client/fixtures/client_test.h"

namespace {

using testing::ElementsAre;
using enum tf::PointerAction;

class Touches : public testing_support::ClientTest {
protected:
    void Listen(const char* platform) {
        tf::Settings::Set("platform", platform);
        StartBare();
        TouchManager& touch = *TouchManager::GetInstance();
        const std::pair<const char*, TouchManager::TouchEventHandler*> oneFinger[] = {
            {"down", &touch.OneTouchBeginHandler},
            {"move", &touch.OneTouchMovedHandler},
            {"up", &touch.OneTouchEndedHandler}};
        for (const auto& [name, event] : oneFinger) {
            event->Add([this, name = name](tf::Vec2 at, float) { heard.push_back(fmt::format("{} {}", name, at.x)); });
        }
        touch.TwoTouchBeginHandler.Add([this](tf::Vec2, float) { heard.emplace_back("pinch"); });
        touch.TwoTouchEndHandler.Add([this](tf::Vec2, float) { heard.emplace_back("end"); });
        touch.TwoTouchMovedHandler.Add([this, &touch](tf::Vec2, float apart) {
            heard.push_back(fmt::format("zoom {:.2f} at {}", apart, touch.GetMidPointOfTwoTouch().x));
        });
    }

    void Finger(int finger, tf::PointerAction action, float x) {
        tf::Input::PostPointer(action, {x, 500}, finger);
        Frames(1);
    }

    std::vector<std::string> heard;
};

// The drag passes 100, 200 and 300, but its moves are reported as 100 and 200, and 300 arrives
// only with the release. The wheel zooms at 300, where the mouse was last, and that gesture ends
// with the next press.
TEST_F(Touches, AMouseDragIsReportedOneEventLateAndTheWheelKnowsItsFocus) {
    Listen("linux");
    Drag({100, 500}, {300, 500}, 2);
    tf::Input::PostWheel(1);
    Frames(2);
    Drag({50, 500}, {50, 500}, 1);
    EXPECT_THAT(heard, ElementsAre("down 100", "move 100", "move 200", "up 300", "zoom 0.10 at 300", "down 50", "end",
                                   "up 50"));
}

TEST_F(Touches, APinchSilencesTheFirstFingerUntilTheSecondLeaves) {
    Listen("android");
    tf::Input::SetMultiTouchEnabled(true);
    Finger(1, tf::PointerAction::Press, 100);
    Finger(2, tf::PointerAction::Press, 300);
    // The reported middle stays at 200, halfway between 100 and 300 where the pinch began,
    // although the fingers are now at 100 and 408.
    Finger(2, Move, 408);
    Finger(2, Release, 408);
    Frames(1);
    Finger(1, Move, 120);
    Finger(1, Release, 120);
    EXPECT_THAT(heard, ElementsAre("down 100", "pinch", "zoom 0.10 at 200", "end", "move 120", "up 120"));
}

TEST_F(Touches, ScriptsCanListenAndSwitchInputOff) {
    StartBare();
    ASSERT_TRUE(RunLua("taps = 0; GameApp.App.TouchMgr.OneTouchBeginHandler:Add(function(at) taps = taps + at.x end)"));
    Click(tf::Vec2(7, 7));
    ASSERT_TRUE(RunLua("TouchManager.GetInstance().TouchProcess = false"));
    // Had this click been counted, the sum would be 107 and not 7.
    Click(tf::Vec2(100, 7));
    EXPECT_EQ(Eval("taps"), "7.0");
}

TEST_F(Touches, APressBecomesADragAfterTheSameLengthOnAnyScreen) {
    // 8 pixels at 100 dots an inch.
    for (const auto& [dpi, pixels] : {std::pair{100, 8}, {200, 16}, {160, 13}, {0, 0}}) {
        Restart();
        tf::Settings::Set("screenDpi", dpi);
        tf::Screen::ApplySettings();
        StartBare();
        EXPECT_EQ(NodeAt("EventSystem").Get<tf::EventSystem>()->dragThreshold, pixels) << dpi;
    }
}

}  // namespace
