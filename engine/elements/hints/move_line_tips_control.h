// Shows which way pieces fall on a board whose gravity is not simply down: a beat runs along every gravity line, one
// cell at a time.
#pragma once

#include <optional>
#include <vector>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

class MoveLineTipsControl {
public:
    explicit MoveLineTipsControl(MatchDataPool& pool) : level(pool) {}

    // Whether any tile points another way than down. Decided once.
    bool getNeedMoveLineTips();
    // False when the board needs no tips or a run is under way.
    bool startMoveLineTips();
    void update(float dTime);

private:
    void handleTipsOneRound();
    void beatAt(CoordinateInt cell, size_t lineLength);
    size_t getMaxCountInLine(const std::vector<int>& lineIndexList) const;

    MatchDataPool& level;
    std::optional<bool> needTips;
    bool running_ = false;
    size_t maxTileCountInMoveLine = 0;
    size_t moveLineTipsTimes = 0;  // Beats of this run so far.
    float moveLineTipsGapTimeSum = 0.0f;
    Grid<bool> recordTipsHandleWithTile;  // The cell has had its beat in this run.
};

}  // namespace MatchThree
