// Whole games of the rules engine, loading included. The goals: 250,000 frames a second on a plain 9x9 board and half
// of that among obstacles, no allocation in a frame that only waits, and under 30 MB after 10,000 games. Then the cost
// of the engine's frames against a bare scan of the same board for runs and squares: an average frame at most 5 scans,
// a frame in which no cell changed at most 1. Last, the two costs of the largest boards against the same scan: loading
// a 64x64 level, whose opening fill is drawn again thousands of times, and a step of an end sequence that cascades
// without end, as the client fast-forwards it.
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "engine/board/blocks/match_uuid_creator.h"
#include "engine/board/support/board_changes.h"
#include "engine/turn/match/match_control.h"
#include "tests/engine/fixtures/battle.h"
#include "tools/sim/player.h"

namespace {
int64_t allocations = 0;
}

// Not inlined, or the compiler takes the pairing of malloc with delete for a mistake.
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace testing_support {
namespace {

using namespace MatchThree;

Level ObstacleLevel() {
    Level level = Level::Random(9, 9);
    const MyElement kinds[] = {Ele_Snow,     Ele_Chocolate,    Ele_Egg,        Ele_Honey,   Ele_Lamp,
                               Ele_Mushroom, Ele_PoppingCandy, Ele_BlackCandy, Ele_IceBrick};
    for (int column = 0; column < 9; ++column) {
        level.Element({column, 0}, kinds[column], kinds[column] == Ele_Chocolate ? 1 : 3);
        level.Element({column, 1}, Ele_Snow, 2);
        level.Element({column, 2}, column % 2 == 0 ? Ele_Vine : Ele_Fly);
        for (int row = 3; row < 6; ++row) level.Element({column, row}, Ele_Ice, 2);
        level.Element({column, 6}, Ele_TransBoard, Direction_Right, (column + 1) % 9, 6);
    }
    return level.Set("liqMinCount", "3").Set("chameleon", "[2,1]");
}

void PlayGames(benchmark::State& state, const Level& level, int dropModel) {
    ResetEngine();
    MatchConfig::Cof_DropModel = dropModel;
    const std::string text = level.Text();
    sim::GameOptions options;
    double frames = 0;
    for (auto _ : state) {
        frames += static_cast<double>(sim::Player(text, options).Play().frames);
        ++options.seed;
    }
    state.counters["frames"] = {frames, benchmark::Counter::kIsRate};
}

void PlainGames(benchmark::State& state) {
    const int side = static_cast<int>(state.range(1));
    PlayGames(state, Level::Random(side, side).Moves(side > 9 ? 3 : 20), static_cast<int>(state.range(0)));
    state.counters["cells"] = {state.counters["frames"] * side * side, benchmark::Counter::kIsRate};
}
BENCHMARK(PlainGames)->ArgNames({"model", "side"})->ArgsProduct({{1, 2}, {9, 13, 18}})->Unit(benchmark::kMillisecond);

void ObstacleGames(benchmark::State& state) {
    PlayGames(state, ObstacleLevel(), static_cast<int>(state.range(0)));
}
BENCHMARK(ObstacleGames)->ArgName("model")->DenseRange(1, 2)->Unit(benchmark::kMillisecond);

void WaitingFrame(benchmark::State& state) {
    ResetEngine();
    const Battle battle(ObstacleLevel());
    int64_t made = 0;
    for (auto _ : state) {
        const int64_t before = allocations;
        battle.director().matchGameLoop(sim::kFrameTime);
        made += allocations - before;
    }
    state.counters["allocations"] = static_cast<double>(made);
}
BENCHMARK(WaitingFrame);

void TenThousandGames(benchmark::State& state) {
    PlayGames(state, Level::Random(9, 9), 2);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(TenThousandGames)->Iterations(10'000)->Unit(benchmark::kMillisecond);

// The floor: one pass over a board of colours, column by column, for three in a line or four in a square. The board
// is one at rest, which holds none, so the pass reads every cell.
struct Colours {
    int columns = 0;
    int rows = 0;
    std::vector<int8_t> cells;
};

[[gnu::noinline]] bool ScanForRunsAndSquares(const Colours& board) {
    const int rows = board.rows;
    const int8_t* cells = board.cells.data();
    for (int column = 0; column < board.columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int cell = column * rows + row;
            const int8_t colour = cells[cell];
            if (colour == 0) continue;
            const bool up = row + 1 < rows && cells[cell + 1] == colour;
            const bool right = column + 1 < board.columns && cells[cell + rows] == colour;
            if (up && row + 2 < rows && cells[cell + 2] == colour) return true;
            if (right && column + 2 < board.columns && cells[cell + 2 * rows] == colour) return true;
            if (up && right && cells[cell + rows + 1] == colour) return true;
        }
    }
    return false;
}

Colours ColoursOf(const MatchDataPool& pool) {
    Colours board{pool._chessBoard.columns(), pool._chessBoard.rows(), {}};
    for (const Pieces* pieces : pool._chessBoard)
        board.cells.push_back(pieces ? static_cast<int8_t>(pieces->PiecesType.get()) : 0);
    return board;
}

// Each frame goes through one of these, so that callgrind counts the kinds apart
// (--toggle-collect='*StepChangedFrame*'): the frames in which the board changed, the first frame in which it did not
// after one in which it did, and the other frames in which it did not. Each counts its calls, or the linker makes them
// one function.
int64_t changedSteps = 0;
int64_t firstUnchangedSteps = 0;
int64_t unchangedSteps = 0;

[[gnu::noinline]] void StepChangedFrame(GameDirector& director) {
    director.matchGameLoop(sim::kFrameTime);
    ++changedSteps;
}
[[gnu::noinline]] void StepFirstUnchangedFrame(GameDirector& director) {
    director.matchGameLoop(sim::kFrameTime);
    ++firstUnchangedSteps;
}
[[gnu::noinline]] void StepUnchangedFrame(GameDirector& director) {
    director.matchGameLoop(sim::kFrameTime);
    ++unchangedSteps;
}
// A whole search: in the game the search at the end of the phase has just read the same board, and a second one
// would find every cell kept.
[[gnu::noinline]] void SearchPossibleSwaps(GameDirector& director) {
    director.getMatchControl().forgetSwapCells();
    director.getMatchControl().detectPossibleSwaps();
}

using Clock = std::chrono::steady_clock;

double NanosecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

struct FrameCosts {
    double changedNs = 0;
    double unchangedNs = 0;
    double searchNs = 0;
    double scanNs = 0;
    int64_t changed = 0;
    int64_t unchanged = 0;
    int64_t searches = 0;
    int64_t scans = 0;
    int64_t mispredicted = 0;
};

constexpr int kScansAtEachTurn = 64;
constexpr int kMostFrames = 100'000;

// One automatic game. The first play of a seed records which frames change nothing; the second, the same game, steps
// them through StepUnchangedFrame and times every frame, and at each turn's start the search for possible swaps and
// the bare scan of the board at rest.
std::vector<bool> PlayTimed(const std::string& levelText, uint64_t seed, const std::vector<bool>* unchangedFrames,
                            FrameCosts& costs) {
    GameDirector& director = sim::LoadBattle(levelText, seed);
    director.gameStart();
    std::vector<bool> unchanged;
    for (int frame = 0; frame < kMostFrames && director.MatchState() != GameState_None; ++frame) {
        if (director.MatchState() == GameState_WaitSwap && !sim::IsSwapShowing(director.level())) {
            if (unchangedFrames) {
                Clock::time_point start = Clock::now();
                SearchPossibleSwaps(director);
                costs.searchNs += NanosecondsSince(start);
                ++costs.searches;
                const Colours board = ColoursOf(director.level());
                start = Clock::now();
                for (int i = 0; i < kScansAtEachTurn; ++i) benchmark::DoNotOptimize(ScanForRunsAndSquares(board));
                costs.scanNs += NanosecondsSince(start);
                costs.scans += kScansAtEachTurn;
            }
            const std::optional<sim::Move> move = sim::ChooseMove(director);
            if (!move || !sim::StartMove(director, *move)) break;
        }
        const uint64_t before = BoardChanges::count();
        if (!unchangedFrames) {
            director.matchGameLoop(sim::kFrameTime);
            unchanged.push_back(BoardChanges::count() == before);
            continue;
        }
        const auto unchangedAt = [&](int at) { return at < std::ssize(*unchangedFrames) && (*unchangedFrames)[at]; };
        const bool predicted = unchangedAt(frame);
        const bool first = frame > 0 && !unchangedAt(frame - 1);
        const Clock::time_point start = Clock::now();
        if (!predicted) {
            StepChangedFrame(director);
        } else if (first) {
            StepFirstUnchangedFrame(director);
        } else {
            StepUnchangedFrame(director);
        }
        const double spent = NanosecondsSince(start);
        (predicted ? costs.unchangedNs : costs.changedNs) += spent;
        ++(predicted ? costs.unchanged : costs.changed);
        costs.mispredicted += predicted != (BoardChanges::count() == before);
    }
    director.exitGame();
    return unchanged;
}

double ClockCost() {
    constexpr int kPairs = 1000;
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kPairs; ++i) benchmark::DoNotOptimize(Clock::now());
    return NanosecondsSince(start) / kPairs;
}

void FramesAgainstScan(benchmark::State& state) {
    ResetEngine();
    const std::string text = Level::Random(9, 9).Moves(20).Text();
    FrameCosts costs;
    uint64_t seed = 1;
    for (auto _ : state) {
        const std::vector<bool> unchanged = PlayTimed(text, seed, nullptr, costs);
        PlayTimed(text, seed, &unchanged, costs);
        ++seed;
    }
    // Each timed frame also pays for one reading of the clock.
    const double clock = ClockCost();
    const double scan = costs.scanNs / static_cast<double>(costs.scans);
    const double changed = costs.changedNs / static_cast<double>(costs.changed) - clock;
    const double unchanged = costs.unchangedNs / static_cast<double>(costs.unchanged) - clock;
    const double frames = static_cast<double>(costs.changed + costs.unchanged);
    const double average =
        (changed * static_cast<double>(costs.changed) + unchanged * static_cast<double>(costs.unchanged)) / frames;
    state.counters["scan_ns"] = scan;
    state.counters["frame_scans"] = average / scan;
    state.counters["unchanged_scans"] = unchanged / scan;
    state.counters["changed_scans"] = changed / scan;
    state.counters["search_scans"] = (costs.searchNs / static_cast<double>(costs.searches) - clock) / scan;
    state.counters["unchanged_share"] = static_cast<double>(costs.unchanged) / frames;
    state.counters["mispredicted"] = static_cast<double>(costs.mispredicted);
}
BENCHMARK(FramesAgainstScan)->Unit(benchmark::kMillisecond);

// The bare scan of the board that the director holds, at rest, in nanoseconds.
double ScanNanoseconds(const GameDirector& director) {
    constexpr int kScans = 2000;
    const Colours board = ColoursOf(director.level());
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < kScans; ++i) benchmark::DoNotOptimize(ScanForRunsAndSquares(board));
    return NanosecondsSince(start) / kScans;
}

[[gnu::noinline]] GameDirector& LoadLargeBoard(const std::string& text) {
    return sim::LoadBattle(text, 1);
}

// Six colours: with five, no fill of a 64x64 board is free of squares.
void LargeBoardLoad(benchmark::State& state) {
    ResetEngine();
    const int side = 64;
    const std::string text = Level::Random(side, side).Colours(6).Text();
    double loadNs = 0;
    double scanNs = 0;
    double fills = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        GameDirector& director = LoadLargeBoard(text);
        loadNs += NanosecondsSince(start);
        scanNs += ScanNanoseconds(director);
        // Every fill takes an id for each cell, whether or not it makes the pieces; the level's items take fewer
        // than a board's worth.
        fills += static_cast<double>((MatchUUIDCreator::getInstance().getUUID() - 1) / (side * side));
        director.exitGame();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadNs / runs / 1e6;
    state.counters["fills"] = fills / runs;
    state.counters["scan_ns"] = scanNs / runs;
    state.counters["load_scans"] = loadNs / scanNs;
    state.counters["fill_scans"] = loadNs / scanNs / (fills / runs);
}
BENCHMARK(LargeBoardLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

[[gnu::noinline]] void StepEndSequence(GameDirector& director) {
    director.matchGameLoop(sim::kFrameTime);
}

// Plays automatic moves until the missions are met; false if the game ends first.
bool PlayToEndSequence(GameDirector& director) {
    director.gameStart();
    for (int frame = 0; frame < kMostFrames; ++frame) {
        const GameState now = director.MatchState();
        if (now == GameState_AllComplete || now == GameState_ClearingStep) return true;
        if (now == GameState_None) return false;
        if (now == GameState_WaitSwap && !sim::IsSwapShowing(director.level())) {
            const std::optional<sim::Move> move = sim::ChooseMove(director);
            if (!move || !sim::StartMove(director, *move)) return false;
        }
        director.matchGameLoop(sim::kFrameTime);
    }
    return false;
}

// On a 40x40 board of six colours, nearly every refill makes new matches, and with this seed the end sequence
// cascades past any number of steps; the client ends it after 200,000. Its steps are timed as the client's
// fast-forward takes them, with only the messages that it still hears.
void EndlessEndSequenceStep(benchmark::State& state) {
    ResetEngine();
    constexpr int kSteps = 20'000;
    const std::string text = Level::Random(40, 40).Colours(6).Moves(20).Mission(Mission_ColorA, 10).Text();
    double stepNs = 0;
    double scanNs = 0;
    double steps = 0;
    for (auto _ : state) {
        GameDirector& director = sim::LoadBattle(text, 1);
        scanNs += ScanNanoseconds(director);
        if (!PlayToEndSequence(director)) {
            state.SkipWithError("the game does not reach its end sequence");
            break;
        }
        director.setMsgDispatchLimit(std::make_shared<MsgDispatch::TypeList>(std::initializer_list{
            Msg_BombMatch, Msg_VerticalMatch, Msg_HorizontalMatch, Msg_ColorMatch, Msg_FishStartFly, Msg_GameOver}));
        const Clock::time_point start = Clock::now();
        int step = 0;
        for (; step < kSteps && director.MatchState() != GameState_None; ++step) StepEndSequence(director);
        stepNs += NanosecondsSince(start);
        steps += step;
        director.exitGame();
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["step_us"] = stepNs / steps / 1e3;
    state.counters["steps"] = steps / runs;
    state.counters["scan_ns"] = scanNs / runs;
    state.counters["step_scans"] = (stepNs / steps) / (scanNs / runs);
}
BENCHMARK(EndlessEndSequenceStep)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace testing_support
