// One move on a small board, and what it must clear, score and announce before anything falls.
#pragma once

#include <functional>
#include <span>
#include <utility>
#include <vector>

#include "tests/engine/fixtures/battle.h"

namespace testing_support {

// A level in which '.' stands for a backdrop of the colours B to E that neither matches nor offers a move. Its mission
// is colour F, so that is where fish fly.
Level OnBackdrop(Picture picture);

// Starts a move without waiting for its end.
using Move = std::function<void(MatchThree::GameDirector&)>;
Move Swap(Cell from, Cell to);
Move Tap(Cell cell);
Move Hammer(Cell cell);

// Plays a move while nothing may fall. In the picture that it returns, 'x' is a piece that was cleared, '.' is backdrop
// that was not, and '_' is a cell that had no piece.
Picture PlayWithoutGravity(Battle& battle, const Move& move);

struct Scenario {
    const char* name;
    Level level;
    Move move;
    Picture after;
    int score;
    // How often each of these is posted.
    std::vector<std::pair<MatchThree::MsgDispatchType, int>> messages = {};
    std::function<void()> tune = [] {};
};

// Runs each under both drop models, and then lets the board settle and checks that nothing is left locked.
void RunScenarios(std::span<const Scenario> scenarios);

}  // namespace testing_support
