// The real client on the packed sample content: the launch and opening a battle (the heaviest cascades are in
// client_cascades.cpp). Headless, each frame is collected and batched as a display would, but not rasterised, so the
// figures are the client's own work: scripts, engine, scene and batching. The goals: a launch of 300 ms apart from its
// loading bar's pace and a battle open in 100 ms.
//
// PeakMemory opens a real window and has every frame drawn, and reads the process's peak resident memory; the goal is
// 300 MB with the software rasteriser. It needs a display (Xvfb will do), since the window refuses SDL's offscreen
// driver. Run it alone: the peak is the whole process's. ConsoleLog weighs the town's frame with the console's log
// view open against the same frame with the console closed, headless and in such a window.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include "bench/client_cascades.h"
#include "bench/client_driver.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"
#include "platform/base/log.h"
#include "platform/script/marshal.h"
#include "tools/sim/player.h"

namespace testing_support {
namespace {

using namespace MatchThree;

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// From Start, whose first frame shows the loading bar, to the first frame of the town. Each launch is a first one,
// on an empty persistent folder. The bar moves at a fixed pace, and the frames spent waiting for it are counted in
// `paced_ms`, at the cost of the cheapest launch frame; `ms` is the rest.
void Launch(benchmark::State& state) {
    double paced = 0;
    double total = 0;
    double worstFrame = 0;
    for (auto _ : state) {
        const double before = CpuSeconds();
        Client client;
        client.LaunchToTown();
        const double seconds = CpuSeconds() - before;
        const double cheapest = *std::ranges::min_element(client.frameSeconds);
        const double pace = cheapest * static_cast<double>(client.frameSeconds.size());
        state.SetIterationTime(seconds - pace);
        paced += pace;
        total += seconds;
        worstFrame = std::max(worstFrame, *std::ranges::max_element(client.frameSeconds));
        state.counters["frames"] = static_cast<double>(client.frameSeconds.size());
        state.counters["draw_calls"] = *std::ranges::max_element(client.drawCalls);
    }
    const auto launches = static_cast<double>(state.iterations());
    state.counters["paced_ms"] = paced / launches * 1e3;
    state.counters["with_pace_ms"] = total / launches * 1e3;
    state.counters["worst_frame_ms"] = worstFrame * 1e3;
}
BENCHMARK(Launch)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// From the frame in which the player presses the offer's play button to the battle's first drawn frame. The first
// battle of a process loads its scene, templates and atlases; the later ones find them cached.
void OpenBattle(benchmark::State& state) {
    Client client;
    client.LaunchToTown();
    bool first = true;
    for (auto _ : state) {
        client.OfferLevelOne();
        client.Measure();
        client.OpenBattle();
        double seconds = 0;
        for (const double frame : client.frameSeconds) seconds += frame;
        state.SetIterationTime(seconds);
        if (std::exchange(first, false)) state.counters["first_ms"] = seconds * 1e3;
        state.counters["frames"] = static_cast<double>(client.frameSeconds.size());
        client.Await(&Client::IsTurn, "the first turn");
        client.LeaveBattle();
    }
}
BENCHMARK(OpenBattle)->UseManualTime()->Iterations(6)->Unit(benchmark::kMillisecond);

// A script that keeps what it had gathered in a global after "not enough memory": range 0 keeps nothing, 1 strings of
// 4 kB, 2 tables of one number. The town's frames, then the cascade of the first board, with the state at its ceiling.
// `collection_ms` is what one full collection then takes, `errors` counts the script errors logged after the hoard, and
// `battles` the battles that opened.
void HoardedMemory(benchmark::State& state) {
    const char* const hoards[] = {
        "hoard = {}",
        "hoard = {} pcall(function() for i = 1, math.huge do hoard[i] = string.rep('x', 4000) .. i end end)",
        "hoard = {} pcall(function() for i = 1, math.huge do hoard[i] = {i} end end)",
    };
    Client client;
    client.LaunchToTown();
    tf::LuaState& lua = *GameApp::App().LuaMgr->State();
    const double before = CpuSeconds();
    lua.Run(hoards[state.range(0)]);
    state.counters["hoard_s"] = CpuSeconds() - before;
    state.counters["hoard_mb"] = lua.Evaluate("collectgarbage('count')").As<double>().value_or(0) / 1024;
    const double collecting = CpuSeconds();
    lua.Run("collectgarbage()");
    state.counters["collection_ms"] = (CpuSeconds() - collecting) * 1e3;
    int errors = 0;
    struct : tf::Object {
    } listener;
    tf::LogWritten().Add(&listener, [&](const tf::LogLine& line) { errors += line.kind == tf::LogKind::Exception; });
    std::vector<double> town;
    std::vector<double> cascade;
    int battles = 0;
    for (auto _ : state) {
        client.Measure();
        client.Frames(300);
        town.insert(town.end(), client.frameSeconds.begin(), client.frameSeconds.end());
        try {
            client.OfferLevelOne(kCascades[0].board());
            client.OpenBattle();
            client.Await(&Client::IsTurn, "the first turn");
            ++battles;
            client.Measure();
            client.PlayMove(kCascades[0].from, kCascades[0].to);
            cascade.insert(cascade.end(), client.frameSeconds.begin(), client.frameSeconds.end());
            client.LeaveBattle();
        } catch (const std::runtime_error&) {
        }
        state.SetIterationTime(1);
    }
    state.counters["errors"] = errors;
    state.counters["battles"] = battles;
    state.counters["town_p50_ms"] = Percentile(town, 0.5) * 1e3;
    state.counters["town_p99_ms"] = Percentile(town, 0.99) * 1e3;
    state.counters["town_worst_ms"] = Percentile(town, 1.0) * 1e3;
    state.counters["cascade_p50_ms"] = Percentile(cascade, 0.5) * 1e3;
    state.counters["cascade_p99_ms"] = Percentile(cascade, 0.99) * 1e3;
    state.counters["cascade_worst_ms"] = Percentile(cascade, 1.0) * 1e3;
}
BENCHMARK(HoardedMemory)->ArgName("hoard")->DenseRange(0, 2)->UseManualTime()->Iterations(2);

// Launch, town, level list and the cascade that wins, in a window that the software rasteriser draws every frame.
void PeakMemory(benchmark::State& state) {
    const Cascade& cascade = kCascades[2];
    for (auto _ : state) {
        Client client(/*window=*/true);
        client.LaunchToTown();
        client.OfferLevelOne(cascade.board());
        client.OpenBattle();
        client.Await(&Client::IsTurn, "the first turn");
        client.PlayMove(cascade.from, cascade.to);
        client.LeaveBattle();
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

// The largest boards that a level may ask for, of six colours (with five, no fill of 4,096 cells is free of squares),
// a 40x40 board, on which nearly every refill makes new matches, and a 9x9 board of the same colours to weigh them
// against.
Level LargeBoard(int board, bool winnable) {
    const int sizes[][2] = {{64, 64}, {256, 16}, {16, 256}, {40, 40}, {9, 9}};
    Level level = Level::Random(sizes[board][0], sizes[board][1]).Colours(6).Moves(20);
    return winnable ? level.Mission(Mission_ColorA, 10) : level;
}

// The seeded automatic move, made through the battle's touch handlers: most cells of a large board lie off the
// screen, or under the panel.
bool PlayAutomaticMove(Client& client) {
    const std::optional<sim::Move> move = sim::ChooseMove(GameDirector::getInstance());
    if (!move) return false;
    BattleManager& battle = *BattleManager::SharedInstance();
    const int moves = GameDirector::getInstance().getMoveStep();
    const tf::Vec2 from = battle.GetPeiceScreenPosAt(move->from.column, move->from.row);
    const tf::Vec2 to = battle.GetPeiceScreenPosAt(move->to.column, move->to.row);
    // A tap on a special is two touches of its cell.
    for (int touches = move->from == move->to ? 2 : 1; touches > 0; --touches) {
        battle.touchBegin(from);
        battle.touchMoved(to);
        battle.touchEnded(to);
    }
    client.Await(
        [&] { return Client::IsOver() || (GameDirector::current()->getMoveStep() > moves && Client::IsTurn()); },
        "the turn's end", 120);
    return true;
}

// Opens the level in place of level 1's. The engine refuses a board when none of its fills opens with no match and
// a move, which the battle's random seed decides on the largest boards: then the player is back on the level list,
// and tries again. Returns the refusals.
int OpenLargeBattle(Client& client, const Level& level) {
    bool refused = false;
    struct : tf::Object {
    } listener;
    tf::LogWritten().Add(&listener, [&](const tf::LogLine& line) {
        refused = refused || line.text.find("cannot be played") != std::string::npos;
    });
    for (int refusals = 0;; ++refusals) {
        client.OfferLevelOne(level);
        const BattleManager* before = BattleManager::SharedInstance().get();
        refused = false;
        client.Measure();
        client.ClickOn(kOfferPlay);
        client.Await(
            [&] {
                const auto battle = BattleManager::SharedInstance();
                return refused || (battle && battle.get() != before && battle->BattleStatus == BattleStatus_Running);
            },
            "the battle", 60);
        if (!refused) return refusals;
        client.Await([] { return Client::Shows(kLevelOne); }, "the level list");
    }
}

double Sum(const std::vector<double>& frames) {
    double seconds = 0;
    for (const double frame : frames) seconds += frame;
    return seconds;
}

// A level of up to 4,096 cells in place of level 1's: opening it, 7 s of waiting, three automatic moves and leaving
// through the pause dialog; then the same board with a mission that its moves meet, played to its result through the
// bonus, and left. Each phase's frames are CPU time; `peak_MB` is the process's peak resident memory, so run one board
// at a time.
void LargeBattle(benchmark::State& state) {
    const int board = static_cast<int>(state.range(0));
    Client client;
    client.LaunchToTown();
    for (auto _ : state) {
        state.counters["refused"] = OpenLargeBattle(client, LargeBoard(board, false));
        state.counters["open_ms"] = Sum(client.frameSeconds) * 1e3;
        state.counters["open_worst_ms"] = Percentile(client.frameSeconds, 1.0) * 1e3;
        state.counters["open_peak_MB"] = PeakMegabytes();
        client.Await(&Client::IsTurn, "the first turn", 120);
        // A player who waits is shown a swap after 3 s, and the lines that would move after 6 s.
        client.Measure();
        client.Frames(7 * kFramesPerSecond);
        state.counters["idle_p50_ms"] = Percentile(client.frameSeconds, 0.5) * 1e3;
        state.counters["idle_worst_ms"] = Percentile(client.frameSeconds, 1.0) * 1e3;
        client.Measure();
        for (int move = 0; move < 3 && PlayAutomaticMove(client); ++move) {
        }
        state.counters["turn_frames"] = static_cast<double>(client.frameSeconds.size());
        state.counters["turn_p50_ms"] = Percentile(client.frameSeconds, 0.5) * 1e3;
        state.counters["turn_p99_ms"] = Percentile(client.frameSeconds, 0.99) * 1e3;
        state.counters["turn_worst_ms"] = Percentile(client.frameSeconds, 1.0) * 1e3;
        state.counters["turn_peak_MB"] = PeakMegabytes();
        client.Measure();
        client.LeaveBattle();
        state.counters["leave_ms"] = Sum(client.frameSeconds) * 1e3;
        state.counters["leave_worst_ms"] = Percentile(client.frameSeconds, 1.0) * 1e3;

        OpenLargeBattle(client, LargeBoard(board, true));
        client.Await(&Client::IsTurn, "the first turn", 120);
        client.Measure();
        int moves = 0;
        while (!Client::IsOver() && PlayAutomaticMove(client)) ++moves;
        client.Await(&Client::IsOver, "the result", 120);
        state.counters["won_moves"] = moves;
        state.counters["won_frames"] = static_cast<double>(client.frameSeconds.size());
        state.counters["won_p50_ms"] = Percentile(client.frameSeconds, 0.5) * 1e3;
        state.counters["won_worst_ms"] = Percentile(client.frameSeconds, 1.0) * 1e3;
        state.counters["won_peak_MB"] = PeakMegabytes();
        client.Measure();
        client.LeaveBattle();
        state.counters["result_leave_worst_ms"] = Percentile(client.frameSeconds, 1.0) * 1e3;
        state.SetIterationTime(1);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(LargeBattle)->ArgName("board")->DenseRange(0, 4)->UseManualTime()->Iterations(1);

// Two colour bombs swapped in the middle of the 64x64 board (board 0) and of the 9x9 one: every piece of the board
// bursts at once, and the board falls anew. `frames` and the times are those of the turn.
void LargeBurst(benchmark::State& state) {
    const int side = state.range(0) == 0 ? 64 : 9;
    Picture picture(side, std::string(side, '.'));
    const Cell middle{side / 2 - 1, side / 2};
    picture[side - 1 - middle.row].replace(middle.column, 2, "@@");
    Client client;
    client.LaunchToTown();
    for (auto _ : state) {
        OpenLargeBattle(client, Level(picture).Colours(6).Moves(20));
        client.Await(&Client::IsTurn, "the first turn", 120);
        client.Frames(kFramesPerSecond / 2);
        client.Measure();
        client.PlayMove(middle, middle + Cell{1, 0});
        state.counters["frames"] = static_cast<double>(client.frameSeconds.size());
        state.counters["p50_ms"] = Percentile(client.frameSeconds, 0.5) * 1e3;
        state.counters["p99_ms"] = Percentile(client.frameSeconds, 0.99) * 1e3;
        state.counters["worst_ms"] = Percentile(client.frameSeconds, 1.0) * 1e3;
        client.LeaveBattle();
        state.SetIterationTime(1);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(LargeBurst)->ArgName("board")->Arg(0)->Arg(1)->UseManualTime()->Iterations(1);

// The town behind the console's log view, which shows 150 lines that are each too long for one row, in turns with the
// town behind the closed console, 120 frames of each a round. The frames run unpaced. `cpu_ratio` and `wall_ratio`
// are the open frame's median over the closed one's; in a window (range 1) the rasteriser's threads are in the CPU
// time, and the wall time is what the frame rate shows.
void ConsoleLog(benchmark::State& state) {
    constexpr tf::Vec2 kEntry{85, 250};
    constexpr tf::Vec2 kLogTab{20, 462};
    constexpr int kFramesEach = 120;
    Client client(/*window=*/state.range(0) != 0);
    client.LaunchToTown();
    tf::Application::SetTargetFrameRate(100000);
    client.Press(tf::Key::Escape);
    client.Choose(kSettingsConsole);
    client.Await([] { return tf::Node::FindInWorld("console") != nullptr; }, "the console");
    client.Frames(2);
    const auto toggle = [&](tf::Vec2 where) {
        client.Click(where);
        client.Frames(3);
    };
    toggle(kEntry);
    toggle(kLogTab);
    for (int line = 0; line < 150; ++line) {
        tf::LogInfo(
            fmt::format("[res] bundle {} of the town's atlases loaded from the persistent folder, after its "
                        "size and digest were checked against the manifest",
                        line));
    }
    std::vector<double> open[2];
    std::vector<double> closed[2];
    const auto keep = [&](std::vector<double>(&into)[2]) {
        client.Measure();
        client.Frames(kFramesEach);
        into[0].insert(into[0].end(), client.frameSeconds.begin(), client.frameSeconds.end());
        into[1].insert(into[1].end(), client.frameWallSeconds.begin(), client.frameWallSeconds.end());
    };
    for (auto _ : state) {
        keep(open);
        toggle(kEntry);
        keep(closed);
        toggle(kEntry);
    }
    state.counters["open_ms"] = Percentile(open[0], 0.5) * 1e3;
    state.counters["closed_ms"] = Percentile(closed[0], 0.5) * 1e3;
    state.counters["open_wall_ms"] = Percentile(open[1], 0.5) * 1e3;
    state.counters["closed_wall_ms"] = Percentile(closed[1], 0.5) * 1e3;
    state.counters["cpu_ratio"] = Percentile(open[0], 0.5) / Percentile(closed[0], 0.5);
    state.counters["wall_ratio"] = Percentile(open[1], 0.5) / Percentile(closed[1], 0.5);
}
BENCHMARK(ConsoleLog)->ArgName("window")->DenseRange(0, 1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace testing_support
