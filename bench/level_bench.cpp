// Loading levels with very many members, against a standard JSON parser reading the same text in the same run. The
// goals: 100,000 members load in under a second, ten times as many take at most fifteen times as long, and the
// level reader stays within a small factor of the standard parser.
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "tests/engine/fixtures/battle.h"
#include "tools/sim/player.h"

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFewer = 100'000;
constexpr int kMore = 1'000'000;

// A 9x9 level whose spawners have `members` fixed drops, most of them for cells the board does not have.
std::string FixedDropLevel(int members) {
    std::string drops = "{";
    for (int code = 0; code < members; ++code) {
        drops += (code == 0 ? "\"" : ",\"") + std::to_string(code) + "\":[1,0,2,0]";
    }
    return Level::Random(9, 9).Set("fixedDrop", drops + "}").Text();
}

// A 9x9 level with `members` top-level members that the reader does not know.
std::string UnknownMembersLevel(int members) {
    const std::string level = Level::Random(9, 9).Text();
    std::string text = "{";
    for (int member = 0; member < members; ++member) text += "\"note" + std::to_string(member) + "\":[1,2],";
    return text + level.substr(1);
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds to load the level, and to parse its text with the standard parser.
std::pair<double, double> TimeOnce(const std::string& text) {
    const Clock::time_point loading = Clock::now();
    MatchThree::GameDirector& director = sim::LoadBattle(text, 1);
    const double loaded = SecondsSince(loading);
    director.exitGame();

    const Clock::time_point parsing = Clock::now();
    benchmark::DoNotOptimize(nlohmann::json::parse(text));
    return {loaded, SecondsSince(parsing)};
}

void LoadBothSizes(benchmark::State& state, std::string (*make)(int)) {
    ResetEngine();
    const std::string fewer = make(kFewer);
    const std::string more = make(kMore);
    double load[2] = {};
    double parse[2] = {};
    for (auto _ : state) {
        for (int size = 0; size < 2; ++size) {
            const auto [loaded, parsed] = TimeOnce(size == 0 ? fewer : more);
            load[size] += loaded;
            parse[size] += parsed;
        }
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["load_100k_ms"] = load[0] / runs * 1000;
    state.counters["load_1M_ms"] = load[1] / runs * 1000;
    state.counters["growth"] = load[1] / load[0];
    state.counters["standard_growth"] = parse[1] / parse[0];
    state.counters["to_standard_100k"] = load[0] / parse[0];
    state.counters["to_standard_1M"] = load[1] / parse[1];
    state.counters["text_1M_MB"] = static_cast<double>(more.size()) / 1e6;
}

void FixedDrops(benchmark::State& state) {
    LoadBothSizes(state, FixedDropLevel);
}
BENCHMARK(FixedDrops)->Unit(benchmark::kMillisecond)->Iterations(5);

void UnknownMembers(benchmark::State& state) {
    LoadBothSizes(state, UnknownMembersLevel);
}
BENCHMARK(UnknownMembers)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace testing_support
