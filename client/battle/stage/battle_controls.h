// The registry of a battle's controls, each of which shows one concern of the battle: it makes a control on first use,
// puts it on the engine's bus in that order, and drops it when the battle is left. Also the base that they share:
//
//     class ElementSnowControl final : public BattleControl<ElementSnowControl> {
//         void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msg) override;
//     };
//
//     ElementSnowControl::getInstance().create(item);
#pragma once

#include <memory>
#include <vector>

#include "engine/board/messages/msg_dispatch.h"
#include "platform/base/object.h"
#include "platform/scene/world.h"

class BattleControlBase : public tf::Object, public MatchThree::MsgDispatchDelegate {
public:
    // A control that is only called by others declares this again as false.
    static constexpr bool kListens = true;

    void receiveMsg(MatchThree::MsgDispatchType /*type*/, const MatchThree::MsgBase& /*msgData*/) override {}
    // Play has ended: the engine, the battle's timelines and its pooled nodes are gone already.
    virtual void gameOver() {}
    // The battle is being left, perhaps without gameOver. The control is dropped afterwards.
    virtual void gameExit() {}

private:
    friend class BattleControls;

    bool listens_ = false;
};

// Owns the controls of the current battle.
class BattleControls final : public tf::System {
public:
    template <class T>
    T& Get() {
        static const size_t slot = NextSlot();
        if (slot < controls_.size() && controls_[slot]) return static_cast<T&>(*controls_[slot]);
        return static_cast<T&>(Adopt(slot, std::make_unique<T>(), T::kListens));
    }

    // Puts a control that listens on the bus. The bus allows that only between deliveries, so it may have to wait.
    void Connect(BattleControlBase& control);
    // Takes every control off the bus. They are destroyed at the end of the frame, as one may be the caller.
    void DropAll();

private:
    static size_t NextSlot();
    BattleControlBase& Adopt(size_t slot, std::unique_ptr<BattleControlBase> control, bool listens);
    void Run(tf::Phase phase) override;

    std::vector<std::unique_ptr<BattleControlBase>> controls_;
    std::vector<std::unique_ptr<BattleControlBase>> dropped_;
    std::vector<BattleControlBase*> connecting_;
};

// T has a public default constructor, which may look up nodes of the scene.
template <class T>
class BattleControl : public BattleControlBase {
public:
    // This battle's T, made on first use and dropped by BattleManager::gameExit. One that is first asked for inside
    // a message's delivery stays off the bus until the controller lists it.
    static T& getInstance() { return tf::Use<BattleControls>().Get<T>(); }
};
