/*
 * Animates swaps, blocked swaps and shuffles after the engine has changed its own board, so a
 * piece's CurrentPos is where its node has to end. An animation begins with Lift, which stops the
 * piece's earlier move and sets the drawing order. MoveTo then starts a tween under the piece's
 * id, by which Shuffle can ask whether a piece is still moving. PutDown gives the node its
 * ordinary order back when a swap or shuffle ends.
 */
#include "client/battle/pieces/chess_board_manager.h"

#include <cstdlib>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/pieces/piece_moves.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/config/match_config.h"
#include "platform/motion/tween/tween.h"
#include "platform/render/renderer.h"

using namespace MatchThree;
using tf::Ease;
using tf::Node;
using tf::Vec3;
using Order = BattleOrderInLayer;

namespace {

constexpr float kNudgeLeg = 0.1f;     // seconds
constexpr float kNudgeReach = 0.15f;  // of a tile's height
// Each nudge is one leg out and one back, so two of them take 4 x 0.1 = 0.4 seconds.
constexpr int kNudges = 2;
constexpr float kShuffleTime = 1.0f;
constexpr float kShuffleScale = 1.05f;

// Lifts the piece's node to `order`, with any move that it was making stopped.
Node* Lift(const Pieces& piece, int order) {
    Node* node = NodeOf(&piece);
    if (node) StopPieceMove(*node, piece.ObjUUID());
    SetOrder(node, order);
    return node;
}

tf::Tween MoveTo(Node* node, const Pieces& piece, Vec3 to, float seconds) {
    return BattleTweens().LocalMove(node, to, seconds).SetId(PieceTweenId(piece.ObjUUID()));
}

// The move outlasts the engine's wait, so by its end a match may have given the node an order of its own.
void PutDown(const Node& node, int liftedOrder) {
    auto* renderer = node.Get<tf::Renderer>();
    if (renderer && renderer->sortingOrder == liftedOrder) renderer->sortingOrder = Order::Pieces;
}

void Swap(const Pieces& piece, int order, float seconds) {
    Node* node = Lift(piece, order);
    MoveTo(node, piece, ToPosition(piece.CurrentPos), seconds).SetEase(Ease::OutSine).OnComplete([node, order] {
        PutDown(*node, order);
    });
}

// The first special slides onto the second, and their combination takes both.
void Merge(const Pieces& first, const Pieces& second) {
    Node* moving = Lift(first, Order::PiecesSwapTop);
    Lift(second, Order::PiecesSwapDown);
    // The engine has exchanged the two already, so the first piece's new cell is the one where the
    // second's node still stands.
    const Vec3 meeting = ToPosition(first.CurrentPos);
    // At 0.95 of the engine's swap time, the slide and its particles come just before that time is
    // up.
    MoveTo(moving, first, meeting, 0.95f * MatchConfig::Cof_SwapPiecesTime).OnComplete([meeting] {
        ParticleManager::getInstance().PlayParticles(meeting, ParticalType::swap_effqizi);
    });
}

void Shuffle(const Pieces& piece) {
    Node* node = NodeOf(&piece);
    const Vec3 place = ToPosition(piece.CurrentPos);
    // Standing on the right place is not enough to be left alone: a node that is still moving may
    // only be passing over it.
    if (!node || (OnBoardPlane(node->LocalPosition()) == place && !tf::IsTweening(PieceTweenId(piece.ObjUUID()))))
        return;

    Lift(piece, Order::PiecesShuffle);
    // Lift has stopped the piece's move, but another tween on the node could still overwrite the
    // scale set next. This has to come before MoveTo, or it would end the new move as well.
    tf::KillTweens(*node);
    node->SetLocalScale({kShuffleScale, kShuffleScale, 1.0f});
    MoveTo(node, piece, place, kShuffleTime).SetEase(Ease::InOutBack).OnComplete([node] {
        PutDown(*node, Order::PiecesShuffle);
        node->SetLocalScale(Vec3(1.0f));
    });
}

}  // namespace

void ChessBoardManager::receiveMsg(MsgDispatchType type, const MsgBase& msg) {
    // The type first: most messages are not for this view, and the question of the fast-forward costs a lookup.
    if (type != Msg_SwapPieces && type != Msg_Shuffle && type != Msg_PiecesSwapBeObstruct) return;
    // Also skips the count: a valid swap reported during the fast-forward leaves CounsumeStep as
    // it is.
    if (IsFastForwarding()) return;
    switch (type) {
        case Msg_SwapPieces: return handlePiecesSwap(msg.as<MsgSwapPieces>());
        case Msg_Shuffle: return handleShuffle(msg.as<MsgShuffle>());
        case Msg_PiecesSwapBeObstruct: return handlePiecesSwapBeObstruct(msg.as<MsgPiecesSwapBeObstruct>());
        default: return;
    }
}

void ChessBoardManager::handlePiecesSwap(const MsgSwapPieces& msg) {
    if (msg.valid) ++CounsumeStep;
    const Pieces& first = *msg.piecesA;
    const Pieces& second = *msg.piecesB;
    // A swap back or a forced swap is drawn slowly and never as a merge, even between two
    // specials, since both pieces stay on the board.
    const bool isSlow = msg.swapBack || msg.forceSwap;
    PlaySound(isSlow ? BattleSound::swappieces : BattleSound::swap);
    if (!isSlow && first.isNormalEffectPieces() && second.isNormalEffectPieces()) return Merge(first, second);

    const float seconds = isSlow ? 2.0f * MatchConfig::Cof_SwapBackPiecesTime : 1.1f * MatchConfig::Cof_SwapPiecesTime;
    Swap(first, Order::PiecesSwapTop, seconds);
    Swap(second, Order::PiecesSwapDown, seconds);
}

void ChessBoardManager::handlePiecesSwapBeObstruct(const MsgPiecesSwapBeObstruct& msg) {
    const Pieces& piece = *msg.targetPieces;
    // Lifted only to the ordinary order, so nothing has to put the node down afterwards.
    Node* node = Lift(piece, Order::Pieces);
    if (!node) return;
    const Vec3 home = ToPosition(piece.CurrentPos);
    // The move just stopped may have left the node between cells, and the nudge must start and end
    // at home.
    node->SetLocalPosition(home);

    const CoordinateInt direction = msg.moveDirection;
    // Only a step of one cell along one axis is nudged: (1, 0) passes, while (0, 0) and (1, 1)
    // leave the piece resting at home.
    if (std::abs(direction.column) + std::abs(direction.row) != 1) return;
    // The tile's height sets the reach sideways too: with tiles 100 high, direction (1, 0) moves
    // the node 15 to the right and back.
    const Vec3 reach = Vec3(direction.column, direction.row, 0) * kNudgeReach * TileSize().y;
    // Upwards, the two easings trade places between the leg out and the leg back.
    const bool upwards = direction == MatchDefine::CoorDirection_Top;
    const tf::Tweens tweens = BattleTweens();
    tweens.Sequence()
        .SetId(PieceTweenId(piece.ObjUUID()))
        .SetTarget(node)
        .Append(tweens.LocalMove(node, home + reach, kNudgeLeg).SetEase(upwards ? Ease::OutSine : Ease::InOutSine))
        .Append(tweens.LocalMove(node, home, kNudgeLeg).SetEase(upwards ? Ease::InOutSine : Ease::OutSine))
        .SetLoops(kNudges);
}

void ChessBoardManager::handleShuffle(const MsgShuffle& msg) {
    for (const Pieces* piece : msg.shuffleList) Shuffle(*piece);
}

// receiveMsg does not route here, so this runs on a direct call and without the fast-forward test
// made there.
void ChessBoardManager::handleStepToEffect(const MsgStepToEffect& msg) {
    PiecesObjectControl::getInstance().updatePiecesPropertyAndSprite(NodeOf(msg.toPieces), msg.toPieces);
}
