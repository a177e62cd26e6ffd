// Hands the engine's messages to a script. It gets a plain value and never the message, which the engine reuses.
#pragma once

#include <set>

#include "engine/board/messages/msg_base.h"
#include "platform/script/lua_value.h"

struct MsgValueEncourageMatchCombo {
    int maxBonus = 0;
};

class BattleMsgLuaReceiver {
public:
    explicit BattleMsgLuaReceiver(tf::LuaValue receiver) : receiver_(std::move(receiver)) {}

    void AddMsgTypeListener(MatchThree::MsgDispatchType type) { types_.insert(type); }
    // Calls receiver(type, value) for a type that was added. Most types have no value of their own, and give 0.
    void DispatchMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msg) const;

private:
    tf::LuaValue receiver_;
    std::set<MatchThree::MsgDispatchType> types_;
};
