// Shows pieces falling and sliding. The engine moves them; this puts each node where its piece is, frame by frame.
#pragma once

#include "client/battle/stage/battle_controls.h"
#include "engine/board/messages/object_cache.h"

class PiecesMoveControl final : public BattleControl<PiecesMoveControl> {
public:
    void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msg) override;
    MatchThree::MsgTypes hears() const override { return {MatchThree::Msg_PiecesDrop, MatchThree::Msg_TransmitOver}; }

    // A piece that has just entered the board gets its node here.
    void handlePiecesMove(const MatchThree::MsgPiecesDrop& msg);
    // The copy of a piece that was seen entering a portal is no longer needed.
    void handleTransmitOver(const MatchThree::MsgBase& msg);
};
