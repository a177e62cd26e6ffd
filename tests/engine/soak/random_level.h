// Generated levels that mix every kind of element with holes, portals, gravity directions and focus zones.
#pragma once

#include <string>

#include "tests/engine/soak/dice.h"

namespace testing_support {

// A level text. The loader refuses a few: those whose gravity runs in a circle, or that leave no room for a move.
std::string RandomLevel(Dice& dice, Mix mix = Mix::Full);

// Sets every rule switch of MatchConfig.
void RandomiseRules(Dice& dice);

}  // namespace testing_support
