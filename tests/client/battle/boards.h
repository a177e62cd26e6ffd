// Boards that several tests of the battle play on.
#pragma once

#include "tests/engine/fixtures/level.h"

namespace testing_support {

// Swapping (2, 1) down lines up three A. No other cell of the bottom row matches with its neighbour.
inline Level SmallBoard() {
    return {"DEDCE",  //
            "CDECB",  //
            "BCAED",  //
            "AABDC"};
}

}  // namespace testing_support
