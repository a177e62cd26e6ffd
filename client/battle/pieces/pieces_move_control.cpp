/*
 * Keeps the nodes of moving pieces in step with the engine. A drop message lists pieces, and each
 * one loses its selection, gets a node if it has none, has its old move stopped and is put at the
 * piece's current position. A piece that is no longer dropping then lands with a small rebound.
 * The other message releases a node by its id. Both are ignored during a fast-forward.
 */
#include "client/battle/pieces/pieces_move_control.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/pieces/element_control.h"
#include "client/battle/pieces/piece_moves.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/blocks/pieces.h"
#include "platform/motion/tween/tween.h"

using namespace MatchThree;
using tf::Vec3;

namespace {

constexpr float kReboundDistance = 0.03f;
// With the wait of one unit before the two legs, a rebound lasts 1 + 5 + 5 = 11 units.
constexpr float kReboundLeg = 5 * kUnitTime;

void Land(tf::Node& node, const Pieces& piece) {
    SetOrder(&node, BattleOrderInLayer::Pieces);
    const CoordinateInt direction = piece.LastMoveDirection;
    // A diagonal last step has both parts set; it ends with neither rebound nor landing sound.
    if (direction.column != 0 && direction.row != 0) return;

    const Vec3 rest = node.LocalPosition();
    // The rebound goes against the last step: column 0, row 1 gives (0, -0.03, 0). The second leg
    // returns to the stored rest position, so a finished rebound leaves no drift.
    const Vec3 back = Vec3(direction.column, direction.row, 0) * -kReboundDistance;
    const tf::Tweens tweens = BattleTweens();
    tweens.Sequence()
        .SetId(PieceTweenId(piece.ObjUUID()))
        .SetTarget(node)
        .Wait(kUnitTime)
        .Append(tweens.LocalMove(node, rest + back, kReboundLeg).SetEase(tf::Ease::OutSine))
        .Append(tweens.LocalMove(node, rest, kReboundLeg).SetEase(tf::Ease::InOutSine));
    PlaySound(BattleSound::gem_drop);
}

void Follow(const Pieces& piece) {
    const uint64_t id = piece.ObjUUID();
    Stage().Input().DeselectPiece(id);
    if (!NodeOf(id)) ShowOnBoard(id, ElementControl::getInstance().createElement(&piece), {});
    // Looked up again, because making the node can fail; the piece is then skipped.
    tf::Node* node = NodeOf(id);
    if (!node) return;

    // Must come before the new position is set: a rebound still running would go on writing its
    // own positions over it.
    StopPieceMove(*node, id);
    node->SetLocalPosition(ToPosition(piece.CurrentPos));
    // Land takes the node's position as its resting place, so this has to follow SetLocalPosition.
    if (piece.isDropStateNone()) return Land(*node, piece);
    // Between the two masks a piece is hidden wherever the board has no tile.
    SetOrder(node, piece.isMoveStraight() ? BattleOrderInLayer::MaskPieces : BattleOrderInLayer::PiecesSlatMove);
}

}  // namespace

void PiecesMoveControl::receiveMsg(MsgDispatchType type, const MsgBase& msg) {
    // The type first: most messages are not for this view, and the question of the fast-forward costs a lookup.
    if (type != Msg_PiecesDrop && type != Msg_TransmitOver) return;
    if (IsFastForwarding()) return;
    if (type == Msg_PiecesDrop) return handlePiecesMove(msg.as<MsgPiecesDrop>());
    handleTransmitOver(msg);
}

void PiecesMoveControl::handlePiecesMove(const MsgPiecesDrop& msg) {
    if (!msg.piecesDropList) return;
    for (const Pieces* piece : *msg.piecesDropList) Follow(*piece);
}

void PiecesMoveControl::handleTransmitOver(const MsgBase& msg) {
    if (const auto id = msg.CommonData()) ReleaseNode(NodeOf(*id));
}
