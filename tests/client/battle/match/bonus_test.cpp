#include <gmock/gmock.h>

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
