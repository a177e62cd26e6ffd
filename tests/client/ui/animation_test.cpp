/*
 * Checks the easing curves as plain functions and the animated components on nodes built from
 * JSON. The component tests build a node with Show or Make, drive it through Lua or direct calls,
 * let game time run with Pass or Frames, and then read back skeleton, transform or particle state.
 * Several probes sit shortly before or after a change, so altering a clip length or a wait shifts
 * what later probes see. The skeleton tests share one figure, on whose clips and bone scale their
 * expectations rest.
 */
#include "client/ui/animation/delay.h"
#include "client/ui/animation/ease_control.h"
#include "client/ui/animation/monster_play_control.h"
#include "platform/motion/particles/particle_system.h"
#include "platform/motion/skeleton/skeleton_views.h"
#include "tests/client/ui/client_ui_test.h"

namespace {

TEST(EaseControl, GivesTheCurvesValues) {
    using enum EaseControl::Method;
    // Progress is not clamped, so QuadEaseIn squares 2.0 to 4.0. EaseIn, BounceIn and the value 46
    // give progress back unchanged. A joined curve runs two half-size curves in turn:
    // QuadEaseOutIn at 0.25 is QuadEaseOut at 0.5, which is 0.75, halved to 0.375; QuintEaseOutIn
    // at 0.75 is 0.5 + 0.5^5 / 2 = 0.515625.
    const std::tuple<EaseControl::Method, float, float> cases[] = {
        {QuadEaseIn, 0.5f, 0.25f},
        {QuadEaseOut, 0.5f, 0.75f},
        {QuadEaseOutIn, 0.25f, 0.375f},
        {QuadEaseIn, 2.0f, 4.0f},
        {EaseIn, 0.3f, 0.3f},
        {BounceIn, 0.3f, 0.3f},
        {BounceEaseOut, 0.5f, 0.765625f},
        {BackEaseIn, 0.5f, -0.0876975f},
        {ExpoEaseIn, 0.5f, 0.03125f},
        {CubicEaseInOut, 0.25f, 0.0625f},
        {QuartEaseOut, 0.5f, 0.9375f},
        {QuintEaseOutIn, 0.75f, 0.515625f},
        {CircEaseIn, 0.6f, 0.2f},
        {SineEaseInOut, 1.0f / 3, 0.25f},
        {ElasticEaseIn, 0.7f, 0.125f},
        {BackEaseInOut, 0.25f, -0.099682f},
        {BackEaseOutIn, 0.75f, 0.456151f},
        {EaseControl::Method{46}, 0.3f, 0.3f},
    };
    for (const auto& [method, progress, value] : cases) {
        EXPECT_NEAR(EaseControl::GetEaseProgress(method, progress), value, 1e-5f) << static_cast<int>(method);
    }
    // The arguments are time, start, change and duration, so the curve goes from 3 to 3 + 4 = 7 in
    // 2 seconds. The ends must be exact: a bare 2^-10 term would leave the start at about 3.004.
    EXPECT_EQ(EaseControl::ExpoEaseIn(0, 3, 4, 2), 3);
    EXPECT_EQ(EaseControl::ExpoEaseOut(2, 3, 4, 2), 7);
    EXPECT_EQ(EaseControl::ElasticEaseOut(2, 3, 4, 2), 7);
}

// A piece of a components object without its outer braces, to be spliced in alone or after other
// components. Clips last 1 second except cheer and sulk, which last 0.5.
const std::string kFigure =
    R"("SkeletonGraphic": {}, "Skeleton": {"rig": {"bones": {"body": {"scale": [2, 3]}}, "animations": {
    "breath1": {"length": 1}, "breath2": {"length": 1}, "dahaqian": {"length": 1}, "nervers": {"length": 1},
    "bide": {"length": 1}, "cheer": {"length": 0.5}, "sulk": {"length": 0.5}}}})";

TEST_F(ClientUiTest, TheBattleCharacterPlaysOneShotsBetweenItsIdles) {
    const auto& skeleton =
        *Show(R"({"components": {"ZorvBattleAniControl": {"new_plan": true}, )" + kFigure + "}}").Get<tf::Skeleton>();
    // Time adds up over the steps. The idle breath1 gives way to dahaqian between 4.9 and 5.1
    // seconds. A one-shot asked for while another plays is dropped: sulk is ignored, and cheer is
    // over 0.6 seconds after its start. SetNerversStatus changes the idle that one-shots return
    // to.
    const std::tuple<const char*, float, const char*> steps[] = {
        {"zorv = it:GetComponent('ZorvBattleAniControl')", 4.9f, "breath1"},
        {"", 0.2f, "dahaqian"},
        {"zorv:PlayAniByName('cheer'); zorv:PlayAniByName('sulk')", 0.4f, "cheer"},
        {"", 0.2f, "breath1"},
        {"zorv:PlayAniByName('cheer'); zorv:SetNerversStatus(true)", 6, "nervers"},
        {"assert(not pcall(zorv.PlayAniByName, zorv, 'unknown')); zorv:PlayAniByName('sulk')", 0.4f, "sulk"},
        {"", 0.2f, "nervers"},
        {"zorv:SetNerversStatus(false)", 0.1f, "dahaqian"},
        {"", 4, "breath1"},
        {"zorv:SetTimeZero()", 1.5f, "breath1"},
    };
    for (const auto& [script, seconds, animation] : steps) {
        ASSERT_TRUE(RunLua(script));
        Pass(seconds);
        ASSERT_EQ(skeleton.CurrentAnimation(), animation) << script;
    }
}

TEST_F(ClientUiTest, AMonsterDrivesAllItsSkeletons) {
    const std::string part = R"({"components": {)" + kFigure + "}}";
    tf::Node& monster = Show(R"({"components": {"MonsterPlayControl": {"_animation": "breath2"}}, "children": [)" +
                             part + "," + part + "]}");
    // Reading the second child shows that the control reaches past the first skeleton it finds.
    auto& second = *monster.Child(1)->Get<tf::SkeletonGraphic>();
    EXPECT_EQ(second.skeleton().CurrentAnimation(), "breath2");
    monster.Get<MonsterPlayControl>()->LoopAfterPlayNpc("cheer");
    monster.Get<MonsterPlayControl>()->FadeColor(0.5f, 0.3f);
    // The cheer takes 0.5 seconds and the fade 0.3, so both are over by now.
    Pass(0.6f);
    EXPECT_EQ(second.skeleton().CurrentAnimation(), "bide");
    // The tint may sit on the graphic or on its skeleton, so their product is compared.
    EXPECT_EQ(second.GetColor() * second.skeleton().color, (tf::Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(ClientUiTest, FollowersCopyAxesAndBoneScales) {
    tf::Node& root = Make(R"({"position": [0, 10], "children": [
        {"name": "follower", "position": [0, 1], "components": {
            "PositionFollower": {"target": "../figure", "followYPosition": false},
            "BoneWorldScaleFollower": {"skeletonGraphic": "../figure", "boneName": "body", "followSkeletonFlip": true}}},
        {"name": "figure", "position": [4, 5], "components": {)" +
                          kFigure + "}}]}");
    Frames(1);
    // The figure's x of 4 is copied, while y stays at the follower's own world height, 10 + 1 =
    // 11.
    EXPECT_EQ(root.Child(0)->LocalPosition(), tf::Vec3(4, 11, 0));
    // The body bone's scale of 2 and 3 arrives with x negated.
    EXPECT_EQ(root.Child(0)->LocalScale(), tf::Vec3(-2, 3, 1));
}

TEST_F(ClientUiTest, AnEffectAppearsLateSpinsReportsAndWindsDown) {
    tf::Node& effect = Show(R"({"components": {"Delay": {}, "Rotate": {}, "AnimationEvent2Lua": {},
        "Animator": {"states": {"go": {"length": 1, "events": [[0.5, "OnAnimationEvent", "half"]]}}},
        "ParticleSystem": {"rate": 20, "loop": true, "life": 10}, "ParticleController": {"particles": ["."]}}})");
    ASSERT_TRUE(RunLua("it:GetComponent('AnimationEvent2Lua'):SetLuaCallBack(function(arg) heard = arg end)"));
    Pass(0.9f);
    EXPECT_FALSE(effect.IsActive());
    Pass(2.1f);
    EXPECT_TRUE(effect.Get<Delay>()->isPlayed);
    EXPECT_NEAR(effect.LocalEulerAngles().z, 50, 1);
    EXPECT_EQ(Eval("heard"), "half");

    // Some 2 seconds at a rate of 20 give about 40 particles. They live for 10 seconds, so their
    // absence after Stop(0.2) comes from the stop and not from age.
    EXPECT_GT(effect.Get<tf::ParticleSystem>()->ParticleCount(), 30);
    ASSERT_TRUE(RunLua("it:GetComponent('ParticleController'):Stop(0.2)"));
    Pass(0.3f);
    EXPECT_EQ(effect.Get<tf::ParticleSystem>()->ParticleCount(), 0);
}

}  // namespace
