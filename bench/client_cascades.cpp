// The heaviest cascades that one swap sets off on the real client: the boards, and HeaviestCascade, which measures
// their frames. The goal: cascade frames of 2 ms at the 99th percentile with at most 40 draw calls, and within 3
// medians at the 99th percentile and 20 at the slowest.
#include "bench/client_cascades.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/client_driver.h"
#include "client/shell/media/audio_manager.h"

namespace testing_support {

using namespace MatchThree;

namespace {

// Five colours laid so that no three in a line match: the colour of (column, row) is (column + 2 row) mod 5. The
// mission asks for pieces of the first colour.
Level QuietBoard(const std::vector<std::pair<Cell, char>>& specials, int mission = 500) {
    Picture picture(9, std::string(9, '.'));
    for (int row = 0; row < 9; ++row) {
        for (int column = 0; column < 9; ++column) picture[8 - row][column] = "ABCDE"[(column + 2 * row) % 5];
    }
    for (const auto& [cell, symbol] : specials) picture[8 - cell.row][cell.column] = symbol;
    Level level(picture);
    return level.Mission(Mission_ColorA, mission).Moves(25);
}

// A colour bomb beside a horizontal clearer: every piece of the clearer's colour turns into a clearer and fires, and
// their lines set off the bombs and clearers about the board before it drops and refills.
Level ClearerBoard(int mission) {
    Level level = QuietBoard({{{4, 4}, '@'}}, mission);
    level.Effect({5, 4}, PiecesEffect_Horizontal);
    for (const Cell cell : {Cell{1, 1}, Cell{7, 7}, Cell{1, 7}, Cell{7, 1}, Cell{3, 6}, Cell{5, 2}}) {
        level.Effect(cell, PiecesEffect_Bomb);
    }
    for (const Cell cell : {Cell{2, 5}, Cell{6, 3}, Cell{0, 4}, Cell{8, 4}}) level.Effect(cell, PiecesEffect_Vertical);
    return level;
}

Level ClearerCascade() {
    return ClearerBoard(500);
}

// The same swap meets the mission: then the 24 moves left turn into specials that go off one after another, and the
// board falls anew after each.
Level ClearerCascadeThatWins() {
    return ClearerBoard(5);
}

// Two colour bombs swapped: the whole board goes at once and all of it falls anew.
Level ColourBombPair() {
    return QuietBoard({{{4, 4}, '@'}, {{5, 4}, '@'}});
}

}  // namespace

const Cascade kCascades[3] = {
    {&ClearerCascade, {4, 4}, {5, 4}},
    {&ColourBombPair, {4, 4}, {5, 4}},
    {&ClearerCascadeThatWins, {4, 4}, {5, 4}},
};

namespace {

// One swap and everything that follows until the engine waits for the next move or the game is over, played again
// in a new battle each iteration. The percentiles are of single frames across all iterations, the first battle of the
// process included; `p99_medians` and `worst_medians` are ratios to their median.
void HeaviestCascade(benchmark::State& state) {
    const Cascade& cascade = kCascades[state.range(0)];
    Client client;
    client.LaunchToTown();
    std::vector<double> frames;
    int drawCalls = 0;
    for (auto _ : state) {
        client.OfferLevelOne(cascade.board());
        client.OpenBattle();
        client.Await(&Client::IsTurn, "the first turn");
        // A player looks at the board before the first swap. Meanwhile the battle's music, asked for once the town's
        // has faded out, is decoded on the sound thread, whose time would otherwise fall in the cascade's frames.
        client.Frames(kFramesPerSecond / 2);
        client.Await([] { return !AudioManager::Instance().IsLoading(); }, "the battle's sounds");
        client.Measure();
        client.PlayMove(cascade.from, cascade.to);
        double seconds = 0;
        for (const double frame : client.frameSeconds) seconds += frame;
        state.SetIterationTime(seconds / static_cast<double>(client.frameSeconds.size()));
        frames.insert(frames.end(), client.frameSeconds.begin(), client.frameSeconds.end());
        drawCalls = std::max(drawCalls, *std::ranges::max_element(client.drawCalls));
        state.counters["frames"] = static_cast<double>(client.frameSeconds.size());
        state.counters["resting_draw_calls"] = client.drawCalls.front();
        client.LeaveBattle();
    }
    const double median = Percentile(frames, 0.5);
    state.counters["p50_ms"] = median * 1e3;
    state.counters["p99_ms"] = Percentile(frames, 0.99) * 1e3;
    state.counters["worst_ms"] = Percentile(frames, 1.0) * 1e3;
    state.counters["p99_medians"] = Percentile(frames, 0.99) / median;
    state.counters["worst_medians"] = Percentile(frames, 1.0) / median;
    state.counters["draw_calls"] = drawCalls;
}
BENCHMARK(HeaviestCascade)
    ->ArgName("board")
    ->DenseRange(0, 2)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace testing_support
