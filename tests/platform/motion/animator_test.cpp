/*
 * Builds a small node tree from JSON with an Animator at its root, lets time pass, and compares
 * the nodes with values worked out from their rest pose. In that pose "cap" stands at (1, 1) with
 * scale 2, so an animated x is added to 1 and an animated scale multiplies 2. Further tests cover
 * events, changes of state, restarts, and reports of bad input.
 */
#include "platform/motion/animator/animator.h"

#include <gmock/gmock.h>

#include "platform/motion/node_look.h"
#include "platform/motion/tween/tween.h"
#include "platform/render/sprite.h"
#include "tests/platform/motion/motion_fixture.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Keeps each message as its name with the argument joined on, so "Start" with "!" is stored as
// "Start!".
struct Listener : Component {
    bool OnMessage(std::string_view method, const std::string& argument) override {
        heard.push_back(std::string(method) + argument);
        return true;
    }
    std::vector<std::string> heard;
};

class AnimatorTest : public MotionTest {
protected:
    // Splices the states into the root's JSON and sets `cap`, which is null until this has
    // returned.
    Animator& Animate(const std::string& states) {
        Node& root = Make(R"({"components": {"Animator": {"states": )" + states + R"(}}, "children": [
            {"name": "cap", "position": [1, 1], "scale": 2, "components": {"SpriteRenderer": {"sprite": "@red"}},
             "children": [{"name": "dot"}]}]})");
        cap = root.Find("cap");
        return *root.Get<Animator>();
    }

    Node* cap = nullptr;
};

TEST_F(AnimatorTest, KeysChangeNodesFromTheirRestPose) {
    Animate(R"({"go": {"length": 1, "keys": {
        "cap.x": [0, 4], "cap.scale InQuad": [1, 5], "cap,cap/dot.rotation": {"0.25": 0, "0.75": 90},
        "cap.color": ["#000000", "#ffffff"], "cap.alpha": 0.25, "cap.sprite": ["@red", "@blue"],
        "cap/dot.active": {"0": true, "0.5": false}}}})");
    // Stops one frame short of the half, where the sprite and the dot's activity are due to
    // switch.
    Pass(0.5f - kFrame);
    EXPECT_EQ(SpriteOf(*cap)->name, "red");
    EXPECT_TRUE(cap->Find("dot")->IsActive());
    Pass(kFrame);
    // Halfway from 0 to 4 is 2, added to the resting 1.
    EXPECT_EQ(cap->LocalPosition(), Vec3(3, 1, 0));
    // InQuad turns 0.5 into 0.25, so the key gives 1 + 4 * 0.25 = 2, times the resting scale of 2.
    EXPECT_EQ(cap->LocalScale().x, 4);
    // At 0.5 the key stands at 45 degrees; it turns both cap and its child, so the dot ends up at
    // 90.
    EXPECT_NEAR(cap->Find("dot")->EulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(ColorOf(*cap), (Color{0.5f, 0.5f, 0.5f, 0.25f}));
    EXPECT_EQ(SpriteOf(*cap)->name, "blue");
    EXPECT_FALSE(cap->Find("dot")->IsActive());
}

TEST_F(AnimatorTest, TimeRunsPastTheEndAndEventsComeOnceARun) {
    Animator& animator = Animate(R"({
        "loop": {"length": 0.5, "loop": true, "events": [[0.5, "End"], [0, "Start", "!"]]},
        "once": {"length": 0.5, "keys": {"cap.x": [0, 2]}, "events": [[0.5, "Over"]]}})");
    const Listener& listener = animator.node().Add<Listener>();
    Pass(0.75f);
    EXPECT_EQ(animator.NormalizedTime(), 1.5f);
    animator.Play("once");
    Pass(2);
    // Two seconds over a length of 0.5: the count goes on after the clip is over, while x holds
    // its last value, 1 + 2.
    EXPECT_EQ(animator.NormalizedTime(), 4);
    EXPECT_EQ(cap->LocalPosition().x, 3);
    EXPECT_THAT(listener.heard, ElementsAre("Start!", "End", "Start!", "Over"));
}

TEST_F(AnimatorTest, AParameterStartsAStateWhichIsSeenToEndBeforeTheNext) {
    Animator& animator = Animate(R"({"idle": {},
        "start": {"length": 0.5, "when": "Open", "next": "breath", "speed": "pace", "keys": {"cap.x": [0, 4]}},
        "breath": {"length": 1, "loop": true, "fadeIn": 0.5}})");
    animator.SetFloat("pace", 2);
    animator.SetBool("Open", true);
    Pass(0.25f);
    EXPECT_EQ(animator.StateHash(), Animator::Hash("start"));
    // At speed 2 the half-second clip is over after 0.25 seconds, but its state remains current
    // for this step, so that callers can see the end.
    EXPECT_TRUE(animator.HasPlayedThrough());
    Pass(0.25f);
    EXPECT_TRUE(animator.IsInTransition());
    // Half of the 0.5 second fade has passed: "start" ended at 5, "breath" has no key for x and so
    // means the resting 1, and the middle is 3.
    EXPECT_EQ(cap->LocalPosition().x, 3);
    Pass(0.5f);
    EXPECT_EQ(animator.StateName(), "breath");
    EXPECT_FALSE(animator.IsInTransition());
    EXPECT_EQ(cap->LocalPosition().x, 1);
}

TEST_F(AnimatorTest, StartsAfreshAfterAPauseUnlessAStateWasChosenMeanwhile) {
    Animator& animator = Animate(R"({"idle": {}, "slide": {"length": 1, "keys": {"cap.x": [0, 4]}}})");
    animator.Play("slide", 0.5f);
    // Freezes the clip at its middle, where x is 1 + 2.
    animator.speed = 0;
    Pass(1);
    EXPECT_EQ(cap->LocalPosition().x, 3);

    animator.node().SetActive(false);
    animator.node().SetActive(true);
    EXPECT_EQ(animator.StateName(), "idle");
    EXPECT_EQ(cap->LocalPosition().x, 1);

    animator.SetEnabled(false);
    // A choice made while the animator is disabled survives the enabling, unlike the state that
    // was running before the node slept.
    animator.Play("slide");
    animator.SetEnabled(true);
    Pass(0.25f);
    // A quarter of the way to 4, on top of 1. Time moves again, so the speed of 0 set earlier no
    // longer holds.
    EXPECT_EQ(cap->LocalPosition().x, 2);
    animator.SetEnabled(false);
    // Disabling puts the rest pose back at once, without a step.
    EXPECT_EQ(cap->LocalPosition().x, 1);
}

TEST_F(AnimatorTest, ATweenOverrulesAKey) {
    Animate(R"({"breath": {"length": 1, "loop": true, "keys": {"cap.scale": [1, 2]}}})");
    Tweens(cap).Scale(cap, 0, 0.5f);
    Pass(0.5f);
    // The key alone would give 2 * 1.5 = 3 at this moment.
    EXPECT_EQ(cap->LocalScale(), Vec3(0));
}

TEST_F(AnimatorTest, GoesOnPastMissingStatesAndNodes) {
    Animator& animator = Animate(R"({"go": {"length": 1, "keys": {"cap.x": [0, 1], "hat.x": [0, 1]}}})");
    animator.Play("jump");
    cap->Destroy();
    Pass(1);
    EXPECT_TRUE(animator.HasPlayedThrough());
    // Exactly two reports, in this order: destroying cap while its key is running adds none.
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("hat"), HasSubstr("jump")));
}

TEST_F(AnimatorTest, AuthoringMistakesAreNamed) {
    // Pairs the states with a part of the message that must come back; "lenght" is misspelt on
    // purpose, to show that unknown fields are refused.
    const std::pair<const char*, const char*> cases[] = {
        {R"({})", "at least one state"},
        {R"({"a": {"lenght": 1}})", "lenght"},
        {R"({"a": {"next": "b"}})", "no such state"},
        {R"({"a": {"keys": {"cap.size": 1}}})", "unknown property"},
        {R"({"a": {"keys": {"x Wobbly": 1}}})", "unknown ease"},
        {R"({"a": {"keys": {"x": {"soon": 1}}}})", "expected a time"},
        {R"({"a": {"keys": {"x": []}}})", "at least one key"},
        {R"({"a": {"keys": {"sprite": "@green"}}})", "@green"},
        {R"({"a": {"length": 1, "events": [[2, "Late"]]}})", "outside the clip"},
    };
    for (const auto& [states, fault] : cases) {
        EXPECT_THAT([&] { Animate(states); }, testing::ThrowsMessage<JsonError>(HasSubstr(fault))) << states;
    }
}

}  // namespace
}  // namespace tf
