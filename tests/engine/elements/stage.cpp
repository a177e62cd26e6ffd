/*
 * Builds padded test boards and reads their rows, records and random draws back in a form that
 * tests can compare.
 */
#include "tests/engine/elements/stage.h"

#include <algorithm>
#include <utility>

using namespace MatchThree;

namespace testing_support {

Level Stage(Picture picture) {
    const std::string spareMove = "FFEF";
    const size_t width = std::max(picture.at(0).size(), spareMove.size());
    // A picture of "A" becomes "FFEF", "####", "A###". The rows are added on top, so the cells of
    // the picture keep their coordinates from the bottom.
    picture.insert(picture.begin(), {spareMove, ""});
    for (std::string& row : picture) row.resize(width, '#');
    return Level(picture).NoSpawners();
}

StillBattle::StillBattle(const Level& stage, uint64_t seed) : Battle(stage, seed, Start::No) {
    // The top row must be the spare move, so the level has to come from Stage.
    const int top = MatchDataPool::S_EndRow;
    for (int column = 0; column <= MatchDataPool::S_EndColumn; ++column) {
        pool().deletePieces(PieceAt({column, top}));
        pool()._tiles(column, top).reset();
    }
}

void PassMove(Battle& battle) {
    battle.director().operatePiecesStrikeMatch(/*forceSwap=*/false);
    battle.Settle();
}

std::string RowOf(const Battle& battle, int row) {
    const std::string padded = battle.Board().rbegin()[row];
    // Inner holes are kept, but trailing ones go, and a row of holes gives an empty string.
    return padded.substr(0, padded.find_last_not_of('#') + 1);
}

std::vector<Cell> CellsOf(const Battle& battle, MyElement kind) {
    std::vector<Cell> cells;
    for (const BlockBase* block : battle.pool().elements(kind)) cells.push_back(block->cell());
    return cells;
}

std::vector<int> LevelsOf(const Battle& battle, MyElement kind) {
    std::vector<int> levels;
    for (const BlockBase* block : battle.pool().elements(kind)) levels.push_back(block->ItemLevel());
    return levels;
}

int DrawsOf(const std::function<void()>& action) {
    constexpr uint64_t kSeed = 77;
    MatchDataPool::setChessBoardSeed(kSeed);
    action();
    const int32_t next = MatchDataPool::Random();

    // Replays the sequence up to the number that followed the action, so the action must not
    // reseed the generator itself.
    MatchDataPool::setChessBoardSeed(kSeed);
    int draws = 0;
    while (MatchDataPool::Random() != next) ++draws;
    return draws;
}

}  // namespace testing_support
