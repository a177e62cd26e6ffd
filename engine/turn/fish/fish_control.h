// Chooses where a fish lands: where it helps a mission most, else on an obstacle, else anywhere.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"
#include "engine/board/records.h"
#include "engine/board/support/spare_vector.h"

namespace MatchThree {

class ItemBase;
class MatchDataPool;

class FishControl {
public:
    explicit FishControl(MatchDataPool& pool) : level(pool) {}

    // Bars the cells for the rest of the level. Cells off the board are ignored.
    void increasePosNeverBeFishTarget(std::span<const CoordinateInt> posList);

    // Writes the target into the flight and returns it; (-1, -1) when no cell qualifies. Draws from the board
    // generator.
    CoordinateInt findTargetPos(FishFlyInfo& fishFlyInfo, std::span<const CoordinateInt> excludePosList);

private:
    using Target = std::optional<CoordinateInt>;

    void prepareForFind(const FishFlyInfo& fishFlyInfo, std::span<const CoordinateInt> excludePosList);
    void exclude(CoordinateInt cell);
    bool isExcluded(CoordinateInt cell) const;
    bool isReserved(CoordinateInt cell) const;
    bool isUsable(CoordinateInt cell) const { return !isReserved(cell) && !isExcluded(cell); }
    Target firstUsableFromRandomStart(const std::vector<CoordinateInt>& cells) const;

    Target findTargetPosWithMission(const FishFlyInfo& fishFlyInfo);
    Target findTargetPosWithMission(MissionTypeEnum mission);
    Target findTargetPosWithElement(MyElement kind);
    std::vector<ItemBase*> itemsInMatchZone(MyElement kind) const;
    bool isWorthHitting(ItemBase& item) const;
    Target findTargetPosWithPiecesType(PiecesType type) const;
    std::vector<CoordinateInt> findFixedTypePiecesForFish(PiecesType type) const;
    Target findTargetPosWithMissionCollect();
    Target findTargetPosDownstreamOf(CoordinateInt collectable) const;
    Target findTargetPosWithNoneJam() const;
    Target findTargetPosWithOtherFixedEle();
    Target randomTargetPosWhole() const;
    Target forceRandomNotEmptyTargetPos() const;

    MatchDataPool& level;
    std::vector<CoordinateInt> neverBeTargetPosList;
    // By cell code: barred in the current search.
    std::vector<bool> currentNotBeTargetPosList;
    // The devices that stood on the board at the first search have been barred.
    bool setNeverBeTarget = false;
    // The room of the list of every cell that a fish could aim at.
    mutable SpareVector<CoordinateInt> spareCells_;
};

}  // namespace MatchThree
