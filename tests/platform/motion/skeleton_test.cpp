/*
 * Plays a small skeleton loaded from JSON through simulated time and checks two things: where its
 * hand bone ends up, and the order in which completions and events arrive in one list of notes.
 * The rig is simple enough to work out each pose by hand. Each test sets or queues animations,
 * lets time pass and compares.
 */
#include "platform/motion/skeleton/skeleton.h"

#include <gmock/gmock.h>

#include "platform/scene/node_pool.h"
#include "tests/platform/motion/motion_fixture.h"

namespace tf {
namespace {

using testing::ElementsAre;

class SkeletonTest : public MotionTest {
protected:
    SkeletonTest() {
        skeleton.completed.Add([this](const std::string& animation) { notes.push_back(animation); });
        skeleton.eventRaised.Add([this](const std::string& event) { notes.push_back('!' + event); });
    }

    // In the node's own space, so the node's (10, 0) isn't in it: at rest the arm puts the hand at
    // (0 + 2 * 1, 1) = (2, 1).
    Vec2 Hand() const { return Vec2(skeleton.Bone(skeleton.FindBone("hand").value()).toNode[3]); }

    Skeleton& skeleton = *Make(R"({"position": [10, 0], "components": {"Skeleton": {"animation": "breath", "rig": {
        "bones": {"hand": {"parent": "arm", "position": [1, 0]}, "arm": {"position": [0, 1], "scale": 2}},
        "animations": {
            "breath": {"length": 1},
            "raise": {"length": 0.5, "keys": {"arm.rotation": [0, 90]}, "events": [[0.25, "strike"]]},
            "low": {"keys": {"arm.y": -4}}}}}},
        "children": [{"name": "held", "components": {"BoneFollower": {"bone": "hand"}}}]})")
                              .Get<Skeleton>();
    std::vector<std::string> notes;
};

TEST_F(SkeletonTest, BonesCarryTheirChildrenAndFollowers) {
    const Node& held = *skeleton.node().Find("held");
    EXPECT_EQ(Hand(), Vec2(2, 1));
    skeleton.SetFlipX(true);
    EXPECT_EQ(Hand(), Vec2(-2, 1));
    // Bone 0 is the arm, though the rig names the hand first. Its own scale stays positive: the
    // flip shows in where the hand lands.
    EXPECT_EQ(skeleton.Bone(0).scale, Vec2(2));
    skeleton.SetFlipX(false);
    skeleton.SetAnimation("raise", false);
    Pass(1);
    // The arm, turned by 90 degrees, carries the hand upwards: (0, 1) + (0, 2), plus the node's
    // (10, 0).
    EXPECT_LT(glm::distance(held.Position(), Vec3(10, 3, 0)), 1e-4f);
    EXPECT_NEAR(held.EulerAngles().z, 90, 1e-2f);
}

TEST_F(SkeletonTest, QueuedAnimationsFollowInTurnAndEachRunCompletes) {
    Pass(1.5f);
    skeleton.QueueAnimation("raise", false);
    skeleton.QueueAnimation("low", false);
    Pass(0.25f);
    EXPECT_EQ(skeleton.CurrentAnimation(), "breath");
    Pass(3);
    // Breath stands at 1.75 s when the long pass starts, so it ends its second run at 2 s before
    // raise may begin.
    EXPECT_THAT(notes, ElementsAre("breath", "breath", "!strike", "raise", "low"));
    EXPECT_EQ(skeleton.CurrentDuration(), 0.0f);
    skeleton.QueueAnimation("breath", true);
    Pass(kFrame);
    EXPECT_EQ(skeleton.CurrentAnimation(), "breath");
}

TEST_F(SkeletonTest, AWaiterHearsOneCompletionAndMaySetTheNextAnimation) {
    skeleton.OnNextCompletion(skeleton, "raise", [&] {
        notes.emplace_back("waiter");
        skeleton.SetAnimation("raise", false);
        skeleton.QueueAnimation("low", false);
    });
    // The temporary scope that owns this waiter ends with the statement, so the callback must
    // never run.
    skeleton.OnNextCompletion(Scope(), "", [&] { notes.emplace_back("ownerless"); });
    skeleton.QueueAnimation("raise", false);
    Pass(3);
    EXPECT_THAT(notes, ElementsAre("breath", "!strike", "raise", "waiter", "!strike", "raise", "low"));
}

TEST_F(SkeletonTest, AWaiterDoesNotHearAPooledSkeletonsNextUse) {
    NodePool& pool = Node::Create("pool").Add<NodePool>();
    Node& spawned = pool.Spawn(skeleton.node());
    // The pool owns the waiter and outlives the despawn, so the despawn itself has to drop it.
    spawned.Get<Skeleton>()->OnNextCompletion(pool, "", [] { ADD_FAILURE(); });
    pool.Despawn(spawned);
    ASSERT_EQ(&pool.Spawn(skeleton.node()), &spawned);
    Pass(2);
}

TEST_F(SkeletonTest, AnUnknownAnimationThrowsAndChangesNothing) {
    EXPECT_THROW(skeleton.SetAnimation("fly", true), std::invalid_argument);
    EXPECT_THROW(skeleton.QueueAnimation("fly", true), std::invalid_argument);
    EXPECT_EQ(skeleton.CurrentAnimation(), "breath");
}

TEST_F(SkeletonTest, ShowsAStillPoseWhileDisabledAndMixesOutOfIt) {
    skeleton.defaultMix = 0.5f;
    skeleton.SetEnabled(false);
    skeleton.SetAnimation("low", false);
    // Low moves the arm by -4 from its rest at 1, and shows at once and unmixed, without a frame
    // passing.
    EXPECT_EQ(Hand().y, -3);
    skeleton.SetEnabled(true);
    skeleton.SetAnimation("breath", true);
    Pass(0.25f);
    // Halfway through the mix of 0.5 s: the middle between -3 and breath's 1.
    EXPECT_EQ(Hand().y, -1);
}

TEST_F(SkeletonTest, BonesThatAreTheirOwnAncestorsAreRefused) {
    EXPECT_THROW(Make(R"({"components": {"Skeleton": {"rig":
                     {"bones": {"a": {"parent": "b"}, "b": {"parent": "a"}}, "animations": {}}}}})"),
                 JsonError);
}

}  // namespace
}  // namespace tf
