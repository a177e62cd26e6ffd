// What the quick look for any run of three or square keeps from one frame to the next: a copy of the zone's colours,
// what it asked of each piece and where it found a match. It answers two questions, whether a match is ready among
// the pieces at rest and whether one is among all the pieces, falling ones included; one walk of the board's notes
// brings the copy up to date for both.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/board/board_stamp.h"
#include "engine/board/enums.h"

namespace MatchThree {

// Each column has a cell of no colour above it, and a column of them stands on the right. `lookedAt` holds, for each
// cell, the number of the last walk of the notes that read it again.
struct ZoneCopy {
    int columns = 0;
    int rows = 0;
    int stride = 0;
    std::vector<PiecesType> colours;
    std::vector<uint32_t> lookedAt;
    uint32_t looks = 0;
};

// One question's answer as of the copy. `matchable` holds what was asked of each piece, and `found` the cells of the
// match that the last scan found, -1 past its last. No match starts before `firstMatch`, where the found one starts:
// a look at the changes then needs to read on only from there. `look` numbers the walk of the notes after which the
// answer was last asked, and `changed` lists the cells read again since, once for each walk that read them; `whole`
// asks for a scan of the whole copy instead.
struct HeldAnswer {
    bool held = false;
    bool whole = true;
    std::vector<int8_t> matchable;
    std::array<int, 4> found{-1, -1, -1, -1};
    int firstMatch = 0;
    uint32_t look = 0;
    std::vector<int> changed;
};

// The board and square switch that the copy was last brought up to date for, the copy, and the two answers: at rest,
// then with falling pieces.
struct HeldMatch {
    BoardStamp stamp;
    int squares = -1;
    ZoneCopy copy;
    std::array<HeldAnswer, 2> answers;
};

}  // namespace MatchThree
