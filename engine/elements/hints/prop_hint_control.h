// Works out whether a few single-cell boosters would finish the level.
#pragma once

#include <optional>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

class PropHintControl {
public:
    static constexpr int HintMaxNum = 4;

    explicit PropHintControl(MatchDataPool& pool) : level(pool) {}

    // The number of hits that would complete every unfinished mission, or 0 when there is no such hint. The search
    // for a plain piece draws from the board generator, so asking changes how a seeded game goes on.
    int findPosToCompleteMission();

private:
    // The number of cells to hit, or nothing when single hits cannot complete the mission.
    using Hits = std::optional<int>;

    Hits findHits(MissionTypeEnum mission, int missing) const;
    Hits findPosToCompleteMissionNormalPieces(PiecesType piecesType) const;
    Hits findPosToCompleteMissionCollect() const;
    Hits findPosToCompleteMissionChocolate() const;
    Hits findPosToCompleteMissionBearBottomIce() const;
    Hits findPosToCompleteMissionHoneyBear() const;
    Hits findPosToCompleteMissionLiquorice() const;
    Hits findPosToCompleteMissionWalnut() const;
    Hits findPosToCompleteMissionFruit(int missing) const;
    Hits hitsToClear(MyElement kind) const;
    Hits hitsToCollect(CoordinateInt cell) const;
    Hits hitsToCollectAtLineEnd(CoordinateInt cell) const;
    bool goesWithOneHit(const ItemBase& item) const;

    MatchDataPool& level;
};

}  // namespace MatchThree
