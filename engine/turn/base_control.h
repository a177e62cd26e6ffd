// The base of the controls that GameDirector runs for one level. Each hook is called on every control in list order.
#pragma once

#include <string>

#include "engine/board/messages/msg_dispatch.h"

namespace MatchThree {

// A control's constructor runs inside the director's, so it must not ask for the director.
class BaseControl : public MsgDispatchDelegate {
public:
    // While a level loads: once the text is read, before the opening board is filled, and after it.
    virtual void initData() {}
    virtual void readyBeforeInitChessBoard() {}
    virtual void readyAfterInitChessBoard() {}
    // When the battle ends, just before the control is destroyed.
    virtual void deleteData() {}

    // After each move that the player pays for.
    virtual void happenConsumeStep() {}
    // Every frame of a matching phase.
    virtual void update(float /*dTime*/) {}
    // True when the control has nothing left to do in this phase.
    virtual bool handleComplete() { return true; }
    // Asked once the phase has settled. True when the control has started more work.
    virtual bool afterHandleComplete() { return false; }

    void receiveMsg(MsgDispatchType, const MsgBase&) override {}

    std::string name;
};

}  // namespace MatchThree
