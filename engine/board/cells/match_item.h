// The items of one cell: at most one in each of the three layers, and any number without a layer.
#pragma once

#include <array>
#include <vector>

#include "engine/board/items/obstacles.h"

namespace MatchThree {

// Putting an item here, or taking it out, does not touch the pool's element records.
class MatchItem {
public:
    // An item replaces the one in its layer.
    void addItem(ItemBase* item);
    void addItems(const std::vector<ItemBase*>& items);
    // False when the stack does not hold this very item.
    bool removeItem(const ItemBase* item);
    // Moves the layered items, from the bottom up, to the end of the list.
    void removeAwayWithTransBoard(std::vector<ItemBase*>& removeItems);

    // A new list: bottom, pieces, top, then the items without a layer.
    std::vector<ItemBase*> getWholeItems() const;
    // The same without the copy. The layers run from the bottom up, and an empty one is null.
    const std::array<ItemBase*, 3>& layers() const { return layers_; }
    const std::vector<ItemBase*>& layerlessItems() const { return otherOrderItemList_; }

    ItemBase* getBottomOrderItem() const { return layers_[0]; }
    ItemBase* getPiecesOrderItem() const { return layers_[1]; }
    ItemBase* getTopOrderItem() const { return layers_[2]; }

    bool isHavePiecesOrderItem() const { return getPiecesOrderItem() != nullptr; }
    bool isHaveTopOrderItem() const { return getTopOrderItem() != nullptr; }
    bool isHaveFixedOrderTypeItem(OrderTypeEnum orderType) const;

    bool isHaveOccupyTerrain() const { return isHavePiecesOrderItem() || isHaveTopOrderItem(); }
    bool isHaveForbidPiecesSwap() const { return isHaveTopOrderItem(); }
    bool isHaveForbidPiecesDrop() const {
        const ItemBase* top = getTopOrderItem();
        return top && top->IsForbidPiecesDrop && top->isMatchStateNone();
    }
    bool isHaveForbidPiecesNormalMatch() const {
        const ItemBase* top = getTopOrderItem();
        return top && (top->ElementType() == Ele_Fly || isHaveOverCoverPieces()) && top->ItemLevel() > 0;
    }
    bool isHaveOverCoverPieces() const {
        const ItemBase* top = getTopOrderItem();
        return top && (top->ElementType() == Ele_IceBrick || top->ElementType() == Ele_Honey);
    }

    bool isHavePiecesCreate() const { return findLayerless(Ele_PiecesCreate) != nullptr; }
    bool isHaveTransmitOut() const { return findLayerless(Ele_Transmit_Out) != nullptr; }
    bool isHaveCollectionHole() const { return findLayerless(Ele_CollectOut) != nullptr; }

    // Looks only in the layer that Cof_ElementOrder gives the kind; everywhere while that map is empty.
    ItemBase* getFixedTypeItem(MyElement itemType) const;
    bool isHaveFixedItem(MyElement itemType) const { return getFixedTypeItem(itemType) != nullptr; }

    // These ask the layered items only.
    bool isHaveNeedEffectMatchItem() const;
    bool isHaveBreakJamSpread() const;
    bool isHaveFishFirstMatchTarget() const;

    // Only this cell's own fences; MatchDataPool::getItemFence asks the neighbour too.
    ItemFence* getItemFence(CoordinateInt direction) const;
    bool isHaveItemFence(CoordinateInt direction) const { return getItemFence(direction) != nullptr; }

    // The item that answers a tap, or null. The cell is not used.
    ItemBase* getClickRespondItemAtColumnRow(int32_t column, int32_t row) const;

private:
    ItemBase* findLayerless(MyElement kind) const {
        for (ItemBase* item : otherOrderItemList_) {
            if (item->ElementType() == kind) return item;
        }
        return nullptr;
    }

    std::array<ItemBase*, 3> layers_{};
    std::vector<ItemBase*> otherOrderItemList_;
};

}  // namespace MatchThree
