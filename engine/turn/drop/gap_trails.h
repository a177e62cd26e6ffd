// Keeps pieces from flowing in a circle for ever.
#pragma once

#include <utility>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

// A piece that moves into an empty cell leaves one behind, so a gap travels upstream until a spawner closes it. Slides
// and portals can lead it back to where it has been. Whether they do depends on the obstacles of the moment, so it
// cannot be told when a level loads; instead, a gap that keeps coming round stays open until the board changes.
class GapTrails {
public:
    explicit GapTrails(const MatchDataPool& level) : level_(level) {}

    // Once the board has its size.
    void reset() { trails_ = {level_._chessBoard.columns(), level_._chessBoard.rows()}; }

    void pieceMoved(CoordinateInt from, CoordinateInt to);
    void pieceCreated(CoordinateInt cell) { trails_[cell].clear(); }

    // Asked just before a slide or a portal fills the cell. False when this same gap has come by too often.
    bool tryFill(CoordinateInt cell);

private:
    const MatchDataPool& level_;
    // For each empty cell, the cells where tryFill has let its gap pass.
    Grid<CellList> trails_;
    // The numbers of pieces and of blocked cells for which the trails hold.
    std::pair<size_t, size_t> census_;
};

}  // namespace MatchThree
