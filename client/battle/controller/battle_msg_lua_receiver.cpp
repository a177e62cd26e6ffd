/*
 * Passes a script one plain value for an engine message, after dropping the types that weren't
 * added. The type picks both the cast and the field, so each case must name the message class that
 * belongs to its type.
 */
#include "client/battle/controller/battle_msg_lua_receiver.h"

#include "engine/board/messages.h"
#include "platform/script/marshal.h"

using namespace MatchThree;

void BattleMsgLuaReceiver::DispatchMsg(MsgDispatchType type, const MsgBase& msg) const {
    if (!types_.contains(type)) return;
    const auto send = [&](const auto& value) { receiver_.Call(type, value); };
    switch (type) {
        case Msg_SwapPieces: return send(msg.as<MsgSwapPieces>().valid);
        case Msg_StatisticUpdate: return send(msg.as<MsgStatisticUpdate>().statisticList);
        case Msg_UpdateSkillProgress: return send(msg.as<MsgUpdateSKillProgress>().progress);
        case Msg_EncourageMatchCombo:
            // The bonus travels in a small struct of its own, so the engine's message stays out of
            // the script's hands.
            return send(MsgValueEncourageMatchCombo{msg.as<MsgEncourageMatchCombo>().maxBonus});
        case Msg_GameStateChange: return send(msg.as<MsgGameStateChange>().nowState);
        case Msg_GameOver: return send(msg.as<MsgGameOver>().victory);
        default: return send(0);
    }
}
