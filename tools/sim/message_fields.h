// The numbers that traces show, and digests take, of a message.
#pragma once

#include <cstdint>

#include "engine/board/blocks/pieces.h"
#include "engine/board/items/item_base.h"
#include "engine/board/messages.h"

namespace sim {

// Calls `field(name, number)` for each. The messages not named here are told apart by frame and type; what they
// change shows in the hits that follow them and in the board.
template <typename Field>
void ForEachField(const MatchThree::MsgBase& message, Field field) {
    using namespace MatchThree;
    // Takes plain numbers, because a highlight message has a cell but no block.
    const auto cell = [&](int column, int row) {
        field("column", column);
        field("row", row);
    };
    // Reads through the pointer without a test, so the message must carry a block that still
    // exists.
    const auto block = [&](const BlockBase* block) {
        field("id", static_cast<int64_t>(block->ObjUUID()));
        cell(block->Column, block->Row);
    };

    // Comes before the switch, so a type that has no case below still gives its id when it carries
    // one.
    if (const auto id = message.CommonData()) field("id", static_cast<int64_t>(*id));
    // The type alone decides the cast, so each case must name the class that is really sent with
    // it. A case ends by returning its last call, which compiles only while `field` returns
    // nothing. The order of calls within a case is the order in the trace and in the digest, so
    // moving a line changes both.
    switch (message.MsgType) {
        case Msg_SwapPieces: {
            const auto& swap = static_cast<const MsgSwapPieces&>(message);
            block(swap.piecesA);
            // The second piece gives only its id; the cell shown is that of the first.
            field("otherId", static_cast<int64_t>(swap.piecesB->ObjUUID()));
            return field("swapBack", swap.swapBack);
        }
        case Msg_PiecesMatch: {
            const auto& match = static_cast<const MsgPiecesMatch&>(message);
            block(match.matchedPieces);
            // Type and effect are read from the piece itself, so they are what it holds at the
            // moment of the message, not what it had when the match was found.
            field("piecesType", match.matchedPieces->PiecesType);
            field("effect", match.matchedPieces->EffectType());
            field("matchType", match.matchType);
            return field("matchWay", match.matchWay);
        }
        case Msg_ItemMatch: {
            const auto& match = static_cast<const MsgItemMatch&>(message);
            block(match.matchItem);
            field("element", match.matchItem->ElementType());
            field("level", match.matchItem->ItemLevel());
            return field("matchType", match.matchType);
        }
        case Msg_MatchPosHighLight: {
            const auto& hit = static_cast<const MsgMatchPosHighLight&>(message);
            cell(hit.column, hit.row);
            return field("matchType", hit.matchType);
        }
        case Msg_GameStateChange: {
            const auto& change = static_cast<const MsgGameStateChange&>(message);
            // States go out as numbers, so renumbering the enum changes traces and digests.
            field("lastState", change.lastState);
            return field("nowState", change.nowState);
        }
        case Msg_GameOver: {
            const auto& result = static_cast<const MsgGameOver&>(message);
            // A bool arrives as 0 or 1.
            field("victory", result.victory);
            field("getStar", result.getStar);
            return field("finalScore", result.finalScore);
        }
        case Msg_StepToEffect: return block(static_cast<const MsgStepToEffect&>(message).toPieces);
        case Msg_PiecesDrop:
            // Only the count, which keeps a trace line short; Digest::AddMessage adds each piece's
            // id and position itself.
            return field("count", std::ssize(*static_cast<const MsgPiecesDrop&>(message).piecesDropList));
        case Msg_ScoreUpdate: return field("currentScore", static_cast<const MsgScoreUpdate&>(message).currentScore);
        case Msg_StepConsume: return field("remainStep", static_cast<const MsgStepConsume&>(message).remainStep);
        case Msg_EncourageMatchCombo:
            return field("maxBonus", static_cast<const MsgEncourageMatchCombo&>(message).maxBonus);
        default: return;
    }
}

}  // namespace sim
