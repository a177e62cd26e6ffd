/*
 * Uses props and boosters as the game's scripts do, by Lua calls on the battle and taps on the
 * board, and checks what the engine, the input lock and the scripts see of them. A prop is armed
 * by a press and spent by a tap on a cell, and what the scripts are told collects in the Lua table
 * `actions`. Boosters go through the queues of PropUseControl instead, counted by effect, and
 * leave them as their specials are placed on the board. Much of this is a matter of timing, so the
 * tests let battle time pass between a call and its check.
 */
#include <gmock/gmock.h>

#include "client/battle/props/prop_use_control.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/match_data_pool.h"
#include "platform/motion/tween/tween.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/widgets/text.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;
using Counts = PropUseControl::EffectCounts;

class Props : public BattleTest {
protected:
    static void Press(int prop) { ASSERT_TRUE(RunLua("battle:clickUseProp(" + std::to_string(prop) + ", true)")); }
    void Use(int prop, Cell cell) {
        Press(prop);
        if (prop != PropUseControl::kRandomMatch) Tap(cell);
    }
    // The mask's node may not exist yet, and that reads the same as a hidden one.
    static bool MaskShows() {
        const tf::Node* mask = tf::Node::FindInWorld("ClippingNode(Clone)");
        return mask && mask->IsActive();
    }
    static bool TakesInput() { return NodeAt(kBattlePanelPath).Get<tf::CanvasGroup>()->blocksRaycasts; }
    // Reads as "nil" while the table is empty, which is how a test sees that the scripts were told
    // nothing.
    static std::string LastAction() { return Eval("actions[#actions]"); }
    void Picture(const std::string& name) {
        if (std::getenv("TREFOIL_PICTURES")) Shoot(name);
    }
    static int CountOnBoard(PiecesEffectType effect) {
        return static_cast<int>(std::ranges::count_if(
            Engine().level()._chessBoard, [&](const Pieces* piece) { return piece && piece->EffectType() == effect; }));
    }
};

TEST_F(Props, EachPropHitsAtItsMomentCostsNoMoveAndGivesInputBack) {
    // Times are in seconds from the prop's use. Prop 7, for one, is pictured at 3.0 and must not
    // reach the engine before 3.5, less the tolerance of 0.05 below.
    const struct {
        int prop;
        float earliestHit;
        float picture;
    } cases[] = {{4, 2.5f, 2.35f}, {5, 0.0f, 1.7f}, {6, 0.4f, 0.7f}, {7, 3.5f, 3.0f}};
    for (const auto& [prop, earliestHit, picture] : cases) {
        SCOPED_TRACE(prop);
        Start(Level::Random(9, 9));
        const Pieces* target = PieceAt({2, 3});
        Use(prop, {2, 3});
        const double start = tf::Time().now;
        EXPECT_EQ(LastAction(), "UsePropSuccess:" + std::to_string(prop));
        EXPECT_FALSE(MaskShows() || TakesInput() || ::Battle().UsingProp);
        const tf::Tween snapshot = BattleTweens().After(picture, [] {});
        std::optional<double> hit;
        ASSERT_TRUE(Await([&, taken = false]() mutable {
            // The hit is the first moment at which the engine is seen to have left its wait for a
            // swap.
            if (!hit && !::Battle().isStateWaitSwap()) hit = tf::Time().now - start;
            if (!snapshot.IsActive() && !std::exchange(taken, true)) Picture("prop_" + std::to_string(prop));
            return TakesInput();
        }));
        // If no hit was seen, -1 fails the check even for prop 5, whose bound is 0 - 0.05 = -0.05.
        EXPECT_GE(hit.value_or(-1.0), earliestHit - 0.05);
        EXPECT_TRUE(ComesToRest());
        if (prop != PropUseControl::kRandomMatch) {
            EXPECT_EQ(Engine().level().getPiecesWithID(target->ObjUUID()), nullptr);
        }
        EXPECT_EQ(Engine().getMoveStep(), 0);
        // An ordinary move does count, so the zero above is not a counter standing still.
        EXPECT_TRUE(AutoMove() && Settle());
        EXPECT_EQ(Engine().getMoveStep(), 1);
        Leave();
    }
}

TEST_F(Props, APropStaysArmedOverAHoleAndAnyButtonDisarmsIt) {
    Start(Level{"DEDC#", "CDECB", "BCAED", "AABDC"});
    Press(7);
    Frames(1);
    Picture("prop_mask");
    // A hole for each of the 19 cells, the original of those, and the button's.
    EXPECT_EQ(NodeAt("ClippingNode(Clone)/StencilNode").ChildCount(), 21);
    // The first text row is the top one, row 3, so this is the '#' at its end.
    Tap({4, 3});
    EXPECT_TRUE(MaskShows() && ::Battle().UsingProp);
    // The press only disarms prop 7: prop 5 is not armed in its place, and the actions below hold
    // no request for it.
    Press(5);
    EXPECT_FALSE(MaskShows() || ::Battle().UsingProp);
    EXPECT_EQ(Eval("table.concat(actions, ' ')"), "GetPropPosition:7 GetPropSize:7");
}

TEST_F(Props, NoPropIsSpentDuringACascade) {
    Start(SmallBoard());
    Swap({2, 1}, {2, 0});
    ASSERT_TRUE(Await([] { return Engine().MatchState() == GameState_Matching; }));
    Press(5);
    EXPECT_EQ(LastAction(), "nil");
    // Unlike prop 5, this one may be armed during the cascade, but the tap does not spend it. It
    // stays armed, so the tap after the board settles needs no new press.
    Use(4, {4, 3});
    EXPECT_EQ(LastAction(), "GetPropSize:4");
    ASSERT_TRUE(Settle());
    // The scripts are told while the prop still counts as armed.
    ASSERT_TRUE(RunLua(R"(battle:bindLuaBattleAction(function(action, prop)
        actions[#actions + 1] = action .. ":" .. prop .. ":" .. tostring(battle.UsingProp)
    end))"));
    Tap({4, 3});
    EXPECT_EQ(LastAction(), "UsePropSuccess:4:true");
    EXPECT_FALSE(::Battle().UsingProp);
}

TEST_F(Props, LeavingInTheMiddleOfAShowRestoresEverythingAndSparesTheNextBattle) {
    Start(SmallBoard());
    // One battle is opened and left before the count, so that nodes which outlast a first battle
    // are not taken for a leak.
    Leave();
    Frames(1);
    const size_t nodes = NodeCount();
    for (const int prop : {4, 5, 6, 7}) {
        for (const float seconds : {0.1f, 0.8f, 2.4f}) {
            SCOPED_TRACE(testing::Message() << "prop " << prop << " after " << seconds);
            Start(SmallBoard());
            Use(prop, {2, 2});
            ASSERT_TRUE(RunLua("battle:handleMachineBoosterBeforeLevel{'Prop_11'}"));
            Pass(seconds);
            Leave();
            EXPECT_TRUE(TakesInput());
            EXPECT_FALSE(NodeAt("FxCamera").Get<tf::Camera>()->Enabled());
        }
        Start(SmallBoard());
        // Outlasts the latest hit, prop 7's at about 3.5 seconds, and the machine's shot. Anything
        // left over from the battles cut short would show as a score, or as more than the 20
        // moves.
        Pass(4.0f);
        EXPECT_EQ(Engine().getCurrentScore(), 0);
        EXPECT_EQ(Engine().getRemainStep(), 20);
        Leave();
    }
    Pass(2.0f);
    // The effect players' own nodes may have come.
    EXPECT_LE(NodeCount(), nodes + 2);
}

TEST_F(Props, BoostersQueueTheirSpecialsUntilTheEngineWaits) {
    Ready(Level::Random(6, 6));
    Begin(1, R"(
        battle:handleMachineBoosterBeforeLevel{"Prop_8", "Prop_10", "Prop_8", "Prop_8"}
        battle:handlePropUsedBeforeLevel({"2", "Prop_10", "Prop_10", "Prop_10", "unknown"}, true))");
    const PropUseControl& props = PropUseControl::getInstance();
    EXPECT_EQ(props.Queue(PropUseControl::machines_booster), (Counts{{PiecesEffect_Bomb, 3}, {PiecesEffect_Fish, 1}}));
    // Repeated names add up under one effect, but of the three Prop_10 two are kept, and "unknown"
    // adds nothing.
    EXPECT_EQ(props.Queue(PropUseControl::buff_and_before_level),
              (Counts{{PiecesEffect_Color, 1}, {PiecesEffect_Fish, 2}}));

    // The second call must place nothing more: the board holds 3 bombs, 1 + 2 = 3 fish and 1
    // colour bomb, just what was queued.
    ASSERT_TRUE(RunLua("battle:handlePropUsedEveryStep() battle:handlePropUsedEveryStep()"));
    EXPECT_EQ(CountOnBoard(PiecesEffect_Bomb), 3);
    EXPECT_EQ(CountOnBoard(PiecesEffect_Fish), 3);
    EXPECT_EQ(CountOnBoard(PiecesEffect_Color), 1);
    Pass(0.6f);
    Picture("boosters_thrown");
    Pass(0.9f);
    Picture("boosters_shot");
    EXPECT_FALSE(PiecesAgree());
    EXPECT_TRUE(ComesToRest());
}

TEST_F(Props, SpecialsThatFindNoPlaceStayInTheQueue) {
    Start(Level{"LLLL", "A-|B"});
    ASSERT_TRUE(RunLua("battle:handleMachineBoosterBeforeLevel{'Prop_8', 'Prop_8', 'Prop_8'}"));
    // Only the plain pieces A and B give way to a bomb, so of the three asked for, 3 - 2 = 1 stays
    // queued.
    EXPECT_EQ(CountOnBoard(PiecesEffect_Bomb), 2);
    EXPECT_EQ(PropUseControl::getInstance().Queue(PropUseControl::machines_booster), (Counts{{PiecesEffect_Bomb, 1}}));
}

TEST_F(Props, MovesComeAtOnceOrWithTheMachinesShot) {
    Start(SmallBoard());
    ASSERT_TRUE(RunLua(R"(
        battle:handlePropUsedHighPriority{"Prop_14", "Prop_8", "3"}
        battle:handleMachineBoosterBeforeLevel{"Prop_11", "gold_mulitple4"})"));
    EXPECT_TRUE(Engine().level().DoubleAmountFish);
    // Prop_8 makes a bomb when it comes as a machine's booster, but this call places none for it.
    EXPECT_EQ(CountOnBoard(PiecesEffect_Bomb), 0);
    Pass(1.8f);
    EXPECT_EQ(Engine().getRemainStep(), 22);
    Pass(1.0f);
    // Two moves had come by the check before, 20 + 2 = 22, and the machine's shot brings five
    // more, 22 + 5 = 27. The scripts hear of each raise once, hence two calls of updateStep.
    EXPECT_EQ(Engine().getRemainStep(), 27);
    EXPECT_EQ(Eval("calls.updateStep"), "2");
    EXPECT_TRUE(NodeAt("ad_extra_coin").IsActive());
    EXPECT_EQ(NodeAt("ad_extra_coin").Get<tf::CanvasGroup>()->alpha, 1.0f);
    EXPECT_EQ(NodeAt("ad_extra_coin/value/Text").Get<tf::Text>()->GetText(), "+400%");
}

}  // namespace
