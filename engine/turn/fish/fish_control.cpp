/*
 * Picks the landing cell of a fish through a chain of searches, each tried only when the one
 * before found nothing: open missions by priority, then other fixed elements, then a random tile,
 * then a forced pick. Each call of findTargetPos first rebuilds a table of barred cells, which the
 * searches read and the search for collectables extends. A second filter, the reservation state on
 * the board, is only read here; the caller has to set it between two fish. Candidates are gathered
 * in a fixed order and walked from a random start, so a result depends on the board and on the
 * draws from its generator.
 */
#include "engine/turn/fish/fish_control.h"

#include <algorithm>
#include <array>
#include <ranges>
#include <utility>

#include "engine/board/config/match_config.h"
#include "engine/board/zone_walk.h"

namespace MatchThree {
namespace {

using Target = std::optional<CoordinateInt>;

// For a mission that Cof_FishMatchMissionPriority does not name. Lower numbers are served first.
constexpr int kDefaultPriority = 100;

// What a fish hits to serve a mission. Collectables, chocolate and jam have searches of their own.
constexpr std::array<std::pair<MissionTypeEnum, MyElement>, 20> kMissionElements{{
    {Mission_ColorA, Ele_ColorA},
    {Mission_ColorB, Ele_ColorB},
    {Mission_ColorC, Ele_ColorC},
    {Mission_ColorD, Ele_ColorD},
    {Mission_ColorE, Ele_ColorE},
    {Mission_ColorF, Ele_ColorF},
    {Mission_Ice, Ele_Ice},
    {Mission_Snow, Ele_Snow},
    {Mission_SecondLevelFly, Ele_Fly},
    {Mission_ColourStone, Ele_ColourStone},
    {Mission_BearBottomIce, Ele_BearBottomIce},
    {Mission_Marshmallow, Ele_Marshmallow_Lump},
    {Mission_PoppingCandy, Ele_PoppingCandy},
    {Mission_BearInHoney, Ele_BearInHoney},
    {Mission_HardStone, Ele_HardStone},
    {Mission_Liquorice, Ele_Liquorice},
    {Mission_Walnut, Ele_Waltnut},
    {Mission_Lamp, Ele_Lamp},
    {Mission_FruitDish, Ele_FruitDish},
    {Mission_Balloon, Ele_Balloon},
}};

// PiecesType_None for a kind that is an item.
PiecesType piecesTypeOf(MyElement kind) {
    // Relies on both enums listing the six colours without gaps and in the same order: Ele_ColorC
    // lies two after Ele_ColorA and so gives PiecesType_A + 2.
    if (kind >= Ele_ColorA && kind <= Ele_ColorF) return static_cast<PiecesType>(PiecesType_A + (kind - Ele_ColorA));
    switch (kind) {
        case Ele_Liquorice: return PiecesType_Liquorice;
        case Ele_Waltnut: return PiecesType_Walnut;
        case Ele_Balloon: return PiecesType_Balloon;
        default: return PiecesType_None;
    }
}

int priorityOf(MissionTypeEnum mission) {
    // Looks up with find, as operator[] would add an entry for a mission that has none. A
    // configured priority above 100 puts a mission behind the unnamed ones.
    const auto found = MatchConfig::Cof_FishMatchMissionPriority.find(mission);
    return found == MatchConfig::Cof_FishMatchMissionPriority.end() ? kDefaultPriority : found->second;
}

// The candidates in their order but starting at a random one. One draw, and none for an empty list.
template <class Candidate>
std::vector<Candidate> fromRandomStart(std::vector<Candidate>&& candidates) {
    // Rotating keeps each candidate exactly once: A, B, C, D with start 2 becomes C, D, A, B.
    const auto start = static_cast<ptrdiff_t>(MatchDataPool::randomIndex(candidates.size()));
    std::rotate(candidates.begin(), candidates.begin() + start, candidates.end());
    // Handed back by value because callers loop over the result for a temporary list; a reference
    // to that list would dangle inside the loop.
    return std::move(candidates);
}

// The same, read in place from a list that outlives the walk and does not change during it.
template <class Candidate>
auto fromRandomStart(const std::vector<Candidate>& candidates) {
    const size_t count = candidates.size();
    const size_t start = MatchDataPool::randomIndex(count);
    // The view refers to the caller's list and copies only the count and the start, so nothing is
    // allocated.
    return std::views::iota(size_t{0}, count) | std::views::transform([&candidates, count, start](size_t i) {
               // Wraps round the end of the list: with count 5 and start 3, i = 0 and 1 give 3 and
               // 4, and i = 2, 3 and 4 give 0, 1 and 2.
               return candidates[i < count - start ? start + i : start + i - count];
           });
}

size_t codeOf(CoordinateInt cell) {
    return MatchDataPool::getEncodeColumnRow(cell.column, cell.row);
}

}  // namespace

// Takes effect with the next search, which copies this list into its table. Cells named twice do
// no harm, as they only set the same flag again.
void FishControl::increasePosNeverBeFishTarget(std::span<const CoordinateInt> posList) {
    neverBeTargetPosList.insert(neverBeTargetPosList.end(), posList.begin(), posList.end());
}

CoordinateInt FishControl::findTargetPos(FishFlyInfo& fishFlyInfo, std::span<const CoordinateInt> excludePosList) {
    // Must come first: it sizes and clears the table that isExcluded indexes, and a flag left from
    // the previous fish would bar cells wrongly.
    prepareForFind(fishFlyInfo, excludePosList);
    Target target = findTargetPosWithMission(fishFlyInfo);
    if (!target) target = findTargetPosWithOtherFixedEle();
    if (!target) target = randomTargetPosWhole();
    if (!target) target = forceRandomNotEmptyTargetPos();

    // The flight gets kNoCell as well when all four searches fail, so whoever reads the target has
    // to test for it before using it as a cell.
    const CoordinateInt cell = target.value_or(kNoCell);
    fishFlyInfo.targetColumn = cell.column;
    fishFlyInfo.targetRow = cell.row;
    return cell;
}

void FishControl::prepareForFind(const FishFlyInfo& fishFlyInfo, std::span<const CoordinateInt> excludePosList) {
    // Sets the flag and tests its old value in one step, so the devices are collected by the first
    // search only. Otherwise every fish would append the same cells to the permanent list again.
    if (!std::exchange(setNeverBeTarget, true)) {
        for (MyElement device : {Ele_ChocMachine, Ele_MagicBox, Ele_RocketShell}) {
            for (const BlockBase* block : level.elements(device)) neverBeTargetPosList.push_back(block->cell());
        }
    }

    // Covers the whole board and not just the match zone, because exclude accepts any valid board
    // cell.
    currentNotBeTargetPosList.assign(static_cast<size_t>(MatchDataPool::TotalNumColumns) * MatchDataPool::TotalNumRows,
                                     false);
    for (CoordinateInt cell : neverBeTargetPosList) exclude(cell);
    for (CoordinateInt cell : excludePosList) exclude(cell);
    // A fish should not land where it took off.
    exclude({fishFlyInfo.startColumn, fishFlyInfo.startRow});
    // These would refuse the hit.
    for (const BlockBase* mushroom : level.elements(Ele_Mushroom)) {
        // The mission search rejects such a mushroom by itself in isWorthHitting, but the random
        // search looks at cells and not at items, so the cell has to be barred too.
        if (mushroom->ItemLevel() == 1) exclude(mushroom->cell());
    }
    for (const BlockBase* quarter : level.elements(Ele_JellyCake)) {
        if (quarter->ItemLevel() <= 0) exclude(quarter->cell());
    }
}

// The callers' lists may hold cells off the board; without the check their codes could index
// outside the table.
void FishControl::exclude(CoordinateInt cell) {
    if (MatchDataPool::isValidColumnRow(cell)) currentNotBeTargetPosList[codeOf(cell)] = true;
}

// Does no range check, so the cell must lie on the board and prepareForFind must have run.
bool FishControl::isExcluded(CoordinateInt cell) const {
    return currentNotBeTargetPosList[codeOf(cell)];
}

// Unlike the barred cells, which are rebuilt for each search, this state lives on the board and so
// also covers the targets of fish still in flight.
bool FishControl::isReserved(CoordinateInt cell) const {
    return level.getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch);
}

// The chances are not even when some cells are unusable. With A, B, C, D and only A and D usable,
// starts at B, C and D all end at D, so D wins three times out of four.
Target FishControl::firstUsableFromRandomStart(const std::vector<CoordinateInt>& cells) const {
    for (CoordinateInt cell : fromRandomStart(cells)) {
        if (isUsable(cell)) return cell;
    }
    return std::nullopt;
}

Target FishControl::findTargetPosWithMission(const FishFlyInfo& fishFlyInfo) {
    std::vector<MissionTypeEnum> missions;
    for (const auto& [mission, count] : level.missionTargetList) {
        // Jam counts only for a fish that carries it, so attachJam has to be set before the search
        // begins.
        if (level.isMissionOpen(mission) && (mission != Mission_Jam || fishFlyInfo.attachJam))
            missions.push_back(mission);
    }
    // The shuffle decides between missions of equal priority.
    missions = MatchDataPool::GetRandomList(std::move(missions));
    // The sort must be stable to keep the shuffled order among equals. With priorities 100, 5 and
    // 100, the 5 moves to the front and the other two stay as the shuffle left them.
    std::ranges::stable_sort(missions, {}, priorityOf);

    // A mission without a usable cell does not end the search; the next one in line is tried.
    for (MissionTypeEnum mission : missions) {
        if (const Target target = findTargetPosWithMission(mission)) return target;
    }
    return std::nullopt;
}

// Returns nothing for a mission that has neither a search of its own nor an entry in the table.
// Chocolate without a usable target also runs on into the table, finds no entry there and ends the
// same way.
Target FishControl::findTargetPosWithMission(MissionTypeEnum mission) {
    if (mission == Mission_CollectA || mission == Mission_CollectB) return findTargetPosWithMissionCollect();
    if (mission == Mission_Jam) return findTargetPosWithNoneJam();
    if (mission == Mission_Chocolate) {
        for (MyElement kind : fromRandomStart(std::vector{Ele_Chocolate, Ele_WhiteChoc})) {
            if (const Target target = findTargetPosWithElement(kind)) return target;
        }
    }
    for (const auto& [served, kind] : kMissionElements) {
        if (served == mission) return findTargetPosWithElement(kind);
    }
    return std::nullopt;
}

// Colours, liquorice, walnuts and balloons are searched as pieces on the board, all other kinds as
// items.
Target FishControl::findTargetPosWithElement(MyElement kind) {
    if (const PiecesType type = piecesTypeOf(kind); type != PiecesType_None) {
        // The eggs are tried only for colour B and only when no piece of it is usable. Ele_Egg is
        // an item kind, so the nested call takes the item branch and goes no deeper.
        const Target target = findTargetPosWithPiecesType(type);
        // Eggs hatch pieces of colour B.
        return target || kind != Ele_ColorB ? target : findTargetPosWithElement(Ele_Egg);
    }
    // Items that are not worth a hit still count in the draw.
    for (ItemBase* item : fromRandomStart(itemsInMatchZone(kind))) {
        if (isWorthHitting(*item) && isUsable(item->cell())) return item->cell();
    }
    return std::nullopt;
}

// For bears under ice, the ice that lies on them.
std::vector<ItemBase*> FishControl::itemsInMatchZone(MyElement kind) const {
    std::vector<ItemBase*> items;
    // Drops a missing item, since a cell under a bear's hold may have lost its ice, and items
    // outside the zone, which a fish must not aim at.
    const auto add = [&](ItemBase* item) {
        if (item && level.isMatchZoneColumnRow(item->cell())) items.push_back(item);
    };
    for (BlockBase* block : level.elements(kind)) {
        // The cast below is valid only for blocks that are items.
        if (block->BlockType != Block_Item) continue;
        auto* item = static_cast<ItemBase*>(block);
        if (const auto* bear = item->as<ItemBearBottomIce>()) {
            // Each held cell that still has ice is a candidate of its own: a bear that holds four
            // cells, one of them already free of ice, adds three. The bear itself is not added.
            for (CoordinateInt cell : bear->getHoldPositionList()) add(level.itemsAt(cell).getFixedTypeItem(Ele_Ice));
        } else {
            add(item);
        }
    }
    return items;
}

bool FishControl::isWorthHitting(ItemBase& item) const {
    // Here the honey on the bear's cell decides, and a bear without honey is no target. The bear's
    // own answer is not asked.
    if (item.ItemType == ItemType_BearInHoney) {
        const ItemBase* honey = level.itemsAt(item.cell()).getFixedTypeItem(Ele_Honey);
        return honey && honey->itemNeedEffectMatch();
    }
    // An egg with frozen rounds left is passed over, so a fish for colour B moves on to another
    // egg.
    if (const auto* egg = item.as<ItemEgg>(); egg && egg->FreezeRound > 0) return false;
    // Matches the bar in prepareForFind: a mushroom has to be at level 2 or higher to be worth a
    // fish.
    if (item.ItemType == ItemType_Mushroom && item.ItemLevel() < 2) return false;
    return item.itemNeedEffectMatch();
}

Target FishControl::findTargetPosWithPiecesType(PiecesType type) const {
    return firstUsableFromRandomStart(findFixedTypePiecesForFish(type));
}

std::vector<CoordinateInt> FishControl::findFixedTypePiecesForFish(PiecesType type) const {
    CellList cells;
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level._chessBoard[cell];
        // Leaves out pieces already being matched, gifts, and pieces locked against effects.
        if (pieces && pieces->PiecesType == type && pieces->isMatchStateNone() &&
            pieces->EffectType() != PiecesEffect_Gift && !pieces->isBeEffectMatchLocked()) {
            cells.push_back(cell);
        }
    }
    return cells;
}

// Frees a covered collectable, or else clears the way that one has to fall.
Target FishControl::findTargetPosWithMissionCollect() {
    CellList collectables;
    CellList covered;
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level._chessBoard[cell];
        if (!pieces || !pieces->isCollectionTypePieces() || !pieces->isMatchStateNone()) continue;
        // Covered collectables join both lists, so if none of their cells is usable, the way below
        // them can still be cleared.
        collectables.push_back(cell);
        if (level._items[cell].isHaveTopOrderItem()) {
            covered.push_back(cell);
        } else {
            // The bar outlasts this mission: the later missions and the random search of the same
            // fish will not pick an uncovered collectable either. Only the forced pick ignores it.
            exclude(cell);
        }
    }

    if (const Target target = firstUsableFromRandomStart(covered)) return target;
    for (CoordinateInt cell : fromRandomStart(collectables)) {
        if (const Target target = findTargetPosDownstreamOf(cell)) return target;
    }
    return std::nullopt;
}

// Follows gravity cell by cell, starting one step after the collectable itself, and stops at the
// edge of the zone or at a cell already passed.
Target FishControl::findTargetPosDownstreamOf(CoordinateInt collectable) const {
    CellList obstacles;
    CellList others;
    // Gravity may run in a circle, which has no end to stop at.
    CellList passed;
    for (Target cell = level.findTargetColumnRow(collectable.column, collectable.row);
         cell && level.isMatchZoneColumnRow(*cell) && !contains(passed, *cell);
         cell = level.findTargetColumnRow(cell->column, cell->row)) {
        passed.push_back(*cell);
        const MatchItem& stack = level.itemsAt(*cell);
        const Pieces* pieces = level.piecesAt(*cell);
        // Sorts the way into preferred obstacles and other cells with something to hit. A cell
        // with neither a piece nor a matching item goes into no list.
        if (stack.isHaveFishFirstMatchTarget() || (pieces && pieces->isFishFirstMatchTarget())) {
            obstacles.push_back(*cell);
        } else if (pieces || stack.isHaveNeedEffectMatchItem()) {
            others.push_back(*cell);
        }
    }

    // The second list is drawn from only when no obstacle is usable, so an ordinary piece never
    // wins over a usable obstacle.
    const Target obstacle = firstUsableFromRandomStart(obstacles);
    return obstacle ? obstacle : firstUsableFromRandomStart(others);
}

// A cell without jam, preferably one that can take it.
Target FishControl::findTargetPosWithNoneJam() const {
    CellList open;
    CellList blocked;
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const MatchItem& stack = level._items[cell];
        // Usability is tested while gathering, so a zone whose open cells are all reserved or
        // barred falls back to the blocked ones.
        if (!level.tileAt(cell) || stack.isHaveFixedItem(Ele_Jam) || !isUsable(cell)) continue;
        const Pieces* pieces = level._chessBoard[cell];
        (stack.isHaveBreakJamSpread() || (pieces && pieces->isBreakJamSpread()) ? blocked : open).push_back(cell);
    }
    // All cells in the list are usable by now, so the first one drawn is taken.
    return firstUsableFromRandomStart(open.empty() ? blocked : open);
}

Target FishControl::findTargetPosWithOtherFixedEle() {
    // Works on a copy, because the next line removes entries and the level's own list must stay
    // whole.
    std::vector<MyElement> kinds = level.findTargetFixedOtherElementList;
    // Kinds that are not on record are dropped before the draw, so they do not shift the odds
    // between the others.
    std::erase_if(kinds, [&](MyElement kind) { return !level.checkElementExistInRecord(kind); });
    for (MyElement kind : fromRandomStart(kinds)) {
        if (const Target target = findTargetPosWithElement(kind)) return target;
    }
    return std::nullopt;
}

// When every cell is reserved, two fish share one.
Target FishControl::randomTargetPosWhole() const {
    // Borrows a list that is kept between calls, which saves allocating room for a whole zone for
    // each fish.
    auto cells = spareCells_.lend();
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        // Reserved cells stay in on purpose, as they are the last resort below.
        if (level.tileAt(cell) && !isExcluded(cell)) cells->push_back(cell);
    }

    Target lastTried;
    // Stops at the first cell that is not reserved. If all of A, B, C are reserved and the walk
    // starts at B, it visits B, C, A and returns A. The result is empty only when each tile is
    // barred.
    for (CoordinateInt cell : fromRandomStart(*cells)) {
        lastTried = cell;
        if (!isReserved(cell)) break;
    }
    return lastTried;
}

// Ignores every exclusion. It goes by cell codes, so on a large board it may also pick above or below the zone.
Target FishControl::forceRandomNotEmptyTargetPos() const {
    const int first = MatchDataPool::getEncodeColumnRow(MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_StartRow);
    const int last = MatchDataPool::getEncodeColumnRow(MatchDataPool::MZ_EndColumn, MatchDataPool::MZ_EndRow);
    CellList cells;
    for (int code = first; code <= last; ++code) cells.push_back(MatchDataPool::getDecodeColumnRow(code));

    // Reservations are ignored here as well; a cell needs only a tile and no item at the height of
    // the pieces.
    for (CoordinateInt cell : fromRandomStart(cells)) {
        if (level.tileAt(cell) && !level.itemsAt(cell).isHavePiecesOrderItem()) return cell;
    }
    return std::nullopt;
}

}  // namespace MatchThree
