/*
 * Keeps the running targets for the focus zones of a large board and moves the focus when they are
 * met. initData starts the targets at zero, and setCurrentMissionTarget fills them for the first
 * zone and again after each move. update only notices that a zone is complete, raising a flag and
 * the swap lock; checkMoveChessboardFocus later does the move and releases both. Counting depends
 * on the match zone, so the focus must change before the targets are worked out.
 */
#include "engine/elements/progress/over_size_chessboard_control.h"

#include <algorithm>

#include "engine/board/board_queries.h"
#include "engine/board/messages.h"

namespace MatchThree {

namespace {

// What one recorded object adds to the target of its zone.
using Worth = int (*)(const ItemBase&);

int one(const ItemBase&) {
    return 1;
}

// Splits one kind of element between missions by level: a fly at level 3 adds to neither of the
// two fly missions.
template <int Level>
int oneAtLevel(const ItemBase& item) {
    return item.ItemLevel() == Level ? 1 : 0;
}

int itsLevel(const ItemBase& item) {
    return item.ItemLevel();
}

// Quarters for which isReality() is false are recorded under the same kind but add nothing.
int levelOfDish(const ItemBase& quarter) {
    return quarter.as<ItemFruitDish>()->isReality() ? quarter.ItemLevel() : 0;
}

struct CountedMission {
    MissionTypeEnum mission;
    MyElement kind;
    Worth worth = one;
};

// A mission may have several rows, whose counts add up: dark and white chocolate both feed
// Mission_Chocolate.
constexpr CountedMission kCountedMissions[] = {
    {Mission_Ice, Ele_Ice},
    {Mission_Snow, Ele_Snow},
    {Mission_Chocolate, Ele_Chocolate},
    {Mission_Chocolate, Ele_WhiteChoc},
    {Mission_SecondLevelFly, Ele_Fly, oneAtLevel<2>},
    {Mission_FirstLevelFly, Ele_Fly, oneAtLevel<1>},
    {Mission_ColourStone, Ele_ColourStone},
    {Mission_BearBottomIce, Ele_BearBottomIce},
    {Mission_Marshmallow, Ele_Marshmallow_Lump},
    {Mission_PoppingCandy, Ele_PoppingCandy, itsLevel},
    {Mission_BearInHoney, Ele_BearInHoney},
    {Mission_HardStone, Ele_HardStone},
    {Mission_Lamp, Ele_Lamp},
    {Mission_FruitDish, Ele_FruitDish, levelOfDish},
};

// Looks at the current match zone only. A mission without a row yields 0, which leaves its running
// target as it was.
int64_t getElementCountInChessboard(const MatchDataPool& level, MissionTypeEnum mission) {
    int64_t count = 0;
    for (const CountedMission& counted : kCountedMissions) {
        if (counted.mission != mission) continue;
        for (const ItemBase* item : level.elements<ItemBase>(counted.kind)) {
            if (level.isMatchZoneColumnRow(item->cell())) count += counted.worth(*item);
        }
    }
    return count;
}

}  // namespace

void OverSizeChessboardControl::initData() {
    focusIndex = 0;
    level.changeFocusPoint(focusIndex);
    currentTargetList.clear();
    // Fixes which missions are tracked. Later code changes the values but adds no keys.
    for (const auto& [mission, target] : level.missionTargetList) currentTargetList[mission] = 0;
}

void OverSizeChessboardControl::update(float /*dTime*/) {
    // The last zone never waits: no change of focus would release the swap lock.
    const bool isLastZone = focusIndex + 1 >= std::ssize(level.focusPointWithOverSizeChessboard);
    // The waiting flag also keeps the lock balanced: it is raised once per zone, however many
    // frames pass before the single release in checkMoveChessboardFocus.
    if (isWaitIntoNextZone || isLastZone || !isCurrentMissionComplete()) return;
    isWaitIntoNextZone = true;
    level.increaseGlobalSwapLock();
}

bool OverSizeChessboardControl::checkMoveChessboardFocus() {
    if (!isWaitIntoNextZone) return false;
    level.changeFocusPoint(++focusIndex);
    const CoordinateInt focus = level.focusPointWithOverSizeChessboard.at(focusIndex);
    post(MsgChessboardFocusChange(focus.column, focus.row));
    level.decreaseGlobalSwapLock();
    setCurrentMissionTarget();
    isWaitIntoNextZone = false;
    return true;
}

// For missions counted by element the addition carries over into later zones. For piece and jam
// missions the next focus change overwrites it.
void OverSizeChessboardControl::addMissionTargetNum(MissionTypeEnum mission, int count) {
    if (int64_t* target = currentTargetList.find(mission)) *target += count;
}

// Must run once per zone, because element counts are added to the old target. With 5 ice in the
// first zone and 3 in the second, the target goes from 0 to 5 to 8.
void OverSizeChessboardControl::setCurrentMissionTarget() {
    for (auto& [mission, target] : currentTargetList) {
        if (isPiecesMission(mission)) {
            // Pieces belong to no zone, so the first zone already demands them all.
            target = level.getFixedMissionTarget(mission);
        } else if (mission == Mission_Jam) {
            // Assigned, not added, because the count already includes jam outside the zone. 60
            // tiles inside and 12 jam cells outside give a target of 72.
            target = getCurrentMissionJamCount();
        } else {
            target += getElementCountInChessboard(level, mission);
        }
    }
}

// Every tile of the zone, on top of the jam that already lies elsewhere.
int64_t OverSizeChessboardControl::getCurrentMissionJamCount() const {
    const auto hasTile = [this](CoordinateInt cell) { return level.tileAt(cell) != nullptr; };
    const auto isOutside = [this](const BlockBase* jam) { return !level.isMatchZoneColumnRow(jam->cell()); };
    return std::ranges::count_if(cellsOfMatchZone(), hasTile) +
           std::ranges::count_if(level.recordElementMap[Ele_Jam], isOutside);
}

bool OverSizeChessboardControl::isCurrentMissionComplete() const {
    for (const auto& [mission, target] : currentTargetList) {
        if (level.missionProgressList.valueOr(mission) < target) return false;
    }
    return isCurrentMissionDropCollectComplete();
}

// Ingredients must have reached the part of the zone that the next one shares.
bool OverSizeChessboardControl::isCurrentMissionDropCollectComplete() const {
    // Reading zone focusIndex + 1 relies on update having ruled out the last zone. An ingredient
    // holds the focus back only while it is at rest, inside this zone and outside the next.
    const auto staysBehind = [this](const Pieces& pieces) {
        return pieces.isMatchStateNone() && level.isMatchZoneColumnRow(pieces.cell()) &&
               !level.isInFixedFocusZoneColumnRow(pieces.Column, pieces.Row, focusIndex + 1);
    };
    const auto holdsBack = [&](MissionTypeEnum mission, MyElement kind) {
        return level.missionProgressList.contains(mission) && anyRecorded<Pieces>(level, kind, staysBehind);
    };
    return !holdsBack(Mission_CollectA, Ele_CollectA) && !holdsBack(Mission_CollectB, Ele_CollectB);
}

}  // namespace MatchThree
