// Finds room under the ice of the current match zone for bears of given sizes.
#pragma once

#include <vector>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

// Creates the bears that the rules ask for, largest first. When they cannot all fit, creates as many as the best
// attempt found room for.
void randomCreateBearWithConfig(MatchDataPool& level, std::vector<RandomAddBearConfig> rules);

}  // namespace MatchThree
