// Whole games of the rules engine, loading included. The goals: 250,000 frames a second on a plain 9x9 board and half
// of that among obstacles, no allocation in a frame that only waits, and under 30 MB after 10,000 games.
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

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

}  // namespace
}  // namespace testing_support
