/*
 * Keeps one control per type, in a slot whose number is fixed for the program's run, so a later
 * battle fills the same slots again. Connect puts a listening control on the bus at once or,
 * during a delivery, leaves it for Run to retry.
 */
#include "client/battle/stage/battle_controls.h"

using MatchThree::MsgDispatch;

void BattleControls::Connect(BattleControlBase& control) {
    if (!control.listens_) return;
    MsgDispatch& bus = MsgDispatch::getInstance();
    if (bus.isDelivering()) {
        connecting_.push_back(&control);
    } else {
        bus.registMsgReceive(&control);
    }
}

void BattleControls::DropAll() {
    connecting_.clear();
    for (auto& control : controls_) {
        if (!control) continue;
        MsgDispatch::getInstance().removeMsgReceive(control.get());
        control->ExpireHandles();
        dropped_.push_back(std::move(control));
    }
}

size_t BattleControls::NextSlot() {
    static size_t count = 0;
    return count++;
}

BattleControlBase& BattleControls::Adopt(size_t slot, std::unique_ptr<BattleControlBase> control, bool listens) {
    control->listens_ = listens;
    if (!MsgDispatch::getInstance().isDelivering()) Connect(*control);
    if (slot >= controls_.size()) controls_.resize(slot + 1);
    controls_[slot] = std::move(control);
    return *controls_[slot];
}

void BattleControls::Run(tf::Phase phase) {
    // The list is emptied first, as Connect adds to it again if a delivery is still under way.
    for (BattleControlBase* control : std::exchange(connecting_, {})) Connect(*control);
    if (phase == tf::Phase::EndOfFrame) dropped_.clear();
}
