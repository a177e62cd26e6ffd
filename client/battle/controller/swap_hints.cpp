/*
 * Times the player's idleness and plays a hint when it has lasted long enough. Wait adds up the
 * seconds and asks the engine for a swap; the answer arrives in TakeSwapTip during that call and
 * fills the piece lists, from which Animate then builds the tweens. A non-null piecesA_ means that
 * a tip is held, and isHint_ that it has been animated. Erase undoes both, and must run before
 * another tip is taken.
 */
#include "client/battle/controller/swap_hints.h"

#include <algorithm>

#include "client/battle/controller/battle_manager.h"
#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/cells/match_tile.h"
#include "engine/board/match_swap.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_chain.h"
#include "platform/motion/animator/animator.h"
#include "platform/motion/tween/tween.h"

using namespace MatchThree;
using tf::Vec3;

namespace {

// Seconds of waiting.
constexpr float kHintTime = 3.0f;
constexpr float kDirectionHintTime = 6.0f;

constexpr int kRunsOfAHint = 3;
constexpr float kNudgeShare = 1.0f / 7.0f;  // of the way to the other piece
// A match of three is hinted by movement alone; from four pieces on it gets an outline too.
constexpr size_t kFewestForASpecial = 4;

constexpr CoordinateInt kSides[] = {MatchDefine::CoorDirection_Bottom, MatchDefine::CoorDirection_Top,
                                    MatchDefine::CoorDirection_Left, MatchDefine::CoorDirection_Right};

bool IsColourBomb(const Pieces* piece) {
    return piece->EffectType() == PiecesEffect_Color;
}

}  // namespace

void SwapHints::Wait(float seconds) {
    directionWaitTime_ += seconds;
    waitTime_ += seconds;
    // This timer runs apart from the swap hint's, so a shown or cleared hint does not delay it.
    if (directionWaitTime_ >= kDirectionHintTime) {
        Engine().startMoveLineTips();
        directionWaitTime_ = 0.0f;
    }
    if (waitTime_ < kHintTime) return;

    // A hint that is already up is replayed every three seconds, without asking the engine again.
    if (isHint_) {
        for (const tf::Tween& sequence : sequencesList_) sequence.Restart();
    } else {
        // The answer comes to TakeSwapTip before the call returns.
        Erase();
        // waitTime_ must still be at or above kHintTime here, because TakeSwapTip turns away tips
        // that come earlier. That is why it is reset only at the end.
        Engine().getSwapMatchInfoMsg();
        // With no swap to suggest, the timer stays expired and the next call asks again.
        if (!piecesA_) return;
        Animate();
    }
    waitTime_ = 0.0f;
    isHint_ = true;
}

void SwapHints::Interrupt() {
    Clear();
    directionWaitTime_ = 0.0f;
}

void SwapHints::Clear() {
    Erase();
    waitTime_ = 0.0f;
}

bool SwapHints::TakeSwapTip(const MsgSwapTipsInfo& tip) {
    const MatchSwap& swap = *tip.matchSwap;
    const bool isMatch = tip.matchChain && !swap.clickMatch && !swap.isEffectPiecesSwapMatch();
    // A script may ask for the tip too. That leaves a shown hint alone, and shows no new one.
    if (isHint_ || waitTime_ < kHintTime) return isMatch;

    Erase();
    // The pieces are raw pointers, so the board is held before they are stored. Erase leaves
    // board_ alone, and the next accepted tip replaces it.
    board_ = BoardLifetime();
    piecesA_ = swap.PiecesA;
    piecesB_ = swap.PiecesB;
    if (isMatch) {
        TakeChain(*tip.matchChain);
        if (piecesList_.size() >= kFewestForASpecial) DrawOutline();
    } else if (!swap.clickMatch) {
        piecesList_ = {piecesA_, piecesB_};
        DrawOutline();
    }
    return isMatch;
}

void SwapHints::TakeChain(const MatchChain& chain) {
    // The chain describes the board after the swap. Say P, Q and R will match, with R trading
    // places with X: A becomes R and B becomes X. The list then holds P, Q and X, the pieces now
    // on those cells, while only P and Q count as staying.
    if (chain.isPiecesExist(piecesB_)) std::swap(piecesA_, piecesB_);
    for (const Pieces* piece : chain.getPiecesList()) {
        if (piece == piecesA_ || piece == piecesB_) {
            piecesList_.push_back(piece == piecesA_ ? piecesB_ : piecesA_);
        } else {
            piecesList_.push_back(piece);
            piecesComposedList_.push_back(piece);
        }
    }
}

void SwapHints::Animate() {
    if (!piecesB_) {
        const tf::Tweens tweens = BattleTweens();
        tf::Node* node = NodeOf(piecesA_);
        Repeat(tweens.Sequence()
                   .Append(tweens.Scale(node, 1.1f, 22 * kUnitTime))
                   .Append(tweens.Scale(node, 1.0f, 22 * kUnitTime)));
    } else if (!piecesComposedList_.empty()) {
        for (const Piece piece : piecesComposedList_) Pulse(piece);
        // The moving piece is drawn above the others for the length of the hint. PutPiecesBack
        // restores its order.
        SetOrder(NodeOf(piecesA_), BattleOrderInLayer::PiecesSwapTop);
        Nudge(piecesA_, piecesB_);
    } else {
        // Two specials move towards each other. Of a colour bomb and a plain piece, only the bomb moves.
        const bool bothMove = piecesA_->couldSwapMatchDirectly() && piecesB_->couldSwapMatchDirectly();
        if (bothMove || IsColourBomb(piecesA_)) Nudge(piecesA_, piecesB_);
        if (bothMove || !IsColourBomb(piecesA_)) Nudge(piecesB_, piecesA_);
    }
}

void SwapHints::Nudge(Piece piece, Piece toward) {
    const tf::Tweens tweens = BattleTweens();
    tf::Node* node = NodeOf(piece);
    const Vec3 home = CellCenter(piece->cell());
    // 22 units out and 14 back make 36, the same as the 8 + 14 + 14 of Pulse, so the moving piece
    // and the pulsing ones stay in step through every loop. With tiles 70 wide, the nudge is 10.
    Repeat(tweens.Sequence()
               .Append(tweens.LocalMove(node, tf::Lerp(home, CellCenter(toward->cell()), kNudgeShare), 22 * kUnitTime))
               .Append(tweens.LocalMove(node, home, 14 * kUnitTime)));
}

void SwapHints::Pulse(Piece piece) {
    const tf::Tweens tweens = BattleTweens();
    tf::Node* node = NodeOf(piece);
    Repeat(tweens.Sequence()
               .Append(tweens.Scale(node, 0.9f, 8 * kUnitTime))
               .Append(tweens.Scale(node, 1.1f, 14 * kUnitTime))
               .Append(tweens.Scale(node, 1.0f, 14 * kUnitTime)));
}

void SwapHints::Repeat(const tf::Tween& sequence) {
    // KeepAlive lets Wait restart a sequence that has played all its loops; Erase kills it in the
    // end.
    sequencesList_.push_back(sequence.SetLoops(kRunsOfAHint).KeepAlive());
}

// Only the border of the group is traced.
void SwapHints::DrawOutline() {
    for (const Piece piece : piecesList_) {
        PlaySound(BattleSound::combine_hint);
        for (const CoordinateInt side : kSides) {
            const auto isBeyond = [&](Piece other) { return other->cell() == piece->cell() + side; };
            // A side shared with another listed piece is skipped. Four in a row have 16 sides, of
            // which 6 face each other, so 10 are drawn.
            if (std::ranges::any_of(piecesList_, isBeyond)) continue;
            const Vec3 edge =
                CellCenter(piece->cell()) + Vec3(tf::Vec2(side.column, side.row) * TileSize() * 0.5f, 0.0f);
            hintAniList_.emplace_back(
                FrameAniManager::getInstance().Play(edge, FrameType::move_hint, /*isRotate=*/side.row != 0));
        }
    }
}

void SwapHints::Erase() {
    if (!piecesA_) return;
    StopSound(BattleSound::combine_hint);
    // Killed before the pieces are put back, or a running tween would move them again.
    for (const tf::Tween& sequence : sequencesList_) sequence.Kill();
    if (!Battle().IsHintOver) {
        for (const auto& outline : hintAniList_) {
            if (outline) ReleaseNode(&outline->node());
        }
        FrameAniManager::getInstance().StopHintAni();
    }
    if (isHint_) PutPiecesBack();

    piecesList_.clear();
    piecesComposedList_.clear();
    sequencesList_.clear();
    hintAniList_.clear();
    piecesA_ = piecesB_ = nullptr;
    isHint_ = false;
}

void SwapHints::PutPiecesBack() {
    for (const Piece piece : {piecesA_, piecesB_}) {
        SetOrder(NodeOf(piece), BattleOrderInLayer::Pieces);
        // With a chain, A is missing from the list, and with a tap the list is empty, so both are
        // added here. A piece listed twice is merely reset twice, and the null B of a tap is
        // skipped below.
        piecesList_.push_back(piece);
    }
    for (const Piece piece : piecesList_) {
        tf::Node* node = NodeOf(piece);
        if (!node) continue;
        node->SetLocalPosition(ToPosition(piece->CurrentPos));
        node->SetLocalScale(Vec3(1.0f));
    }
}

void SwapHints::ShowDirection(const MatchTile& tile) {
    FrameAniManager::getInstance().PlayDirection(CellCenter(tile.Column, tile.Row), tile.TileDirection);
    directionWaitTime_ = 0.0f;
}
