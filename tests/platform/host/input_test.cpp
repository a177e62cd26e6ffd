/*
 * Posts pointer, key, text and wheel events as a window would, then steps frame by frame and
 * checks what each frame shows. Posted events wait in a queue that BeginFrame draws from, and it
 * may leave some for later frames so that no phase of a touch is skipped. The queue and the state
 * are static, so the fixture resets them after each test.
 */
#include "platform/host/input.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

using enum PointerAction;

class InputTest : public testing::Test {
protected:
    ~InputTest() override { Input::Reset(); }

    // The next frame's touches, such as "0 began 10, 1 moved 25": finger, phase and x.
    static std::string NextFrame() {
        // Indexed by the value of the touch's phase, so the order here has to match that of the
        // enumeration.
        constexpr const char* kPhases[] = {" began ", " moved ", " rests ", " ended ", " canceled "};
        Input::BeginFrame();
        std::string text;
        for (const Touch& touch : Input::Touches()) {
            if (!text.empty()) text += ", ";
            text += std::to_string(touch.fingerId) + kPhases[static_cast<int>(touch.phase)] +
                    std::to_string(static_cast<int>(touch.position.x));
        }
        return text;
    }
};

TEST_F(InputTest, AFlickWithinOneFrameIsSpreadOverThree) {
    Input::PostPointer(Move, {5, 0});
    Input::PostPointer(Press, {10, 0});
    Input::PostPointer(Move, {20, 0});
    Input::PostPointer(Move, {30, 0});
    Input::PostPointer(Release, {30, 0});
    Input::PostPointer(Move, {90, 0});

    // The press ends the first frame's share at x 10. The two moves after it merge into one step
    // of 30 - 10 = 20, and the release gets a frame to itself. The last move waits behind the
    // release, so the mouse reaches 90 only in the fourth frame.
    EXPECT_EQ(NextFrame(), "0 began 10");
    EXPECT_TRUE(Input::MousePressed() && Input::MouseHeld() && !Input::MouseReleased());
    EXPECT_EQ(Input::MousePosition().x, 10);
    EXPECT_EQ(NextFrame(), "0 moved 30");
    EXPECT_EQ(Input::Touches()[0].deltaPosition.x, 20);
    EXPECT_TRUE(!Input::MousePressed() && Input::MouseHeld());
    EXPECT_EQ(NextFrame(), "0 ended 30");
    EXPECT_TRUE(Input::MouseReleased() && !Input::MouseHeld());
    EXPECT_EQ(Input::MousePosition().x, 30);
    EXPECT_EQ(NextFrame(), "");
    EXPECT_EQ(Input::MousePosition().x, 90);
}

TEST_F(InputTest, NoClickOfAFastDoubleClickIsLost) {
    for (PointerAction action : {Press, Release, Press, Release}) Input::PostPointer(action, {1, 0});
    for (const char* frame : {"0 began 1", "0 ended 1", "0 began 1", "0 ended 1", ""}) EXPECT_EQ(NextFrame(), frame);
}

TEST_F(InputTest, FingersKeepTheirNumbersAndOnlyTheFirstIsTheMouse) {
    // 700 and 300 are the system's identifiers. Touches carry small numbers instead, given out in
    // order of pressing.
    Input::PostPointer(Press, {10, 0}, 700);
    Input::PostPointer(Press, {50, 0}, 300);
    EXPECT_EQ(NextFrame(), "0 began 10, 1 began 50");
    Input::PostPointer(Move, {60, 0}, 300);
    EXPECT_EQ(NextFrame(), "0 rests 10, 1 moved 60");
    EXPECT_EQ(Input::MousePosition().x, 10);
    Input::PostPointer(Cancel, {10, 0}, 700);
    EXPECT_EQ(NextFrame(), "0 canceled 10, 1 rests 60");
    EXPECT_TRUE(Input::MouseReleased());
    // The new finger takes the freed number 0 but is listed after the one already down. It does
    // not become the mouse either, although it has the number the mouse finger had, because
    // another finger was down when it pressed.
    Input::PostPointer(Press, {20, 0}, 900);
    EXPECT_EQ(NextFrame(), "1 rests 60, 0 began 20");
    EXPECT_FALSE(Input::MouseHeld());
}

TEST_F(InputTest, WithoutMultiTouchASecondFingerIsIgnoredToItsEnd) {
    Input::SetMultiTouchEnabled(false);
    Input::PostPointer(Press, {10, 0}, 1);
    Input::PostPointer(Press, {50, 0}, 2);
    EXPECT_EQ(NextFrame(), "0 began 10");
    Input::PostPointer(Release, {10, 0}, 1);
    EXPECT_EQ(NextFrame(), "0 ended 10");
    // The second finger is still down after the first has gone, but its press was dropped, so its
    // later events must not start a touch.
    Input::PostPointer(Move, {60, 0}, 2);
    Input::PostPointer(Release, {60, 0}, 2);
    EXPECT_EQ(NextFrame(), "");
}

TEST_F(InputTest, KeysAndTheWheelLastOneFrameAndARepeatIsNoNewPress) {
    Input::PostText("é");
    Input::PostKey(Key::Backspace, true);
    Input::PostWheel(2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyPressed(Key::Backspace));
    // A posted wheel step counts as a tenth: 2 becomes 0.2.
    EXPECT_FLOAT_EQ(Input::Wheel(), 0.2f);
    ASSERT_EQ(Input::Keystrokes().size(), 2u);
    EXPECT_EQ(Input::Keystrokes()[0].text, "é");

    // A second press with no release between them is the system's key repeat. It adds a keystroke,
    // so a held Backspace goes on deleting, but KeyPressed stays false.
    Input::PostKey(Key::Backspace, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyHeld(Key::Backspace) && !Input::KeyPressed(Key::Backspace));
    EXPECT_EQ(Input::Keystrokes().size(), 1u);
    EXPECT_EQ(Input::Wheel(), 0);

    Input::PostKey(Key::Backspace, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::KeyReleased(Key::Backspace) && !Input::KeyHeld(Key::Backspace));
}

}  // namespace
}  // namespace tf
