#include "engine/turn/drop/gap_trails.h"

#include <algorithm>

namespace MatchThree {

namespace {

// More than one: where the way forks at random, a gap often finds a spawner on a later lap.
constexpr int kMostLaps = 2;

// Flies and ice boxes are left out: they travel with the flow.
bool blocksFlow(const MatchItem& items) {
    return items.isHavePiecesOrderItem() || items.isHaveForbidPiecesDrop();
}

}  // namespace

void GapTrails::pieceMoved(CoordinateInt from, CoordinateInt to) {
    std::swap(trails_[from], trails_[to]);
    trails_[to].clear();
}

bool GapTrails::tryFill(CoordinateInt cell) {
    const std::pair<size_t, size_t> census(level_.piecesNumberCache.size(),
                                           std::count_if(level_._items.begin(), level_._items.end(), blocksFlow));
    if (std::exchange(census_, census) != census) {
        for (CellList& trail : trails_) trail.clear();
    }
    if (std::ranges::count(trails_[cell], cell) >= kMostLaps) return false;
    trails_[cell].push_back(cell);
    return true;
}

}  // namespace MatchThree
