// Finds room for the bears that a level hides at random.
#pragma once

#include <vector>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

// Calls `place` with the entries of one kind that the level lists for a focus zone, for every zone that has any and
// with that zone in focus. The first zone is in focus again afterwards.
template <typename Place>
void placeInEachZone(MatchDataPool& level, MyElement kind, Place place) {
    int32_t zone = 0;
    for (std::vector<MultiCBRandomEle> entries : level.multiCBRandomElementConfigList) {
        std::erase_if(entries, [kind](const MultiCBRandomEle& entry) { return entry.type != kind; });
        if (!entries.empty()) {
            level.changeFocusPoint(zone);
            place(entries);
        }
        ++zone;
    }
    level.changeFocusPoint(0);
}

// Creates the bears that the rules ask for under the ice of the match zone, largest first. When they cannot all fit,
// creates as many as the best attempt found room for.
void randomCreateBearWithConfig(MatchDataPool& level, std::vector<RandomAddBearConfig> rules);

}  // namespace MatchThree
