// What the match control's chain finding reads besides the board, so that a frame can tell that it would find what the
// last one found.
#pragma once

#include "engine/board/board_stamp.h"
#include "engine/board/config/match_config.h"

namespace MatchThree {

// A frame that finds the board as it was when the last frame ended with nothing to do has nothing to do either.
struct IdleBoard {
    static IdleBoard now() {
        return {BoardStamp::now(), MatchConfig::Cof_MatchSquare, MatchConfig::Cof_NormalMatchWaitDrop};
    }
    bool operator==(const IdleBoard&) const = default;

    BoardStamp stamp;
    int squares = -1;
    bool waitDrop = false;
};

// The board's part of the last answer of handleComplete.
struct StillBoard {
    IdleBoard board;
    bool still = false;
};

}  // namespace MatchThree
