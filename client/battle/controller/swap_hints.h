// Helps an idle player: shows the swap that the engine suggests, and now and then which way the pieces fall.
#pragma once

#include <memory>
#include <vector>

#include "engine/board/messages/turn_messages.h"
#include "platform/motion/tween/tween.h"

namespace MatchThree {
class MatchTile;
}

namespace tf {
class Animator;
}

class SwapHints {
public:
    // The player has waited so many seconds more.
    void Wait(float seconds);
    // The engine no longer waits for a swap: the hint goes, and both timers start again.
    void Interrupt();
    // Puts the hinted pieces back, and starts the wait for the next hint.
    void Clear();

    // Answers whether the tip is an ordinary match, which the scripts may want to know of.
    bool TakeSwapTip(const MatchThree::MsgSwapTipsInfo& tip);
    void ShowDirection(const MatchThree::MatchTile& tile);

private:
    using Piece = const MatchThree::Pieces*;

    void TakeChain(const MatchThree::MatchChain& chain);
    void Animate();
    void Nudge(Piece piece, Piece toward);
    void Pulse(Piece piece);
    void Repeat(const tf::Tween& sequence);
    void DrawOutline();
    void Erase();
    void PutPiecesBack();

    float waitTime_ = 0.0f;
    float directionWaitTime_ = 0.0f;
    bool isHint_ = false;

    std::shared_ptr<void> board_;  // keeps the pieces below alive
    // With a chain, A is the piece that moves into it. A tap has no B.
    Piece piecesA_ = nullptr;
    Piece piecesB_ = nullptr;
    // The pieces now on the cells that the match will cover, and those of them that stay where they are.
    std::vector<Piece> piecesList_;
    std::vector<Piece> piecesComposedList_;
    std::vector<tf::Tween> sequencesList_;
    std::vector<tf::Handle<tf::Animator>> hintAniList_;
};
