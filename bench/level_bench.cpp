// Loading levels with very many members, against a standard JSON parser reading the same text in the same run. The
// goals: 100,000 members load in under a second, ten times as many take at most fifteen times as long, and the
// level reader stays within a small factor of the standard parser.
#include <string>

#include <benchmark/benchmark.h>

#include "bench/against_standard.h"
#include "tests/engine/fixtures/battle.h"
#include "tools/sim/player.h"

namespace testing_support {
namespace {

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

// Seconds to load the level; leaving the battle does not count.
double LoadOnce(const std::string& text, int /*size*/) {
    MatchThree::GameDirector* director = nullptr;
    const double loading = Seconds([&] { director = &sim::LoadBattle(text, 1); });
    director->exitGame();
    return loading;
}

void LoadBothSizes(benchmark::State& state, std::string (*make)(int)) {
    ResetEngine();
    AgainstStandard(state, make, LoadOnce, "load_");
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
