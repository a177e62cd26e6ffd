/*
 * Turns a small picture into a level, plays one move on it with gravity locked, and turns the
 * outcome back into a picture to compare. RunScenarios repeats this for each scenario under both
 * drop models, then releases the board and checks that it comes to rest in order.
 */
#include "tests/engine/turn/scenario.h"

#include "engine/turn/match/match_control.h"

using namespace MatchThree;

namespace testing_support {
namespace {

char Outcome(const Pieces* pieces) {
    if (!pieces) return '_';
    if (!pieces->isMatchStateNone()) return 'x';
    const char symbol = Symbol(pieces->PiecesType, pieces->EffectType());
    // Colours B to E become '.', so they must match the letters that OnBackdrop fills in. An A or
    // a special that survives keeps its own symbol.
    return symbol >= 'B' && symbol <= 'E' ? '.' : symbol;
}

void RunScenario(const Scenario& scenario, int dropModel) {
    SCOPED_TRACE(testing::Message() << scenario.name << ", drop model " << dropModel);
    ResetEngine();
    MatchConfig::Cof_DropModel = dropModel;
    // Runs after the reset and the drop model, so a scenario can override either, and before the
    // Battle is built.
    scenario.tune();
    Battle battle(scenario.level);

    EXPECT_EQ(PlayWithoutGravity(battle, scenario.move), scenario.after);
    EXPECT_EQ(battle.Score(), scenario.score);
    for (const auto& [type, count] : scenario.messages) EXPECT_EQ(battle.Count(type), count) << "message " << type;

    // Score and messages are checked before this, because falling pieces may match and add to
    // both.
    battle.Settle();
    if (!battle.Result()) {
        EXPECT_EQ(battle.BrokenInvariant(), "");
    }
}

}  // namespace

Level OnBackdrop(Picture picture) {
    for (size_t line = 0; line < picture.size(); ++line) {
        for (size_t column = 0; column < picture[line].size(); ++column) {
            // Lines alternate between BCDE and DEBC. The colour depends on the position alone, so
            // other symbols do not shift it.
            if (picture[line][column] == '.') picture[line][column] = "BCDE"[(column + 2 * line) % 4];
        }
    }
    return Level(picture).Colours(6).Mission(Mission_ColorF, 500);
}

Move Swap(Cell from, Cell to) {
    // A failed assertion leaves only this lambda; the caller goes on.
    return
        [=](GameDirector& director) { ASSERT_TRUE(director.trySwapPieces(from.column, from.row, to.column, to.row)); };
}

Move Tap(Cell cell) {
    return [=](GameDirector& director) { ASSERT_TRUE(director.tryClickEffectPiecesMatch(cell.column, cell.row)); };
}

Move Hammer(Cell cell) {
    return [=](GameDirector& director) { director.useHammerItem(cell.column, cell.row); };
}

Picture PlayWithoutGravity(Battle& battle, const Move& move) {
    GameDirector& director = battle.director();
    battle.pool().increaseGlobalDropLock();
    move(director);
    // Taken after the move has begun, so swapped pieces stand at their new cells. The copied
    // pointers let Outcome ask a piece for its state even after it has left the board.
    const auto before = battle.pool()._chessBoard;

    battle.StepUntil([&] { return director.MatchState() == GameState_Matching; });
    // An idle match control also reports that it is complete, so one frame must pass before the
    // question means that the match is over.
    battle.Step();
    battle.StepUntil([&] { return director.getMatchControl().handleComplete(); });
    battle.pool().decreaseGlobalDropLock();

    Picture after(before.rows());
    for (int row = 0; row < before.rows(); ++row) {
        for (int column = 0; column < before.columns(); ++column) {
            // Row 0 is the bottom of the board but the last line of the picture.
            after[before.rows() - 1 - row] += Outcome(before(column, row));
        }
    }
    return after;
}

void RunScenarios(std::span<const Scenario> scenarios) {
    for (const Scenario& scenario : scenarios) {
        for (int dropModel : {1, 2}) RunScenario(scenario, dropModel);
    }
}

}  // namespace testing_support
