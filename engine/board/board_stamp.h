// What a sweep of the match zone reads besides the blocks in it: the count of changes to the board, and the zone's
// bounds. A sweep whose stamp has not moved would find what it found before.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "engine/board/match_data_pool.h"
#include "engine/board/support/board_changes.h"

namespace MatchThree {

struct BoardStamp {
    static BoardStamp now() {
        return {BoardChanges::count(),
                {MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_EndColumn, MatchDataPool::MZ_StartRow,
                 MatchDataPool::MZ_EndRow}};
    }

    // The count first: it is what moves.
    bool operator==(const BoardStamp& other) const { return changes == other.changes && sameZone(other); }
    // Bound by bound: comparing the arrays whole costs a call.
    bool sameZone(const BoardStamp& other) const {
        return zone[0] == other.zone[0] && zone[1] == other.zone[1] && zone[2] == other.zone[2] &&
               zone[3] == other.zone[3];
    }

    // Matches no real stamp, so that the first sweep always runs.
    uint64_t changes = std::numeric_limits<uint64_t>::max();
    std::array<int32_t, 4> zone{};
};

}  // namespace MatchThree
