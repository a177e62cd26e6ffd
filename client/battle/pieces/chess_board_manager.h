// Draws the board that a level starts with, and animates swaps and shuffles.
#pragma once

#include "client/battle/stage/battle_controls.h"
#include "engine/board/messages/turn_messages.h"

class ChessBoardManager final : public BattleControl<ChessBoardManager> {
public:
    // Once, after the engine has loaded the level.
    void drawElement();

    void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msg) override;
    MatchThree::MsgTypes hears() const override {
        return {MatchThree::Msg_SwapPieces, MatchThree::Msg_Shuffle, MatchThree::Msg_PiecesSwapBeObstruct};
    }
    void gameOver() override { CounsumeStep = 0; }

    // The engine has exchanged the pieces already, so each goes to where it now is.
    void handlePiecesSwap(const MatchThree::MsgSwapPieces& msg);
    void handlePiecesSwapBeObstruct(const MatchThree::MsgPiecesSwapBeObstruct& msg);
    void handleShuffle(const MatchThree::MsgShuffle& msg);
    // Shows the new special at once, without the controller's flight.
    void handleStepToEffect(const MatchThree::MsgStepToEffect& msg);

    // Swaps that were reported as valid.
    int CounsumeStep = 0;
};
