#include <gmock/gmock.h>

#include "client/battle/effects/frame_ani_manager.h"
#include "engine/board/messages.h"
#include "platform/scene/world.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;

// Adds up what the specials that go off after the missions are met are worth.
class Till : public MsgDispatchDelegate {
public:
    void receiveMsg(MsgDispatchType type, const MsgBase& msg) override {
        open |= type == Msg_AllComplete;
        if (!open) return;
        if (type == Msg_HorizontalMatch || type == Msg_VerticalMatch) coins += 1;
        if (type == Msg_BombMatch) coins += 2;
        if (type == Msg_ColorMatch) coins += 7;
        if (type == Msg_FishStartFly) coins += static_cast<int>(msg.as<MsgFishStartFly>().fishList.size());
    }

    bool open = false;
    int coins = 0;
};

// The ids of the line clearers' halves that went off, and of those that were stopped.
class Lines : public MsgDispatchDelegate {
public:
    void receiveMsg(MsgDispatchType type, const MsgBase& msg) override {
        if (type == Msg_HorizontalMatch) {
            halves.push_back(msg.as<MsgHorizontalMatch>().left_id);
            halves.push_back(msg.as<MsgHorizontalMatch>().right_id);
        }
        if (type == Msg_LineMatchBroken) broken.push_back(msg.as<MsgLineMatchBroken>().matchId);
    }

    std::vector<uint64_t> halves;
    std::vector<uint64_t> broken;
};

class Bonus : public BattleTest {
protected:
    // Ends as the missions are met.
    void Win(int moves) {
        Start(SmallBoard().Mission(Mission_ColorA, 3).Moves(moves), 1, R"(
            coins = PiecesMatchControl.getInstance()
            coins:set_win_gold(100)
            coins:set_quanxiao_gold(7)
            coins:set_conis_target(Vec3(3, 8, 0)))");
        MsgDispatch::getInstance().registMsgReceive(&till);
        Swap({2, 1}, {2, 0});
        ASSERT_TRUE(Await([&] { return till.open; }));
    }
    int Total() { return std::stoi(Eval("coins:get_total_gold()")); }

    Till till;
    Lines lines;
};

TEST_F(Bonus, EachSpecialEarnsCoinsThatFlyToTheCounter) {
    Win(6);
    EXPECT_EQ(Total(), 100);
    EXPECT_EQ(Eval("table.concat(actions)"), "ConisChange:0");
    ASSERT_TRUE(Await([] { return tf::Node::FindInWorld("Canvas/coin_fly(Clone)") != nullptr; }));
    Pass(0.3f);
    if (std::getenv("TREFOIL_PICTURES")) Shoot("bonus");
    EXPECT_TRUE(ComesToRest());
    EXPECT_GE(till.coins, 5);
    EXPECT_EQ(Total(), 100 + till.coins);
    EXPECT_EQ(Eval("#actions > 1 and heard[83]"), "true");
}

TEST_F(Bonus, TheFastForwardEndsTheBattleInsideTheCallEvenWhileTimeStandsStill) {
    Win(15);
    tf::Time().scale = 0.0f;
    Frames(2);
    const size_t effects = Effects().size() + 20;
    ASSERT_TRUE(RunLua("coins:set_is_skip_balance() coins:set_is_skip_balance()"));
    EXPECT_EQ(::Battle().BattleStatus, BattleStatus_GameOver);
    EXPECT_GE(till.coins, 14);
    EXPECT_EQ(Total(), 100 + till.coins);
    // Only the nodes of the 20 pieces that went unseen.
    EXPECT_LE(Effects().size(), effects);
}

// On a board of thousands of cells each refill of the bonus can bring in the next match, so that it never ends; a
// drop held by a script does the same here. The fast-forward gives up and ends the battle, which the missions have won.
TEST_F(Bonus, AFastForwardThatFindsNoEndEndsTheBattleAsWon) {
    Win(15);
    ASSERT_TRUE(RunLua("GameScene.Director._level:increaseGlobalDropLock()"));
    ASSERT_TRUE(RunLua("coins:set_is_skip_balance()"));
    EXPECT_EQ(::Battle().BattleStatus, BattleStatus_GameOver);
    EXPECT_EQ(GameDirector::getInstance().MatchState(), GameState_None);
    ASSERT_EQ(std::erase(log.problems, "[E] [battle] the bonus does not end: the battle ends as it stands"), 1u);
}

// The clearer left on the board goes off in the bonus, its left half runs into the liquorice, and the fast-forward
// starts in between: the beam drawn before it stops there all the same.
TEST_F(Bonus, ABeamDrawnBeforeTheFastForwardStopsWhereItsLineIsBroken) {
    Start(Level{"DECLE-",  //
                "CDECBD",  //
                "BCAEDE",  //
                "AABDCB"}
              .Mission(Mission_ColorA, 3)
              .Moves(1),
          1, "coins = PiecesMatchControl.getInstance()");
    MsgDispatch::getInstance().registMsgReceive(&lines);
    Swap({2, 1}, {2, 0});
    ASSERT_TRUE(Await([&] { return !lines.halves.empty(); }));
    ASSERT_TRUE(lines.broken.empty());
    const uint64_t left = lines.halves[0], right = lines.halves[1];
    const FrameAniManager& beams = FrameAniManager::getInstance();
    ASSERT_TRUE(beams.HasBreakEffect(left) && beams.HasBreakEffect(right));

    ASSERT_TRUE(RunLua("coins:set_is_skip_balance()"));
    EXPECT_THAT(lines.broken, testing::Contains(left));
    EXPECT_FALSE(beams.HasBreakEffect(left));
    EXPECT_TRUE(beams.HasBreakEffect(right));
}

TEST_F(Bonus, TheFastForwardIsRefusedBeforeTheBonusAndInsideAMessage) {
    Start(SmallBoard().Mission(Mission_ColorA, 3), 1, R"(
        coins = PiecesMatchControl.getInstance()
        battle:bindLuaBattleAction(function() skipped = pcall(coins.set_is_skip_balance, coins) end))");
    ASSERT_TRUE(RunLua("coins:set_is_skip_balance()"));
    Swap({2, 1}, {2, 0});
    ASSERT_TRUE(AwaitLua("skipped == false"));
    EXPECT_FALSE(::Battle().IsSkipBalance);
}

}  // namespace
