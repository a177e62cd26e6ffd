/*
 * Adds up, mission by mission, how many single hits would finish the level, and gives up as soon
 * as one mission cannot be finished that way or the sum passes the limit. A first pass over the
 * open missions rejects hopeless combinations before the board is searched. Each search then
 * returns an optional count, where an empty value means impossible and zero means that nothing
 * needs a hit. The searches read the board without changing it, but the one for plain pieces also
 * advances the random generator.
 */
#include "engine/elements/hints/prop_hint_control.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/board/board_queries.h"

namespace MatchThree {

int PropHintControl::findPosToCompleteMission() {
    std::vector<std::pair<MissionTypeEnum, int>> unfinished;
    for (const auto& [mission, target] : level.missionTargetList) {
        const int progress = level.missionProgressList.valueOr(mission);
        if (progress < target) unfinished.emplace_back(mission, target - progress);
    }
    for (const auto& [mission, missing] : unfinished) {
        // Pieces and fruit get a hint only as the last open mission, and pieces only when a single one is missing.
        const bool wantsPieces = isPiecesMission(mission);
        // This pass returns before any search has run, so a level rejected here draws nothing from
        // the generator.
        if (wantsPieces && missing > 1) return 0;
        if ((wantsPieces || mission == Mission_FruitDish) && unfinished.size() > 1) return 0;
    }

    int count = 0;
    for (const auto& [mission, missing] : unfinished) {
        // A mission that still needs more than the limit is not searched at all. The hits are then
        // summed: 3 for ice and 1 for lamps give 4, which is still a hint, while 3 and 2 give 5
        // and the answer is 0.
        const Hits hits = missing > HintMaxNum ? std::nullopt : findHits(mission, missing);
        if (!hits) return 0;
        count += *hits;
        if (count > HintMaxNum) return 0;
    }
    return count;
}

PropHintControl::Hits PropHintControl::findHits(MissionTypeEnum mission, int missing) const {
    const PiecesType colour = MatchDataPool::getPiecesTypeWithMissionType(mission);
    // Colour missions are told apart by their piece type first, so the switch sees only the
    // others. A mission without a case yields no value, which cancels the whole hint.
    if (colour != PiecesType_None) return findPosToCompleteMissionNormalPieces(colour);
    switch (mission) {
        case Mission_CollectA:
        case Mission_CollectB: return findPosToCompleteMissionCollect();
        case Mission_Ice: return hitsToClear(Ele_Ice);
        case Mission_Snow: return hitsToClear(Ele_Snow);
        case Mission_Marshmallow: return hitsToClear(Ele_Marshmallow_Lump);
        case Mission_HardStone: return hitsToClear(Ele_HardStone);
        case Mission_Lamp: return hitsToClear(Ele_Lamp);
        case Mission_Chocolate: return findPosToCompleteMissionChocolate();
        case Mission_BearBottomIce: return findPosToCompleteMissionBearBottomIce();
        case Mission_BearInHoney: return findPosToCompleteMissionHoneyBear();
        case Mission_Liquorice: return findPosToCompleteMissionLiquorice();
        case Mission_Walnut: return findPosToCompleteMissionWalnut();
        case Mission_FruitDish: return findPosToCompleteMissionFruit(missing);
        default: return std::nullopt;
    }
}

// Whether a single hit reaches the item and removes its last level. An item of level 2, or one
// under a cover, fails at once. Pieces are looked up only for items of the bottom layer, as other
// items are not shielded by them.
bool PropHintControl::goesWithOneHit(const ItemBase& item) const {
    if (item.ItemLevel() > 1 || isCovered(level, item.cell())) return false;
    // These pieces shield the layer under them.
    const Pieces* over = item.OrderType == OrderType_Bottom ? level.piecesAt(item.cell()) : nullptr;
    return !over || !(over->isCollectionTypePieces() || over->isObstaclePieces());
}

// One hit for every item of the kind, however few the mission still needs.
PropHintControl::Hits PropHintControl::hitsToClear(MyElement kind) const {
    // One item that needs more than a single hit spoils the whole kind. If none does, the count
    // covers the whole board: with 2 still missing and 3 items recorded, the answer is 3. A kind
    // with no items gives 0, which is a value and not a failure.
    if (anyRecorded<ItemBase>(level, kind, [this](const ItemBase& item) { return !goesWithOneHit(item); })) {
        return std::nullopt;
    }
    return level.getElementCount(kind);
}

PropHintControl::Hits PropHintControl::findPosToCompleteMissionChocolate() const {
    const Hits black = hitsToClear(Ele_Chocolate);
    const Hits white = hitsToClear(Ele_WhiteChoc);
    // The test asks whether each count exists, not whether it is above zero, so a board with only
    // one of the two kinds still gets an answer.
    return black && white ? Hits(*black + *white) : std::nullopt;
}

PropHintControl::Hits PropHintControl::findPosToCompleteMissionBearBottomIce() const {
    // A cheap way out before the walk over the bears. It looks at all ice on the board, including
    // ice that hides no bear.
    if (level.getElementCount(Ele_Ice) > HintMaxNum) return std::nullopt;
    int hits = 0;
    for (const ItemBearBottomIce* bear : level.elements<ItemBearBottomIce>(Ele_BearBottomIce)) {
        for (CoordinateInt cell : bear->getHoldPositionList()) {
            const ItemBase* ice = level.itemsAt(cell).getFixedTypeItem(Ele_Ice);
            // Cells of the bear that are already free of ice cost no hit. A bear over four cells
            // with ice left on two of them adds 2.
            if (!ice) continue;
            if (!goesWithOneHit(*ice)) return std::nullopt;
            ++hits;
        }
    }
    return hits;
}

PropHintControl::Hits PropHintControl::findPosToCompleteMissionHoneyBear() const {
    const bool anyDeep = anyRecorded<ItemBase>(level, Ele_BearInHoney, [this](const ItemBase& bear) {
        const ItemBase* honey = level.itemsAt(bear.cell()).getFixedTypeItem(Ele_Honey);
        // A bear without honey, or with honey of level 1, counts as one hit. Deeper honey on any
        // one bear rules out the hint.
        return honey && honey->ItemLevel() > 1;
    });
    return anyDeep ? std::nullopt : Hits(level.getElementCount(Ele_BearInHoney));
}

PropHintControl::Hits PropHintControl::findPosToCompleteMissionLiquorice() const {
    const auto isBare = [this](const Pieces& pieces) { return !isCovered(level, pieces.cell()); };
    return anyRecorded<Pieces>(level, Ele_Liquorice, isBare) ? Hits(1) : std::nullopt;
}

PropHintControl::Hits PropHintControl::findPosToCompleteMissionWalnut() const {
    const auto cracks = [this](const Pieces& nut) { return nut.ItemLevel() == 1 && !isCovered(level, nut.cell()); };
    return anyRecorded<Pieces>(level, Ele_Waltnut, cracks) ? Hits(1) : std::nullopt;
}

// Only for a single dish, and each of its quarters takes one hit at most.
PropHintControl::Hits PropHintControl::findPosToCompleteMissionFruit(int missing) const {
    const auto quarters = level.elements<ItemFruitDish>(Ele_FruitDish);
    // The first quarter is read just below, so an empty list has to leave here.
    if (quarters.empty()) return std::nullopt;
    const ItemFruitDish* dish = &quarters[0]->reality();
    // Quarters belong to the same dish when they share one underlying object, hence the comparison
    // of addresses.
    const auto isOfAnother = [dish](const ItemFruitDish& quarter) { return &quarter.reality() != dish; };
    if (anyRecorded<ItemFruitDish>(level, Ele_FruitDish, isOfAnother)) return std::nullopt;
    // With 3 fruits missing and 4 quarters recorded, the answer is 3.
    return std::min(missing, level.getElementCount(Ele_FruitDish));
}

PropHintControl::Hits PropHintControl::findPosToCompleteMissionNormalPieces(PiecesType piecesType) const {
    // The draw says where the search starts. That cannot change the answer, but recorded games depend on the draw.
    const int first = MatchDataPool::getEncodeColumnRow(MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_StartRow);
    const int last = MatchDataPool::getEncodeColumnRow(MatchDataPool::MZ_EndColumn, MatchDataPool::MZ_EndRow);
    // The result is dropped on purpose. The call must stay ahead of the search and keep its
    // bounds, whether or not a piece is found, or later draws of a seeded game would shift.
    MatchDataPool::RandomInt(0, last - first);

    const bool found = std::ranges::any_of(cellsOfMatchZone(), [&](CoordinateInt cell) {
        const Pieces* pieces = level.piecesAt(cell);
        // Gift pieces are left out even when their colour fits, and so is anything under a cover.
        // One match is enough, because this mission gets here only with a single piece missing.
        return pieces && pieces->PiecesType == piecesType && pieces->EffectType() != PiecesEffect_Gift &&
               !isCovered(level, cell);
    });
    return found ? Hits(1) : std::nullopt;
}

PropHintControl::Hits PropHintControl::findPosToCompleteMissionCollect() const {
    CellList ingredients = cellsOfMatchZone();
    std::erase_if(ingredients, [this](CoordinateInt cell) {
        return !level.piecesAt(cell) || !level.piecesAt(cell)->isCollectionTypePieces();
    });
    const int needed = level.getCollectMissionTotalNeedNum() - level.getCollectMissionCollectedNum();
    // Every ingredient on the board has to be solvable, not just as many as are needed, so more
    // than the limit is refused. Fewer than needed is refused too, since the rest would still have
    // to appear: 1 on the board for 2 needed gives no hint.
    if (std::ssize(ingredients) > HintMaxNum || std::ssize(ingredients) < needed) return std::nullopt;

    int total = 0;
    for (CoordinateInt cell : ingredients) {
        const Hits hits =
            level.isEndPosInMoveLine(cell.column, cell.row) ? hitsToCollectAtLineEnd(cell) : hitsToCollect(cell);
        if (!hits) return std::nullopt;
        total += *hits;
    }
    return total;
}

PropHintControl::Hits PropHintControl::hitsToCollectAtLineEnd(CoordinateInt cell) const {
    const MatchItem& items = level.itemsAt(cell);
    const ItemBase* top = items.getTopOrderItem();
    // The fence that matters is the one on the side towards which pieces leave this cell.
    const bool fenced = items.isHaveItemFence(level.getMoveDirection(cell.column, cell.row));
    if (!items.isHaveCollectionHole() || fenced || (top && top->ItemLevel() > 1)) return std::nullopt;
    return 1;
}

// The ingredient must be one fall from an exit that one hit would clear. Some are passed over and count no hit.
PropHintControl::Hits PropHintControl::hitsToCollect(CoordinateInt cell) const {
    const auto exit = level.findTargetColumnRow(cell.column, cell.row);
    if (!exit) return 0;
    const MatchItem& items = level.itemsAt(*exit);
    if (!items.isHaveCollectionHole()) return std::nullopt;

    const Pieces* pieces = level.piecesAt(*exit);
    // The ingredient already standing at the exit is in the caller's list when its cell lies in
    // the match zone, and its hit is counted there.
    if (pieces && pieces->isCollectionTypePieces()) return 0;
    const BlockBase* below = pieces;
    if (!below) below = items.getPiecesOrderItem();

    if (const ItemBase* top = items.getTopOrderItem()) {
        if (top->ItemLevel() < 1) return 0;
        // One hit takes away one thing. A top item of level 1 over an empty cell is one hit, but
        // with a piece or item beneath it the exit would still be blocked.
        return top->ItemLevel() > 1 || below ? std::nullopt : Hits(1);
    }
    // Without a top item, what stands at the exit must have a single level left. A gift does not
    // count as cleared by one hit, whatever its level.
    const bool stays = (below && below->ItemLevel() > 1) || (pieces && pieces->EffectType() == PiecesEffect_Gift);
    return stays ? std::nullopt : Hits(1);
}

}  // namespace MatchThree
