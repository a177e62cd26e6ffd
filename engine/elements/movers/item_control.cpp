/*
 * Keeps attached items, the flies and ice boxes, on the pieces that carry them, and lets flies
 * jump or multiply. Each item holds a link to its piece, set before the start and then followed
 * after drops, when the item takes over the piece's cell and drawn position. Jumping and breaking
 * down share one random choice of a neighbouring cell, and a jump has to renew the link.
 */
#include "engine/elements/movers/item_control.h"

#include <algorithm>
#include <utility>

#include "engine/board/board_queries.h"
#include "engine/board/messages.h"
#include "engine/board/pool/random_picks.h"

namespace MatchThree {

namespace {

// Items of these kinds are cast to the attached type without a check, so a kind added here must
// derive from it.
constexpr MyElement kAttachedKinds[] = {Ele_Fly, Ele_IceBox};

// Higher rows first, each from the left.
bool movesEarlier(const BlockBase* a, const BlockBase* b) {
    return a->Row != b->Row ? a->Row > b->Row : a->Column < b->Column;
}

void moveItem(MatchDataPool& level, ItemBase& item, CoordinateInt cell) {
    level.removeItemFromCell(&item);
    level.addItemAtColumnRow(&item, cell.column, cell.row);
}

}  // namespace

void ItemControl::setItemsBeforeStart() {
    setItemAttachWithPieces();
    processTransBoard();
}

// An item over a cell without a piece gets a null link and then stays where it is.
void ItemControl::setItemAttachWithPieces() {
    for (MyElement kind : kAttachedKinds) {
        for (AttachedItem* item : level.elements<AttachedItem>(kind)) item->AttachPieces = level.piecesAt(item->cell());
    }
}

// The message goes out in every frame, with or without items.
void ItemControl::handleItemsChangeAfterDrop() {
    // The message is a member reused between calls, so items of the last call have to go first.
    itemMove_.needMoveItemList.clear();
    const bool none = level.transmitCopyList.empty() && std::ranges::all_of(kAttachedKinds, [this](MyElement kind) {
                          return level.recordElementMap[kind].empty();
                      });
    if (!none) followPieces();
    post(itemMove_);
}

void ItemControl::followPieces() {
    const auto follow = [this](BlockBase* block) {
        auto* item = static_cast<AttachedItem*>(block);
        updateItemAttachWithPieces(*item);
        itemMove_.needMoveItemList.push_back(item);
    };
    for (MyElement kind : kAttachedKinds) std::ranges::for_each(level.recordElementMap[kind], follow);
    // Copies on the transmit list are followed as well. The test of the kind also guards the
    // unchecked cast.
    for (BlockBase* copy : level.transmitCopyList) {
        if (std::ranges::count(kAttachedKinds, copy->ElementType()) > 0) follow(copy);
    }
}

void ItemControl::updateItemAttachWithPieces(AttachedItem& item) {
    const Pieces* pieces = item.AttachPieces;
    if (!pieces) return;
    // The mirror copy of a piece in a portal may stand beyond the edge, where there is no stack to join.
    if (pieces->cell() != item.cell() && MatchDataPool::isValidColumnRow(pieces->cell())) {
        moveItem(level, item, pieces->cell());
    }
    // Taken over even when the cell is unchanged or lies off the board, so the item moves along
    // with its piece between cells.
    item.CurrentPos = pieces->CurrentPos;
}

bool ItemControl::checkFlyJump() {
    // The record itself is sorted, and later random choices among flies see the new order.
    std::ranges::stable_sort(*level.getElementList(Ele_Fly), movesEarlier);
    std::vector<ItemFly*> jumped;
    for (ItemFly* fly : level.elements<ItemFly>(Ele_Fly)) {
        // A fly marked for breaking down is left to the method below.
        if (fly->NeedBreakDown || !level.isMatchZoneColumnRow(fly->cell())) continue;
        const auto target = randomGetFlyEnbaleToPos(*fly);
        if (!target) continue;
        // Each jump is carried out before the next fly chooses, so later flies choose on the board
        // the earlier ones left.
        moveItem(level, *fly, *target);
        // With the old link, the next follow step would pull the fly back to the piece it left.
        fly->AttachPieces = level.piecesAt(*target);
        jumped.push_back(fly);
    }
    if (jumped.empty()) return false;
    post(MsgItemFlyJump(std::move(jumped)));
    return true;
}

bool ItemControl::checkFlyBreakDown() {
    // The list is complete before any offspring is created, so a new fly is not handled in the
    // same call. Sorting it leaves the record's order alone.
    auto flies = recordedWhere<ItemFly>(level, Ele_Fly, [](const ItemFly& fly) { return fly.NeedBreakDown; });
    std::ranges::stable_sort(flies, movesEarlier);
    for (ItemFly* fly : flies) {
        // Stays null when no neighbouring cell is fit. The fly still loses its level and the
        // message still goes out.
        ItemFly* offspring = nullptr;
        if (const auto cell = randomGetFlyEnbaleToPos(*fly)) {
            offspring = level.createElementAtColumnRow(cell->column, cell->row, Ele_Fly, 1)->as<ItemFly>();
        }
        fly->SetItemLevel(fly->ItemLevel() - 1);
        // Without this reset, the next call would take another level from the same fly.
        fly->NeedBreakDown = false;
        post(MsgItemFlyBreakDown(fly, offspring));
    }
    return !flies.empty();
}

std::optional<CoordinateInt> ItemControl::randomGetFlyEnbaleToPos(const ItemFly& fly) const {
    CellList cells;
    level.getSingleRoundPos(fly.cell(), cells, /*checkFenceBlock=*/false);
    std::erase_if(cells, [this](CoordinateInt cell) { return !checkFlyEnableAtColumnRow(cell.column, cell.row); });
    // Leaving here means that no random pick is made from an empty list.
    if (cells.empty()) return std::nullopt;
    return randomEntry(cells);
}

bool ItemControl::checkFlyEnableAtColumnRow(int column, int row) const {
    const Pieces* pieces = level.piecesAt(column, row);
    // A fly needs an uncovered normal or colour piece to land on, so an empty cell is no target.
    return pieces && pieces->isNormalOrColorPieces() && !isCovered(level, {column, row});
}

}  // namespace MatchThree
