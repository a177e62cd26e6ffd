// Plays a level with random skills, boosters and hints among the automatic moves.
#pragma once

#include <string>

#include "tests/engine/soak/dice.h"

namespace testing_support {

struct RandomGameLimits {
    int turns = 1000;
    bool checkInvariants = true;
    Mix mix = Mix::Full;
};

// The first fault: a turn that does not end, a refused move or a broken invariant. Empty when there is none.
// Throws LevelError for a level that the loader refuses.
std::string PlayRandomGame(const std::string& levelText, Dice& dice, RandomGameLimits limits = {});

}  // namespace testing_support
