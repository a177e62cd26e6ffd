/*
 * Checks who hears a posted message, and in what order. Listeners write what they hear into one
 * shared log, such as a80 for listener a and type 80, so a single comparison covers receivers,
 * order and nesting. Later tests put an allowed list on the bus, directly or through the director,
 * and end a battle to see what is emptied and what a holder keeps.
 */
#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;

class Bus : public EngineTest {
protected:
    // Writes its name and each type that it hears into the test's log. One given types should hear only those.
    struct Listener : MsgDispatchDelegate {
        Listener(Bus& test, char name, MsgTypes types = MsgTypes::all()) : test(test), name(name), types(types) {
            test.bus.registMsgReceive(this);
        }

        void receiveMsg(MsgDispatchType type, const MsgBase&) override {
            test.log += name + std::to_string(type) + " ";
            // Cleared before it runs, because the action may post again and reach this same
            // listener, which would then repeat it.
            if (const auto action = std::exchange(once, nullptr)) action();
        }
        MsgTypes hears() const override { return types; }

        Bus& test;
        char name;
        MsgTypes types;
        std::function<void()> once;
    };

    // The bus and the log stand before the listeners, whose constructors register here. Members
    // are destroyed in reverse order, so both outlast them.
    MsgDispatch& bus = MsgDispatch::getInstance();
    std::string log;
    Listener a{*this, 'a'};
    Listener b{*this, 'b'};
};

TEST_F(Bus, DeliversOnceToEachLivingReceiverInOrderAndNestedPostsFirst) {
    // A second registration must not make a hear twice.
    bus.registMsgReceive(&a);
    { const Listener gone(*this, 'c'); }
    a.once = [] { post(MsgBase(Msg_AllComplete)); };
    post(MsgBase(Msg_IntoNextTurn));
    // The nested 82 reaches both listeners before b gets the 80 during which it was sent.
    EXPECT_EQ(log, "a80 a82 b82 b80 ");
}

// The bus passes each receiver only the types it names, in the order of all receivers, nested posts first.
TEST_F(Bus, AReceiverThatNamesItsTypesHearsThoseAndKeepsItsPlace) {
    Listener c(*this, 'c', {Msg_AllComplete, Msg_GameOver});
    const Listener deaf(*this, 'd', {});
    b.once = [] { post(MsgBase(Msg_GameOver)); };
    post(MsgBase(Msg_AllComplete));
    post(MsgBase(Msg_IntoNextTurn));
    EXPECT_EQ(std::exchange(log, ""), "a82 b82 a83 b83 c83 c82 a80 b80 ");

    bus.removeMsgReceive(&a);
    // Registering again puts a last, behind b, c and d.
    bus.registMsgReceive(&a);
    post(MsgBase(Msg_GameOver));
    // Type 200 reaches even d, which names no type.
    post(MsgBase(MsgDispatchType{200}));
    EXPECT_EQ(std::exchange(log, ""), "b83 c83 a83 b200 c200 d200 a200 ");

    c.once = [&] { bus.removeMsgReceive(&b); };
    EXPECT_THROW(post(MsgBase(Msg_AllComplete)), std::logic_error);
    // The removal of b stops the delivery after c, so a, now last, does not hear 82.
    EXPECT_EQ(log, "b82 c82 ");
}

TEST_F(Bus, AnAllowedListSilencesOnlyTheTypesUpToGameOver) {
    bus.removeMsgReceive(&b);
    const auto allowed = std::make_shared<MsgDispatch::TypeList>(1, Msg_SwapPieces);
    bus.setMsgDispatchLimit(allowed);
    for (const int type : {0, 1, 2, 83, 84, 90}) post(MsgBase(MsgDispatchType{type}));
    // With only type 2 allowed, 1 and 83 are silenced, while 0 and the types above 83 pass
    // regardless.
    EXPECT_EQ(std::exchange(log, ""), "a0 a2 a84 a90 ");

    // The bus goes by the caller's own list, so this addition takes effect at once, and lifting
    // the limit empties that same list.
    allowed->push_back(Msg_GameOver);
    post(MsgBase(Msg_GameOver));
    bus.clearMsgDispatchLimit();
    post(MsgBase(Msg_ChessBoardWillChange));
    EXPECT_EQ(std::exchange(log, ""), "a83 a1 ");
    EXPECT_TRUE(allowed->empty());

    // Still the bus's list: once refilled, it allows only what it holds now.
    allowed->push_back(Msg_GameOver);
    post(MsgBase(Msg_SwapPieces));
    post(MsgBase(Msg_GameOver));
    EXPECT_EQ(log, "a83 ");
}

// So that a sender may spare gathering a message that would reach no one.
TEST_F(Bus, TellsWhetherATypePostedNowWouldReachAReceiver) {
    bus.removeMsgReceive(&a);
    bus.removeMsgReceive(&b);
    const Listener c(*this, 'c', {Msg_PiecesDrop, Msg_GameOver});
    EXPECT_TRUE(bus.isHeard(Msg_PiecesDrop));
    EXPECT_FALSE(bus.isHeard(Msg_SwapPieces)) << "no receiver names it";

    bus.setMsgDispatchLimit(std::make_shared<MsgDispatch::TypeList>(1, Msg_GameOver));
    EXPECT_FALSE(bus.isHeard(Msg_PiecesDrop)) << "the allowed list silences it";
    EXPECT_TRUE(bus.isHeard(Msg_GameOver));
    bus.clearMsgDispatchLimit();
    EXPECT_TRUE(bus.isHeard(Msg_PiecesDrop));
}

TEST_F(Bus, TheDirectorHandsTheCallersOwnListToTheBusAndEmptiesItWhenTheBattleEnds) {
    const auto allowed = std::make_shared<MsgDispatch::TypeList>(1, Msg_SwapPieces);
    GameDirector::getInstance().setMsgDispatchLimit(allowed);
    allowed->push_back(Msg_GameOver);
    post(MsgBase(Msg_GameOver));
    // Silenced here, but heard when posted again, since exitGame lifts the limit and leaves the
    // receivers registered.
    post(MsgBase(Msg_ChessBoardWillChange));
    GameDirector::getInstance().exitGame();
    post(MsgBase(Msg_ChessBoardWillChange));
    EXPECT_EQ(log, "a83 b83 a1 b1 ");
    EXPECT_TRUE(allowed->empty());
}

TEST_F(Bus, AReusedMessageThatIsHeldOutlivesItsBattleAsItWas) {
    GameDirector::getInstance();
    const std::shared_ptr<ObjectCache> held = ObjectCache::share();
    held->_MsgStepConsume.remainStep = 7;
    held->_MsgMatchPosHighLight.setData(3, 4, MatchType_Normal);
    GameDirector::getInstance().exitGame();
    EXPECT_EQ(held->_MsgStepConsume.remainStep, 7);
    EXPECT_EQ(held->_MsgMatchPosHighLight.column, 3);
    // The holder keeps the old object with its values, while INS now gives another whose count
    // starts at 0.
    EXPECT_NE(&ObjectCache::INS(), held.get());
    EXPECT_EQ(ObjectCache::INS()._MsgStepConsume.remainStep, 0);
}

TEST_F(Bus, AChangeOfReceiversDuringADeliveryStopsIt) {
    a.once = [&] { bus.removeMsgReceive(&a); };
    EXPECT_THROW(post(MsgBase(Msg_IntoNextTurn)), std::logic_error);
    // The bus stays usable after the exception: b missed 80, because a removed itself first, but
    // hears 82.
    post(MsgBase(Msg_AllComplete));
    EXPECT_EQ(log, "a80 b82 ");
}

}  // namespace
}  // namespace MatchThree
