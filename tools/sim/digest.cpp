/*
 * Folds messages and boards into one 64-bit state, number by number. Each step starts from the
 * state left by the one before, so the order of calls and of fields counts. Adding, dropping or
 * moving a field changes the digest of an unchanged game.
 */
#include "tools/sim/digest.h"

#include <bit>
#include <cinttypes>
#include <cstdio>

#include "engine/board/match_data_pool.h"
#include "tools/sim/message_fields.h"

using namespace MatchThree;

namespace sim {

// FNV-1a a word at a time. The rotation carries the high bits, which a product never passes down, back to the bottom.
void Digest::Add(uint64_t number) {
    state_ = std::rotl((state_ ^ number) * 0x100000001b3, 29);
}

void Digest::AddMessage(int64_t frame, const MsgBase& message) {
    Add(frame);
    Add(message.MsgType);
    ForEachField(message, [this](const char*, int64_t value) { Add(value); });
    if (message.MsgType != Msg_PiecesDrop) return;
    // ForEachField gives only the number of falling pieces, so their ids and positions are added
    // here.
    for (const Pieces* piece : *static_cast<const MsgPiecesDrop&>(message).piecesDropList) {
        Add(piece->ObjUUID());
        // Takes the raw bits, without rounding; CurrentPos must be exactly 64 bits wide for this
        // to compile.
        Add(std::bit_cast<uint64_t>(piece->CurrentPos));
    }
}

void Digest::AddBoard(const MatchDataPool& pool) {
    for (const Pieces* piece : pool._chessBoard) {
        // An empty cell adds a 0, so a gap that moves changes the digest.
        Add(piece ? piece->ObjUUID() : 0);
        if (!piece) continue;
        Add(piece->PiecesType);
        Add(piece->EffectType());
        Add(piece->ItemLevel());
    }
    const auto addItem = [this](const ItemBase* item) {
        Add(item ? item->ElementType() : Ele_None);
        if (item) Add(item->ItemLevel());
    };
    for (const MatchItem& stack : pool._items) {
        for (const ItemBase* item : stack.layers()) addItem(item);
        for (const ItemBase* item : stack.layerlessItems()) addItem(item);
    }
    Add(pool.CurrentScore);
    for (const auto& [mission, progress] : pool.missionProgressList) Add(progress);
}

std::string Digest::ToHex(uint64_t value) {
    // Sixteen digits and the closing null; 255 becomes 00000000000000ff.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016" PRIx64, value);
    return digits;
}

}  // namespace sim
