#include "engine/turn/drop/gap_trails.h"

#include <algorithm>

namespace MatchThree {

namespace {

// More than one: where the way forks at random, a gap often finds a spawner on a later lap.
constexpr int kMostLaps = 2;
// Circling pieces make matches, and each match earns every gap new laps. This ends that too, until the next move.
constexpr int kMostLapsInMove = 20;

// Flies and ice boxes are left out: they travel with the flow.
bool blocksFlow(const MatchItem& items) {
    return items.isHavePiecesOrderItem() || items.isHaveForbidPiecesDrop();
}

}  // namespace

void GapTrails::reset() {
    trails_ = {level_._chessBoard.columns(), level_._chessBoard.rows()};
    lapsInMove_ = Grid<int>(trails_.columns(), trails_.rows());
}

void GapTrails::pieceMoved(CoordinateInt from, CoordinateInt to) {
    std::swap(trails_[from], trails_[to]);
    trails_[to].clear();
}

bool GapTrails::tryFill(CoordinateInt cell) {
    const std::pair<size_t, size_t> census(level_.piecesNumberCache.size(),
                                           std::count_if(level_._items.begin(), level_._items.end(), blocksFlow));
    if (std::exchange(census_, census) != census) ++changes_;
    std::vector<Pass>& trail = trails_[cell];
    const Pass pass(cell, changes_);
    if (lapsInMove_[cell] >= kMostLapsInMove || std::ranges::count(trail, pass) >= kMostLaps) return false;
    if (std::ranges::count(trail, cell, &Pass::first) > 0) ++lapsInMove_[cell];
    trail.push_back(pass);
    return true;
}

}  // namespace MatchThree
