// Obstacles of 2x2 cells. Each is four items of one class, of which the top left one owns the others.
#pragma once

#include <vector>

#include "engine/board/items/item_base.h"

namespace MatchThree {

template <typename Item, ItemTypeEnum Type, int32_t Level>
class QuarterItem : public ItemOf<Type> {
public:
    // The owner itself is made with a null owner.
    QuarterItem(Item* owner, SquareCornerTypeEnum corner) : ItemOf<Type>(Level), CornerType(corner), owner_(owner) {}

    bool isReality() const { return owner_ == nullptr; }

    // The owner, on the owner too.
    Item& reality() { return owner_ ? *owner_ : static_cast<Item&>(*this); }
    const Item& reality() const { return owner_ ? *owner_ : static_cast<const Item&>(*this); }

    // On the owner: the other quarters, clockwise from the top right.
    const std::vector<Item*>& related() const { return relatedList_; }
    void addRelated(Item* quarter) { relatedList_.push_back(quarter); }

    SquareCornerTypeEnum CornerType;

protected:
    Item* owner() const { return owner_; }

private:
    Item* owner_;
    std::vector<Item*> relatedList_;
};

// Hits on any quarter count on the owner's level; the last one removes all four.
struct ItemFruitDish final : QuarterItem<ItemFruitDish, ItemType_FruitDish, 8> {
    using QuarterItem::QuarterItem;

    ItemFruitDish* RealityFruitDish() const { return owner(); }
    const std::vector<ItemFruitDish*>& getRelatedFruitDish() const { return related(); }

    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;
    // On the owner: starts the removal of the whole dish.
    void realityIntoMatch();
};

// Every quarter answers with the owner's level and states. JellyBombControl sets it off at level 0.
struct ItemJellyBomb final : QuarterItem<ItemJellyBomb, ItemType_JellyBomb, 8> {
    using QuarterItem::QuarterItem;

    ItemJellyBomb* RealityJellyBomb() const { return owner(); }
    const std::vector<ItemJellyBomb*>& getRelatedJellyBomb() const { return related(); }

    int32_t ItemLevel() const override { return reality().BlockBase::ItemLevel(); }
    bool isMatchStateNone() const override { return reality().BlockBase::isMatchStateNone(); }
    bool isMatchRecoverStateNone() const override { return reality().BlockBase::isMatchRecoverStateNone(); }
    bool isFishFirstMatchTarget() const override { return ItemLevel() > 0; }
    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;
};

// Each quarter has its own level. JellyCakeControl sets it off when all four are at 0.
struct ItemJellyCake final : QuarterItem<ItemJellyCake, ItemType_JellyCake, 2> {
    using QuarterItem::QuarterItem;

    ItemJellyCake* BelongJellyCake() const { return owner(); }
    const std::vector<ItemJellyCake*>& getRelatedJellyCake() const { return related(); }

    bool isFishFirstMatchTarget() const override { return ItemLevel() > 0; }
    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;
};

}  // namespace MatchThree
