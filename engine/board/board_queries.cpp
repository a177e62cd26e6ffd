/*
 * Answers questions about cells from the level's layers and records, and makes small changes that
 * keep the two in step. Records list blocks by kind; taking a block out of one does not destroy
 * it, as the pool still owns it.
 */
#include "engine/board/board_queries.h"

#include "engine/board/messages.h"

namespace MatchThree {

CellList cellsOfMatchZone() {
    CellList cells;
    // Both ends are included: columns 0 to 1 and rows 0 to 1 would give (0,0), (0,1), (1,0),
    // (1,1).
    for (int column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
        for (int row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
            cells.emplace_back(column, row);
        }
    }
    return cells;
}

Pieces* freePieceAt(const MatchDataPool& level, CoordinateInt cell) {
    Pieces* pieces = level.piecesAt(cell);
    // A cell without a piece and a covered one both answer null, so callers cannot tell them
    // apart.
    if (!pieces || isCovered(level, cell)) return nullptr;
    const bool busy =
        !pieces->isMatchStateNone() || pieces->BeInSwapping || pieces->BeInCombining || pieces->isBeEffectMatchLocked();
    return busy ? nullptr : pieces;
}

void addCellsInMatchZone(const MatchDataPool& level, MyElement kind, CellList& cells) {
    for (const BlockBase* block : level.elements(kind)) {
        if (level.isMatchZoneColumnRow(block->cell())) cells.push_back(block->cell());
    }
}

CoordinateInt firstNeighbourAmong(CoordinateInt cell, const CellList& cells) {
    // When several neighbours are in the list, the order of FourCoorDirectionList decides.
    for (CoordinateInt direction : MatchDefine::FourCoorDirectionList) {
        if (contains(cells, cell + direction)) return cell + direction;
    }
    return kNoCell;
}

void forgetMatched(MatchDataPool& level, MyElement kind) {
    BlockList& records = *level.getElementList(kind);
    if (records.empty()) return;
    std::erase_if(records, [](const BlockBase* block) { return block->MatchState != MatchState_None; });
}

ItemBase* createDisplacing(MatchDataPool& level, CoordinateInt cell, MyElement kind, int itemLevel, int option) {
    // Taken before the creation, which may change the layers; the comparison afterwards shows what
    // was pushed out.
    const auto before = level.itemsAt(cell).layers();
    ItemBase* created = level.createElementAtColumnRow(cell.column, cell.row, kind, itemLevel, option);
    for (const ItemBase* item : before) {
        // An item that is still in one of the cell's layers keeps its record, even if it changed
        // layer.
        if (item && !contains(level.itemsAt(cell).layers(), item)) level.removeElementRecord(item);
    }
    return created;
}

void postItemMatch(ItemBase* item, MatchTypeEnum matchType) {
    // The message object is a shared one from the cache, so both fields are set anew for each
    // post.
    MsgItemMatch& message = ObjectCache::INS()._MsgItemMatch;
    message.matchItem = item;
    message.matchType = matchType;
    postAndReset(message);
}

}  // namespace MatchThree
