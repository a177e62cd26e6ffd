// The base of everything on the board that is not a piece: obstacles, layers, devices and markers.
#pragma once

#include "engine/board/blocks/block_base.h"

namespace MatchThree {

struct ItemTraits;

// No item has more levels, so that a hit meant to take a whole item takes it in one go. The level reader refuses more.
inline constexpr int32_t kMostItemLevels = 999;

// What the classes differ in as plain data (kind, layer, flags, score, times) comes from the table in item_traits.cpp.
class ItemBase : public BlockBase {
public:
    explicit ItemBase(ItemTypeEnum itemType = ItemType_None, int32_t level = 0);

    MyElement ElementType() const final { return BlockBase::ElementType(); }

    // This item as one of the item classes, or null when it is of another.
    template <typename Item>
    Item* as() {
        return ItemType == Item::kType ? static_cast<Item*>(this) : nullptr;
    }
    template <typename Item>
    const Item* as() const {
        return ItemType == Item::kType ? static_cast<const Item*>(this) : nullptr;
    }

    // Whether it takes a hit from an effect on its cell, from a match next to it, from an effect next to it.
    bool itemNeedEffectMatch() const;
    virtual bool itemNeedPiecesRoundMatch() const;
    bool itemNeedEffectRoundMatch() const;

    // No jam is created in its cell.
    bool getBreakJamSpread() const;
    virtual bool isFishFirstMatchTarget() const;
    // It travels with the piece under it, and is an AttachedItem.
    virtual bool isAttachPieces() const { return false; }

    // Seconds to disappear after the last hit, and to recover from any other.
    float itemMatchProcessTime() const;
    float itemMatchRecoverTime() const;

    // Applies one hit. Only a true answer leads to score, missions and the item-match message.
    virtual bool itemMatchDecreaseLevel(int32_t decreaseLevel);
    void itemIntoMatchRecover();

    // Enters MatchState_Matching for itemMatchProcessTime().
    void startRemoval();

    const ItemTypeEnum ItemType;
    OrderTypeEnum OrderType = OrderType_None;
    // Taken from the configuration when the item is made.
    int32_t MatchBaseScore = 0;
    Tracked<bool> IsForbidPiecesDrop = false;

    // These describe the item; the rules go by layers and kinds instead (see MatchItem).
    bool IsForbidPiecesSwap = false;
    bool IsOccupyTerrain = false;
    bool IsForbidPiecesNormalMatch = false;
    bool IsOverCoverPieces = false;
    bool EnableWithTransBoard = false;

protected:
    // Loses one level and recovers, without ever starting its removal.
    void loseLevel();

private:
    const ItemTraits& traits_;
};

// Ties a class to its ItemTypeEnum value.
template <ItemTypeEnum Type, typename Base = ItemBase>
class ItemOf : public Base {
public:
    static constexpr ItemTypeEnum kType = Type;

    explicit ItemOf(int32_t level) : Base(Type, level) {}

protected:
    ItemOf(CoordinateInt cell, int32_t level) : Base(Type, level) { this->setCell(cell); }
};

}  // namespace MatchThree
