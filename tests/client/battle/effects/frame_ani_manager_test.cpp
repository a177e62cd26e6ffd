/*
 * Checks that the frame animations appear in the right place, run their follow-ups once and go
 * back to the pool. Effects and Showing look at what is in use, so an animation counts as over
 * once its copy is released. Stopping the hints and switching a node off are the two cases here in
 * which a copy is kept.
 */
#include "client/battle/effects/frame_ani_manager.h"

#include <gmock/gmock.h>

#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/board_places.h"
#include "engine/board/messages.h"
#include "platform/motion/animator/animator.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;
using tf::Vec3;

class FrameAnimations : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Start(Level::Random(7, 7));
    }

    static FrameAniManager& Player() { return FrameAniManager::getInstance(); }
    static tf::Node* Showing(std::string_view name) {
        // Matched by prefix, as the name of a copy may go on after that of its prefab; the first
        // match wins.
        for (tf::Node* node : Pools().Pool()->Spawned()) {
            if (node->name.starts_with(name)) return node;
        }
        return nullptr;
    }
};

TEST_F(FrameAnimations, EachGoesBackToThePoolThoughTheHintsAreStopped) {
    for (const int type : {56, 59, 60, 64, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 77, 80, 82, 85, 87, 88}) {
        Player().Play(Vec3(0.0f), static_cast<FrameType>(type));
    }
    int followUps = 0;
    Player().Play(Vec3(0.0f), FrameType::zhizhuwang_lump_start, [&] { ++followUps; });
    Player().Play(PieceNode({0, 0}), FrameType::penguin);
    tf::Animator* outline = Player().Play(Vec3(0.0f), FrameType::move_hint, true);
    // Twenty types from the list, the lump, the penguin and the hint make 23.
    EXPECT_EQ(Effects().size(), 23u);
    EXPECT_EQ(Showing("eff_element_jellycake_5")->Position(), Vec3(TileSize() * 0.5f, 0.0f));
    EXPECT_EQ(followUps, 0);

    Player().StopHintAni();
    Pass(5.1f);
    EXPECT_NE(outline->StateName(), "tips3");
    // StopHintAni takes the outline out of its tips3 state but does not release the copy, so it is
    // the one effect that remains.
    EXPECT_THAT(Effects(), testing::ElementsAre(outline->node().name));
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(Eval("arrived[24]"), "1");
}

// A view that puts one away while it plays keeps it: it is neither released nor followed up.
TEST_F(FrameAnimations, OneThatIsPutAwayWhileItPlaysIsLeftAlone) {
    int followUps = 0;
    Player().Play(Vec3(0.0f), FrameType::vine);
    Player().Play(Vec3(0.0f), FrameType::zhizhuwang_lump_start, [&] { ++followUps; });
    Player().Play(Vec3(0.0f), FrameType::jelly_1);
    const std::vector<std::string> shown = Effects();
    ASSERT_EQ(shown.size(), 3u);
    const tf::Handle<tf::Node> vine = Showing(shown[0]), lump = Showing(shown[1]), jelly = Showing(shown[2]);
    // Two frames get all three playing before two are switched off. The jelly plays on, and its
    // release shows that the time was long enough.
    Frames(2);
    vine->SetActive(false);
    lump->SetActive(false);
    Pass(3.0f);
    EXPECT_TRUE(vine && lump);
    EXPECT_FALSE(jelly);
    EXPECT_EQ(followUps, 0);
}

TEST_F(FrameAnimations, AColourBombsBulletReachesFromTheBallToItsTarget) {
    for (const Cell target : {Cell{0, 6}, Cell{6, 3}, Cell{2, 0}}) {
        const MsgColorWithNormalEffectMatch msg(nullptr, nullptr, {PieceAt(target)});
        Player().Play(CellCenter(3, 3), FrameType::quanxiao_qizi, msg);
        ASSERT_TRUE(Await([] { return Showing("eff_quanxiao_bullet") != nullptr; }));
        // The bullet points down its own y axis and is 4.5 tiles long unscaled, so ToWorld gives
        // the tip after turning and scaling. For (6, 3), three tiles from the ball, the length
        // must shrink to 3 / 4.5, or two thirds.
        const Vec3 tip = Showing("eff_quanxiao_bullet")->ToWorld({0.0f, -4.5f * TileSize().x, 0.0f});
        EXPECT_LT(glm::distance(tip, CellCenter(target)), 0.01f) << toString(target);
        EXPECT_TRUE(ComesToRest());
    }
}

TEST_F(FrameAnimations, EachHalfOfABeamBreaksOnce) {
    Player().PlayBreakEffect(Vec3(0.0f), true, 11, 12);
    Player().BrokenBreakEffect(11, CellCenter(1, 3));
    Player().BrokenBreakEffect(12, CellCenter(5, 3));
    // The first break used up id 11, so this second one is what gets reported.
    Player().BrokenBreakEffect(11, CellCenter(1, 3));
    EXPECT_THAT(std::exchange(log.problems, {}), testing::ElementsAre(testing::EndsWith("match break effect: 11")));
    EXPECT_TRUE(ComesToRest());
}

}  // namespace
