/*
 * Runs tweens in a simulated world and checks the values they write and the order of their
 * callbacks, which land in a list of notes. Tweens made through the fixture belong to a scope that
 * a test can end early, so ownership is tested apart from the life of the target. Time passes in
 * frames, or in steps taken by hand where the exact frame matters. The last two tests drive the
 * same tweens from Lua.
 */
#include "platform/motion/tween/tween.h"

#include <algorithm>
#include <chrono>

#include <gmock/gmock.h>

#include "platform/motion/node_look.h"
#include "platform/scene/lua_scene.h"
#include "platform/scene/node_pool.h"
#include "platform/script/lua_state.h"
#include "tests/platform/motion/motion_fixture.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class TweenTest : public MotionTest {
protected:
    Tween::Callback Note(std::string text) {
        return [this, text] { notes.push_back(text); };
    }
    float X() const { return node.LocalPosition().x; }

    std::unique_ptr<Scope> scope = std::make_unique<Scope>();
    const Tweens tweens{scope.get()};
    Node& node = Node::Create("node");
    std::vector<std::string> notes;
};

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEasesOut) {
    const Tween tween = tweens.LocalMoveX(node, 6, 1).SetDelay(0.5f).OnComplete(Note("done"));
    Pass(0.25f);
    node.SetLocalPosition({2, 7, 0});
    Pass(0.75f);
    // Half a second into the move. Its start is the 2 set during the delay, not the 0 at creation,
    // and easing out gives 2 + 4 * 0.75 = 5. The y of 7 stays, as only x is written.
    EXPECT_EQ(node.LocalPosition(), Vec3(5, 7, 0));
    EXPECT_THAT(notes, IsEmpty());
    Pass(1);
    EXPECT_EQ(X(), 6);
    EXPECT_THAT(notes, ElementsAre("done"));
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, ADelayedCallComesDueInTheFrameThatReachesItsDelayAndLength) {
    int frame = 0;
    const auto at = [&](std::string text) {
        // The frame is captured by reference, to be read when the callback runs; the text is
        // copied, as the parameter is gone by then.
        return [&, text] { notes.push_back(text + "@" + std::to_string(frame)); };
    };
    tweens.After(0, at("now"));
    tweens.After(3 * kFrame, at("three"));
    tweens.After(2 * kFrame, at("delayed")).SetDelay(2 * kFrame);
    const Tween kept = tweens.After(kFrame, at("kept")).KeepAlive();
    for (frame = 1; frame <= 8; ++frame) {
        world.Step(kFrame);
        if (frame == 5) kept.Restart();
    }
    EXPECT_THAT(notes, ElementsAre("now@1", "kept@1", "three@3", "delayed@4", "kept@6"));
}

// What a callback makes starts in the next frame, with what is made after the step: the steps' count says so.
TEST_F(TweenTest, ThoseMadeWhileTheStepsStandStillComeDueTogether) {
    int frame = 0;
    const auto at = [&](std::string text) {
        return [&, text] { notes.push_back(text + "@" + std::to_string(frame)); };
    };
    const long first = TweenSteps();
    tweens.After(2 * kFrame, at("before"));
    long inCallback = 0;
    tweens.After(0, [&] {
        inCallback = TweenSteps();
        tweens.After(2 * kFrame, at("in a callback"));
    });
    frame = 1;
    world.Step(kFrame);
    // The count has already gone up when callbacks run, so a tween made in one reads the same
    // count as one made after the step. Both wait two whole frames from frame 1 and come due in
    // frame 3, in the order they were made.
    EXPECT_EQ(inCallback, first + 1);
    EXPECT_EQ(TweenSteps(), first + 1);
    tweens.After(2 * kFrame, at("after"));
    for (frame = 2; frame <= 4; ++frame) world.Step(kFrame);
    EXPECT_THAT(notes, ElementsAre("before@2", "in a callback@3", "after@3"));
}

TEST_F(TweenTest, ASequenceKeepsItsOrderEvenInsideOneLongFrame) {
    tweens.Sequence()
        .Call(Note("first"))
        .Append(tweens.LocalMoveX(node, 1, 0.1f).Relative().OnComplete(Note("moved")))
        .Join(tweens.Scale(node, 3, 0.05f))
        .Wait(0.07f)
        .Append(tweens.LocalMoveX(node, 2, 0.1f).Relative())
        .Call(Note("last"))
        .Insert(0.12f, tweens.After(0, Note("inserted")))
        .OnComplete(Note("done"));
    // One step covers it all: the first move ends at 0.1 s, the inserted call stands at 0.12 s and
    // the last one at 0.1 + 0.07 + 0.1 = 0.27 s. Callbacks come in order of time, not of the
    // chain, where the insertion stands last.
    world.Step(0.3f);
    EXPECT_THAT(notes, ElementsAre("first", "moved", "inserted", "last", "done"));
    // The relative moves add up to 1 + 2 only if the second reads its start after the first has
    // ended.
    EXPECT_EQ(X(), 3);
    EXPECT_EQ(node.LocalScale(), Vec3(3));
}

TEST_F(TweenTest, AKeptSequenceLoopsRestartsAndStaysUnderItsId) {
    const Tween nudge = tweens.Sequence()
                            .Append(tweens.LocalMoveX(node, 1, 0.25f).SetEase(Ease::Linear))
                            .Append(tweens.LocalMoveX(node, 0, 0.25f))
                            .Call(Note("run"))
                            .SetLoops(2)
                            .SetId(7)
                            .KeepAlive();
    Pass(0.625f);
    // A run takes 0.5 s, so this is 0.125 s into the second one, halfway through its first linear
    // move.
    EXPECT_EQ(X(), 0.5f);
    Pass(2);
    EXPECT_EQ(notes.size(), 2u);
    // Both runs are over, but a kept tween still counts under its id until it is killed.
    EXPECT_TRUE(IsTweening(7));

    nudge.Restart();
    Pass(0.125f);
    tweens.After(1, Note("twin")).SetId(7);
    EXPECT_EQ(KillTweens(7), 2);
    EXPECT_FALSE(IsTweening(7));
    Pass(2);
    EXPECT_EQ(X(), 0.5f);
    EXPECT_EQ(notes.size(), 2u);
}

TEST_F(TweenTest, AnIdFindsATweenInsideASequenceUntilTheSequenceIsOverAndOnlyUnderItsLastId) {
    const Tween sequence = tweens.Sequence().Append(tweens.LocalMoveX(node, 1, 1).SetId(3).SetId(3));
    tweens.After(1, Note("renamed")).SetId(3).SetId(4);
    EXPECT_EQ(KillTweens(4), 1);
    Pass(0.25f);
    EXPECT_TRUE(IsTweening(3));
    sequence.Kill();
    EXPECT_FALSE(IsTweening(3));
    EXPECT_EQ(KillTweens(3), 0);
    Pass(1);
    EXPECT_THAT(notes, IsEmpty());
}

TEST_F(TweenTest, EndlessLoopsGoOnAndEmptyOnesDoNotHang) {
    tweens.LocalMoveX(node, 1, 0.5f).SetEase(Ease::Linear).SetLoops(Tween::kForever).OnComplete(Note("never"));
    tweens.Sequence().SetLoops(Tween::kForever);
    Pass(10.25f);
    // Twenty whole runs and half of another; each starts again from 0, so x is halfway.
    EXPECT_EQ(X(), 0.5f);
    EXPECT_THAT(notes, IsEmpty());
}

TEST_F(TweenTest, CountlessTinyRunsTakeTheirTimeAcrossFrames) {
    // Two billion runs of 1e-30 s come to 2e-21 s, far less than a frame, yet the tween is still
    // active after one: a step plays a limited number of runs and leaves the rest for later. Ten
    // runs of 1 ms stay below that limit.
    const Tween countless = tweens.LocalMoveX(node, 1, 1e-30f).SetLoops(2'000'000'000).OnComplete(Note("countless"));
    tweens.LocalMoveY(node, 1, 1e-3f).SetLoops(10).OnComplete(Note("ten"));
    Pass(kFrame);
    EXPECT_TRUE(countless.IsActive());
    EXPECT_THAT(notes, ElementsAre("ten"));
}

TEST_F(TweenTest, SequencesNestNoDeeperThanTheyCanBePlayed) {
    const Tween innermost = tweens.Sequence().Append(tweens.LocalMoveX(node, 1, 0.5f).OnComplete(Note("deepest")));
    Tween top = innermost;
    // Leaves a chain of kDeepestNesting - 1 sequences, the innermost included; the empty one
    // appended below fills the last level.
    for (int depth = 2; depth < Tween::kDeepestNesting; ++depth) top = tweens.Sequence().Append(top);
    const Tween emptiest = tweens.Sequence();
    innermost.Append(emptiest);
    // Depth counts both ways: one more level is refused beneath the deepest sequence and also
    // around the top one.
    EXPECT_THROW(emptiest.Append(tweens.Sequence()), std::length_error);
    EXPECT_THROW(tweens.Sequence().Append(top), std::length_error);
    Pass(1);
    EXPECT_THAT(notes, ElementsAre("deepest"));
}

TEST_F(TweenTest, OnlyUnscaledOnesRunWhileTimeStands) {
    world.time.scale = 0;
    tweens.After(0.5f, Note("scaled"));
    tweens.After(0.5f, Note("unscaled")).Unscaled();
    Pass(1);
    EXPECT_THAT(notes, ElementsAre("unscaled"));
}

TEST_F(TweenTest, EndsSilentlyWithItsOwnerOrTarget) {
    Node& doomed = Node::Create("doomed");
    tweens.Move(doomed, {1, 1, 0}, 0.5f).OnComplete(Note("target destroyed"));
    tweens.Move(nullptr, {1, 1, 0}, 0.5f).OnComplete(Note("no target"));
    Tweens(doomed).After(0.5f, Note("owner destroyed"));
    // The scale ends with its node but keeps its 0.5 s in the sequence: the call is not heard
    // after the first 0.25 s, only after the second.
    tweens.Sequence().Append(tweens.Scale(doomed, 2, 0.5f)).Call(Note("the sequence goes on"));
    const Tween late = tweens.After(2, Note("scope gone"));
    doomed.Destroy();
    Pass(0.25f);
    EXPECT_THAT(notes, IsEmpty());
    Pass(0.25f);
    scope.reset();
    // The scope is gone, so a tween made through it must never run. The chain on the ended one
    // below must do nothing either, and none of this may be logged as a problem.
    tweens.After(0, Note("made too late"));
    Pass(2);
    late.SetEase(Ease::InBack).Wait(1).Call(Note("stale")).Restart();
    Pass(2);
    EXPECT_THAT(notes, ElementsAre("the sequence goes on"));
    EXPECT_THAT(log.problems, IsEmpty());
}

TEST_F(TweenTest, DoesNotFollowAPooledNodeIntoItsNextUse) {
    NodePool& pool = Node::Create("pool").Add<NodePool>();
    Node& spawned = pool.Spawn(node);
    // The owning scope lives on and the pool hands out the same object again, so only the despawn
    // can end this tween. In all 1.25 s pass, enough to reach 5 if it went on.
    tweens.LocalMoveX(Handle<Node>::Lasting(&spawned), 5, 1).OnComplete(Note("done"));
    Pass(0.25f);
    pool.Despawn(spawned);
    ASSERT_EQ(&pool.Spawn(node), &spawned);
    Pass(1);
    EXPECT_EQ(spawned.LocalPosition().x, 0);
    EXPECT_THAT(notes, IsEmpty());
}

TEST_F(TweenTest, CallbacksMayMakeKillAndThrow) {
    const Tween sequence = tweens.Sequence();
    sequence.Call([] { throw std::runtime_error("broken"); })
        .Call([&] {
            for (int i = 0; i < 100; ++i) tweens.After(0.25f, nullptr);
            tweens.After(0.25f, Note("made"));
            // The move was made after the sequence and hasn't had its turn in this step, so it
            // dies with x still at 0.
            EXPECT_EQ(KillTweens(node), 1);
            sequence.Kill();
        })
        .Call(Note("after the kill"))
        .Append(sequence);
    tweens.LocalMoveX(node, 1, 0.1f);
    Pass(1);
    EXPECT_THAT(notes, ElementsAre("made"));
    EXPECT_EQ(X(), 0);
    // Only the throw is logged, and the sequence went on after it; appending the sequence to
    // itself passes without a problem.
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("broken")));
}

TEST_F(TweenTest, APathGoesThroughItsPointsAndLeavesDepthAlone) {
    node.SetPosition({-2, 0, 3});
    // The points' z is ignored, even the 9 in the middle: the node keeps its own 3. The points are
    // symmetrical, so a linear run is at the middle one after half its time.
    tweens.Path(node, {{-2, 0, 0}, {0, 2, 9}, {2, 0, 0}}, 1).SetEase(Ease::Linear);
    Pass(0.5f);
    EXPECT_LT(glm::distance(node.Position(), Vec3(0, 2, 3)), 1e-3f);
    Pass(0.5f);
    EXPECT_EQ(node.Position(), Vec3(2, 0, 3));
}

TEST_F(TweenTest, FadesTheCanvasGroupBeforeTheGraphic) {
    Node& panel = Make(R"({"components": {"CanvasGroup": {}, "Image": {}}})");
    Node& sprite = Make(R"({"components": {"SpriteRenderer": {"color": "#ff0000"}}})");
    tweens.Fade(panel, 0.25f, 0.5f);
    tweens.Tint(panel, {0, 1, 0, 1}, 0.5f);
    tweens.Fade(sprite, 0.5f, 0.5f);
    Pass(0.5f);
    // The image ends fully opaque while the group stands at 0.25, so the panel's fade went to the
    // group alone. The sprite has no group: there the fade changes the colour's alpha and keeps
    // the red.
    EXPECT_EQ(AlphaOf(panel), 0.25f);
    EXPECT_EQ(ColorOf(panel), (Color{0, 1, 0, 1}));
    EXPECT_EQ(ColorOf(sprite), (Color{1, 0, 0, 0.5f}));
}

TEST_F(TweenTest, ScriptsChainTweensWhichEndWithTheirState) {
    auto lua = std::make_unique<LuaState>();
    BindScene(lua->Module());
    BindMotion(lua->Module());
    ASSERT_TRUE(lua->Run(R"(
        node = Node.Find("node")
        Tween.Sequence():Append(Tween.Scale(node, 2, 0.25):SetEase(Ease.OutBack))
            :Join(Tween.Value(0, 8, 0.25, function(v) value = v end))
            :Call(function() Tween.LocalMove(node, Vec3(4, 0, 0), 1):SetEase(Ease.Linear) end)
    )")) << lua->LastError();
    for (const char* mistake : {"Tween.Scale(nil, 2, 1)", "Tween.Fade(node, 0, 0):SetEase(99)", "Tween.Value(0, 1, 1)",
                                "local s = Tween.Sequence() for i = 1, 40 do s = Tween.Sequence():Append(s) end"}) {
        EXPECT_FALSE(lua->Run(mistake)) << mistake;
    }
    // The sequence takes 0.25 s, which leaves 0.5 s for the move that its callback makes: half of
    // 4 is 2. Closing the state ends that move, so x stays there.
    Pass(0.75f);
    EXPECT_EQ(lua->Evaluate("value == 8 and node.localScale.x == 2").ToString(), "true");
    lua.reset();
    Pass(1);
    EXPECT_EQ(X(), 2);
}

// A script's callback that had to be stopped is called no more, whichever way the tweens call it back: a value
// tween's step, a call that a sequence repeats, a delayed call that puts itself back; each would cost every frame the
// whole time that a call may take. The tween goes on, and its other callbacks are called; one that fails otherwise is
// called each time, as before.
TEST_F(TweenTest, AScriptsCallbackThatWasStoppedIsCalledNoMore) {
    auto lua = std::make_unique<LuaState>();
    BindMotion(lua->Module());
    lua->LimitCallTime(std::chrono::milliseconds(50));
    ASSERT_TRUE(lua->Run(R"(
        calls = {step = 0, done = 0, repeated = 0, again = 0, failing = 0}
        Tween.Value(0, 1, 0.5, function() calls.step = calls.step + 1 while true do end end)
            :OnComplete(function() calls.done = calls.done + 1 end)
        Tween.Sequence():Wait(0.05):Call(function() calls.repeated = calls.repeated + 1 while true do end end)
            :SetLoops(-1)
        local function again() calls.again = calls.again + 1 Tween.After(0.05, again) while true do end end
        Tween.After(0, again)
        Tween.Value(0, 1, 0.25, function() calls.failing = calls.failing + 1 error('an ordinary one') end)
    )")) << lua->LastError();
    Pass(0.25f);
    // Each stopped callback ran once; done is 0 because its value tween, half a second long, is
    // still running. The last digit tells the most: that function had put itself into a new tween
    // before it was stopped, so the ban has to follow the function, not the tween.
    EXPECT_EQ(lua->Evaluate("calls.step .. calls.done .. calls.repeated .. calls.again").ToString(), "1011");
    // An ordinary error doesn't silence a callback: this one is called in each of the 16 steps of
    // its 0.25 s.
    EXPECT_EQ(lua->Evaluate("calls.failing").ToString(), "16");
    Pass(0.5f);
    EXPECT_EQ(lua->Evaluate("calls.step .. calls.done .. calls.repeated .. calls.again").ToString(), "1111");
    const auto count = [&](const char* text) {
        return std::ranges::count_if(log.problems,
                                     [&](const std::string& line) { return line.find(text) != line.npos; });
    };
    EXPECT_EQ(count("ran for more than 0.05 s"), 3);
    EXPECT_EQ(count("was stopped, and is called no more"), 3);
}

}  // namespace
}  // namespace tf
