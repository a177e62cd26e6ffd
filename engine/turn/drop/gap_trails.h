// Keeps pieces from flowing in a circle for ever.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

// A piece that moves into an empty cell leaves one behind, so a gap travels upstream until a spawner closes it. Slides
// and portals can lead it back to where it has been. Whether they do depends on the obstacles of the moment, so it
// cannot be told when a level loads; instead, a gap that keeps coming round stays open until the board changes.
class GapTrails {
public:
    explicit GapTrails(const MatchDataPool& level) : level_(level) {}

    // Once the board has its size.
    void reset();
    void moveMade() { std::fill(lapsInMove_.begin(), lapsInMove_.end(), 0); }

    void pieceMoved(CoordinateInt from, CoordinateInt to);
    void pieceCreated(CoordinateInt cell) { trails_[cell].clear(); }

    // Asked just before a slide or a portal fills the cell. False when this same gap has come by too often.
    bool tryFill(CoordinateInt cell);

private:
    // A cell, and the value of `changes_` at the time.
    using Pass = std::pair<CoordinateInt, int>;

    const MatchDataPool& level_;
    // For each empty cell, where tryFill has let its gap pass.
    Grid<std::vector<Pass>> trails_;
    // For each cell, how often a gap has come round to it again since the last move.
    Grid<int> lapsInMove_;
    // How often the census, the numbers of pieces and of blocked cells, has changed.
    int changes_ = 0;
    std::pair<size_t, size_t> census_;
};

}  // namespace MatchThree
