// What the quick look for any run of three or square keeps from one frame to the next: a copy of the zone's colours,
// what it asked of each piece and where it found a match.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/board/board_stamp.h"
#include "engine/board/enums.h"

namespace MatchThree {

// Each column has a cell of no colour above it, and a column of them stands on the right. `matchable` holds what was
// asked of each piece, and `found` the cells of the match that the last scan found, -1 past its last. No match starts
// before `firstMatch`, where the found one starts: a look at the changes then needs to read on only from there.
// `lookedAt` holds, for each cell, the number of the last look at the changes that read it again.
struct ZoneCopy {
    int columns = 0;
    int rows = 0;
    int stride = 0;
    std::vector<PiecesType> colours;
    std::vector<int8_t> matchable;
    std::array<int, 4> found{-1, -1, -1, -1};
    int firstMatch = 0;
    std::vector<uint32_t> lookedAt;
    uint32_t looks = 0;
};

// The last answer, the board and square switch that it was given for, and the copy that its scan left.
struct HeldMatch {
    BoardStamp stamp;
    int squares = -1;
    bool held = false;
    ZoneCopy copy;
};

}  // namespace MatchThree
