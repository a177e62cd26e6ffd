// What must hold of a board whenever the engine waits for a move.
#pragma once

#include <string>

namespace MatchThree {
class GameDirector;
}

namespace sim {

// Checking changes nothing in the game.
class InvariantCheck {
public:
    // Notes the score and the number of moves, used and left.
    explicit InvariantCheck(const MatchThree::GameDirector& director);

    // The first thing that is wrong; empty when nothing is.
    std::string AfterTurn();

private:
    std::string CheckCounters();

    const MatchThree::GameDirector& director_;
    int totalMoves_;
    int score_;
};

}  // namespace sim
