/*
 * Gives each item its fixed properties from its row in the traits table and applies hits to it.
 * The constructor copies layer, score and some flags into fields, while the questions about hits
 * and times go to the row itself. A hit lowers the level, then starts either the removal or the
 * recovery.
 */
#include "engine/board/items/item_base.h"

#include <algorithm>

#include "engine/board/items/item_traits.h"

namespace MatchThree {

ItemBase::ItemBase(ItemTypeEnum itemType, int32_t level)
    : BlockBase(Block_Item), ItemType(itemType), traits_(ItemTraits::of(itemType)) {
    SetElementType(traits_.element);
    SetItemLevel(level);
    OrderType = traits_.layer;
    MatchBaseScore = traits_.score ? *traits_.score : 0;
    IsForbidPiecesDrop = traits_.has(ItemTraits::kBansDrop);
    IsForbidPiecesSwap = traits_.has(ItemTraits::kBansSwap);
    IsOccupyTerrain = traits_.has(ItemTraits::kOccupies);
    IsForbidPiecesNormalMatch = traits_.has(ItemTraits::kBansMatch);
    IsOverCoverPieces = traits_.has(ItemTraits::kCovers);
    EnableWithTransBoard = traits_.has(ItemTraits::kRidesConveyor);
}

bool ItemBase::itemNeedEffectMatch() const {
    return traits_.has(ItemTraits::kHitByEffect);
}

bool ItemBase::itemNeedPiecesRoundMatch() const {
    return traits_.has(ItemTraits::kHitByNearMatch);
}

bool ItemBase::itemNeedEffectRoundMatch() const {
    return traits_.has(ItemTraits::kHitByNearEffect);
}

bool ItemBase::getBreakJamSpread() const {
    return traits_.has(ItemTraits::kStopsJam);
}

bool ItemBase::isFishFirstMatchTarget() const {
    // An item already being removed is no longer a target.
    return traits_.has(ItemTraits::kFishTarget) && isMatchStateNone();
}

float ItemBase::itemMatchProcessTime() const {
    return traits_.removalTime ? *traits_.removalTime : 0.0f;
}

float ItemBase::itemMatchRecoverTime() const {
    return traits_.recoveryTime ? *traits_.recoveryTime : 0.0f;
}

bool ItemBase::itemMatchDecreaseLevel(int32_t decreaseLevel) {
    // An item at level 0 takes no hit, so a repeated hit earns nothing.
    if (ItemLevel() <= 0) return false;
    SetItemLevel(std::max(ItemLevel() - decreaseLevel, 0));
    // The removal must start first: itemIntoMatchRecover() returns at once for an item being
    // removed, so a last hit starts no recovery. At level 2, a hit of 5 stops at 0 and removes the
    // item.
    if (ItemLevel() == 0) startRemoval();
    itemIntoMatchRecover();
    return true;
}

void ItemBase::itemIntoMatchRecover() {
    if (!isMatchStateNone() || itemMatchRecoverTime() <= kFloatTolerance) return;
    MatchRecoverState = MatchRecover_Ing;
    MatchRecoverTime = itemMatchRecoverTime();
}

void ItemBase::startRemoval() {
    MatchState = MatchState_Matching;
    MatchProcessTime = itemMatchProcessTime();
}

void ItemBase::loseLevel() {
    // Reaching 0 here leaves the match state alone, so the item can still recover.
    SetItemLevel(ItemLevel() - 1);
    itemIntoMatchRecover();
}

}  // namespace MatchThree
