/*
 * Keeps the items of a cell in one slot per layer plus a list for those without a layer, and
 * answers questions about them. addItem and removeItem choose between slot and list by the item's
 * OrderType, so it must be the same on the way out as on the way in. Each change is noted with
 * BoardChanges, and a road end that comes or goes is counted in SourceChanges too. Items are
 * handled by pointer and nothing here deletes one.
 */
#include "engine/board/cells/match_item.h"

#include <algorithm>
#include <utility>

#include "engine/board/blocks/pieces.h"
#include "engine/board/config/match_config.h"
#include "engine/board/pool/source_changes.h"
#include "engine/board/support/lists.h"

namespace MatchThree {

namespace {

bool isLayer(OrderTypeEnum orderType) {
    return orderType >= OrderType_Bottom && orderType <= OrderType_Top;
}

// Call only after isLayer: Bottom (1) gives slot 0 and Top (3) gives slot 2, but None (0) would
// wrap to a huge index.
size_t slotOf(OrderTypeEnum layer) {
    return layer - OrderType_Bottom;
}

// A road end feeds no neighbour.
void countIfRoadEnd(const ItemBase* item) {
    if (item && item->ElementType() == Ele_RoadFinal) SourceChanges::note();
}

bool anyAnswers(const std::array<ItemBase*, 3>& layers, bool (ItemBase::*question)() const) {
    return std::any_of(layers.begin(), layers.end(), [&](const ItemBase* item) { return item && (item->*question)(); });
}

}  // namespace

void MatchItem::addItem(ItemBase* item) {
    BoardChanges::noteLayout();
    countIfRoadEnd(item);
    if (isLayer(item->OrderType)) {
        // The exchange hands back the item it displaces, so a road end that is pushed out is
        // counted as well as one that comes in.
        countIfRoadEnd(std::exchange(layers_[slotOf(item->OrderType)], item));
    } else if (item->OrderType == OrderType_None && !contains(otherOrderItemList_, item)) {
        otherOrderItemList_.push_back(item);
    }
}

void MatchItem::addItems(const std::vector<ItemBase*>& items) {
    for (ItemBase* item : items) addItem(item);
}

bool MatchItem::removeItem(const ItemBase* item) {
    if (!item) return false;
    // Noted before the search, so a removal that ends in false is noted too.
    BoardChanges::noteLayout();
    countIfRoadEnd(item);
    if (item->OrderType == OrderType_None) return eraseFirst(otherOrderItemList_, item);
    // Compares identity: an item that was already replaced in its layer must not empty the slot of
    // its successor.
    if (!isLayer(item->OrderType) || layers_[slotOf(item->OrderType)] != item) return false;
    layers_[slotOf(item->OrderType)] = nullptr;
    return true;
}

void MatchItem::removeAwayWithTransBoard(std::vector<ItemBase*>& removeItems) {
    BoardChanges::noteLayout();
    for (ItemBase*& item : layers_) {
        // Must precede the exchange, which sets this slot to null through the reference.
        countIfRoadEnd(item);
        if (item) removeItems.push_back(std::exchange(item, nullptr));
    }
}

std::vector<ItemBase*> MatchItem::getWholeItems() const {
    std::vector<ItemBase*> items;
    for (ItemBase* item : layers_) {
        if (item) items.push_back(item);
    }
    items.insert(items.end(), otherOrderItemList_.begin(), otherOrderItemList_.end());
    return items;
}

bool MatchItem::isHaveFixedOrderTypeItem(OrderTypeEnum orderType) const {
    return isLayer(orderType) && layers_[slotOf(orderType)] != nullptr;
}

ItemBase* MatchItem::getFixedTypeItem(MyElement itemType) const {
    ItemBase* layerless = findLayerless(itemType);
    ItemBase* layered = nullptr;
    // Runs to the end, so the topmost match wins when several layers hold the kind.
    for (ItemBase* item : layers_) {
        if (item && item->ElementType() == itemType) layered = item;
    }
    // Most cells have no such item, and need no look at the configuration.
    if (!layerless && !layered) return nullptr;

    const auto& layerOfKind = MatchConfig::Cof_ElementOrder;
    if (layerOfKind.empty()) return layerless ? layerless : layered;
    const auto configured = layerOfKind.find(itemType);
    if (configured == layerOfKind.end() || configured->second == OrderType_None) return layerless;
    // A kind configured for Pieces (2) whose topmost match has OrderType Top (3) gives null.
    return layered && layered->OrderType == configured->second ? layered : nullptr;
}

bool MatchItem::isHaveNeedEffectMatchItem() const {
    return anyAnswers(layers_, &ItemBase::itemNeedEffectMatch);
}

bool MatchItem::isHaveBreakJamSpread() const {
    return anyAnswers(layers_, &ItemBase::getBreakJamSpread);
}

bool MatchItem::isHaveFishFirstMatchTarget() const {
    return anyAnswers(layers_, &ItemBase::isFishFirstMatchTarget);
}

ItemFence* MatchItem::getItemFence(CoordinateInt direction) const {
    for (ItemBase* item : otherOrderItemList_) {
        ItemFence* fence = item->as<ItemFence>();
        if (fence && fence->DirectionType == direction) return fence;
    }
    return nullptr;
}

ItemBase* MatchItem::getClickRespondItemAtColumnRow(int32_t, int32_t) const {
    if (ItemBase* top = getTopOrderItem(); top && top->isMatchStateNone()) {
        const Pieces* carrier = top->isAttachPieces() ? static_cast<AttachedItem*>(top)->AttachPieces : nullptr;
        // While the carrier piece is dropping the tap gets no answer at all; the pieces layer is
        // asked only when the top layer is empty or its item is in another match state.
        return carrier && !carrier->isDropStateNone() ? nullptr : top;
    }
    ItemBase* item = getPiecesOrderItem();
    return item && item->isMatchStateNone() ? item : nullptr;
}

}  // namespace MatchThree
