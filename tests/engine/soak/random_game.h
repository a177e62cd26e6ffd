// Plays a level with random skills, boosters and hints among the automatic moves.
#pragma once

#include <string>

#include "tests/engine/soak/dice.h"
#include "tools/sim/digest.h"

namespace testing_support {

struct RandomGameLimits {
    int turns = 1000;
    bool checkInvariants = true;
    Mix mix = Mix::Full;
    // Each frame starts with a change to the whole board, so that no sweep keeps an answer from the frame before.
    bool forgetKeptAnswers = false;
    // When given, takes in every message and the board after every frame.
    sim::Digest* digest = nullptr;
};

// The first fault: a turn that does not end, a refused move or a broken invariant. Empty when there is none.
// Throws LevelError for a level that the loader refuses.
std::string PlayRandomGame(const std::string& levelText, Dice& dice, RandomGameLimits limits = {});

}  // namespace testing_support
