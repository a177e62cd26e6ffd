/*
 * Draws masks from a clock-seeded generator of its own, whose range starts at 1.
 */
#include "engine/board/support/safe_number.h"

#include <chrono>
#include <random>

namespace MatchThree {

uint32_t nextNumberMask() {
    static std::minstd_rand masks(std::chrono::steady_clock::now().time_since_epoch().count());
    return static_cast<uint32_t>(masks());
}

}  // namespace MatchThree
