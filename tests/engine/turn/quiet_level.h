// A level whose moves have known results.
#pragma once

#include "tests/engine/fixtures/battle.h"

namespace testing_support {

// Nothing refills, and a match in the top row lets nothing fall.
inline Level QuietLevel() {
    return Level{"AABDC",  //
                 "BCACB",  //
                 "DECDE",  //
                 "CDDEC"}
        .NoSpawners();
}

// Clears the three A of the top row for 30 points.
inline bool MatchTopRow(Battle& battle) {
    return battle.Swap({2, 2}, {2, 3});
}

}  // namespace testing_support
