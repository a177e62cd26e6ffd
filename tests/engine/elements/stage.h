// Small boards on which nothing happens but what a test does.
#pragma once

#include <functional>
#include <vector>

#include <gmock/gmock.h>

#include "tests/engine/fixtures/battle.h"

namespace testing_support {

// The picture without spawners. A spare move above it, cut off by a row of holes, keeps the board from being shuffled.
Level Stage(Picture picture);

// A stage that is loaded but not started, and rid of its spare move: for calling a control directly.
class StillBattle : public Battle {
public:
    explicit StillBattle(const Level& stage, uint64_t seed = 1);
};

// Pays for a move that matches nothing, and settles.
void PassMove(Battle& battle);

// The pieces in a row of the picture, without the padding.
std::string RowOf(const Battle& battle, int row);

// The cells of the recorded objects of a kind, in record order.
std::vector<Cell> CellsOf(const Battle& battle, MatchThree::MyElement kind);
std::vector<int> LevelsOf(const Battle& battle, MatchThree::MyElement kind);

// Reseeds the board generator, and counts the numbers that the action then draws.
int DrawsOf(const std::function<void()>& action);

// Notes the frame in which each such message is posted.
template <typename Msg>
void NoteFrames(Battle& battle, std::vector<int>& frames) {
    battle.On<Msg>([&](const Msg&) { frames.push_back(battle.Frames()); });
}

}  // namespace testing_support
