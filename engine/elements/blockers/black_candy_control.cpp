/*
 * Each frame first advances the waiting rings, then looks for unmatched candies at level 0. In
 * whole-group mode such a candy takes everything joined to it along at once. Otherwise it becomes
 * the centre of a ring: its neighbours start when the gap has passed and become centres in turn.
 * The ring list carries this between frames and keeps the phase open until it is empty.
 */
#include "engine/elements/blockers/black_candy_control.h"

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"

namespace MatchThree {

namespace {

constexpr int kWholeGroupMode = 1;

void startMatch(const std::vector<ItemBlackCandy*>& candies) {
    for (ItemBlackCandy* candy : candies) candy->startRemoval();
    post(MsgBlackCandyMatch(candies));
}

}  // namespace

void BlackCandyControl::updateCandies(float dTime) {
    checkRelatedMatch(dTime);
    for (ItemBlackCandy* candy : level.elements<ItemBlackCandy>(Ele_BlackCandy)) {
        // Only the candy that sets a match off must be at level 0; those it takes along may be at
        // a higher one.
        if (candy->ItemLevel() != 0 || !candy->isMatchStateNone()) continue;
        if (MatchConfig::Cof_BlackCandyMatchMode == kWholeGroupMode) {
            std::vector<ItemBlackCandy*> group;
            findAssociatedBlackCandy(candy, group);
            startMatch(group);
        } else {
            startRings({candy});
        }
    }
    forgetMatched(level, Ele_BlackCandy);
}

void BlackCandyControl::checkRelatedMatch(float dTime) {
    // Rings that start here join the end of the list and are first counted down in the next frame.
    size_t index = 0;
    // The count is taken before the loop. With one ring due and a second still waiting, the first
    // is erased, the second slides to index 0 and is lowered there, and the loop ends before the
    // new rings behind it.
    for (size_t unvisited = blackCandyRelatedMatchList.size(); unvisited > 0; --unvisited) {
        // A copy, because the erase below and the push_back in startRings would invalidate a
        // reference while the centre is still needed.
        const Ring ring = blackCandyRelatedMatchList[index];
        // Tested before it is lowered, so a ring fires in the frame after its gap has run out.
        if (ring.gap > 0.0f) {
            blackCandyRelatedMatchList[index++].gap -= dTime;
            continue;
        }
        blackCandyRelatedMatchList.erase(blackCandyRelatedMatchList.begin() + index);
        startRings(findRelatedMatchEnableWithRoundFour(ring.centre));
    }
}

void BlackCandyControl::startRings(const std::vector<ItemBlackCandy*>& candies) {
    // With no neighbour left to take, no ring is added and no message goes out, which is how a
    // chain ends.
    if (candies.empty()) return;
    for (const ItemBlackCandy* candy : candies) {
        // The ring keeps the cell and not the candy, so it can still find the neighbours after the
        // candy has gone.
        blackCandyRelatedMatchList.push_back({candy->cell(), MatchConfig::Cof_MatchTime_ItemBlackCandyGap});
    }
    startMatch(candies);
}

ItemBlackCandy* BlackCandyControl::candyAt(CoordinateInt cell) const {
    ItemBase* item = level.itemsAt(cell).getPiecesOrderItem();
    return item ? item->as<ItemBlackCandy>() : nullptr;
}

std::vector<ItemBlackCandy*> BlackCandyControl::findRelatedMatchEnableWithRoundFour(CoordinateInt centre) const {
    std::vector<ItemBlackCandy*> neighbours;
    for (CoordinateInt direction : MatchDefine::FourCoorDirectionList) {
        ItemBlackCandy* candy = candyAt(centre + direction);
        // Unlike the whole-group search, this one leaves out candies that are already matching or
        // lie outside the match zone.
        if (candy && candy->isMatchStateNone() && level.isMatchZoneColumnRow(candy->cell()))
            neighbours.push_back(candy);
    }
    return neighbours;
}

// Depth first, over the whole board and whatever the candies' levels.
void BlackCandyControl::findAssociatedBlackCandy(ItemBlackCandy* candy, std::vector<ItemBlackCandy*>& found) const {
    found.push_back(candy);
    for (CoordinateInt direction : MatchDefine::FourCoorDirectionList) {
        ItemBlackCandy* next = candyAt(candy->cell() + direction);
        // The test against found ends the recursion, since two adjacent candies each see the other
        // as a neighbour.
        if (next && !contains(found, next)) findAssociatedBlackCandy(next, found);
    }
}

BlackCandyControl::TwinList BlackCandyControl::getTwinBlackCandyList() const {
    TwinList twins;
    for (ItemBlackCandy* candy : level.elements<ItemBlackCandy>(Ele_BlackCandy)) findTwinBlackCandy(candy, twins);
    return twins;
}

void BlackCandyControl::findTwinBlackCandy(ItemBlackCandy* candy, TwinList& twins) const {
    for (CoordinateInt direction : MatchDefine::FourCoorDirectionList) {
        ItemBlackCandy* twin = candyAt(candy->cell() + direction);
        // A pair can be met from either end, so both orders are tested. For A beside B, (A, B) is
        // stored first; the call for B then meets A, finds the pair reversed and goes no further.
        if (!twin || contains(twins, std::pair(candy, twin)) || contains(twins, std::pair(twin, candy))) continue;
        twins.emplace_back(candy, twin);
        findTwinBlackCandy(twin, twins);
    }
}

}  // namespace MatchThree
