// The boards of the heaviest cascades that one swap sets off, and the swap on each.
#pragma once

#include "tests/engine/fixtures/level.h"

namespace testing_support {

struct Cascade {
    Level (*board)();
    Cell from;
    Cell to;
};

// In order: a colour bomb swapped with a horizontal clearer, two colour bombs, and the first with a mission that
// the swap meets.
extern const Cascade kCascades[3];

}  // namespace testing_support
