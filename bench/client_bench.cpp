// The real client on the packed sample content: the launch, opening a battle, and the heaviest cascade that one swap
// sets off. Headless, each frame is collected and batched as a display would, but not rasterised, so the figures are
// the client's own work: scripts, engine, scene and batching. The goals: a launch of 300 ms apart from its loading
// bar's pace, a battle open in 100 ms, and cascade frames of 2 ms at the 99th percentile with at most 40 draw calls.
//
// PeakMemory opens a real window and has every frame drawn, and reads the process's peak resident memory; the goal is
// 300 MB with the software rasteriser. It needs a display (Xvfb will do), since the window refuses SDL's offscreen
// driver. Run it alone: the peak is the whole process's. ConsoleLog weighs the town's frame with the console's log
// view open against the same frame with the console closed, headless and in such a window.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include "app/app.h"
#include "client/battle/controller/battle_manager.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/media/audio_manager.h"
#include "client/shell/root/game_app.h"
#include "engine/turn/game_director.h"
#include "platform/base/log.h"
#include "platform/host/application.h"
#include "platform/host/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/scene/node.h"
#include "platform/script/marshal.h"
#include "platform/ui/ui_rect.h"
#include "tests/engine/fixtures/level.h"
#include "tests/support/folders.h"
#include "tools/sim/player.h"

namespace testing_support {
namespace {

using namespace MatchThree;

const std::string kTownPlay = "/Canvas/TownHud(Clone)/play";
const std::string kLevelOne = "/Canvas/LevelList(Clone)/levels/level1";
const std::string kOfferPlay = "/CanvasTop/LevelDialog(Clone)/panel/play";
const std::string kPauseLeave = "/CanvasTop/PauseDialog(Clone)/panel/leave";
const std::string kResultRetry = "/CanvasTop/ResultDialog(Clone)/panel/retry";
const std::string kSettingsConsole = "/CanvasTop/SettingsDialog(Clone)/panel/console";

constexpr int kFramesPerSecond = 60;

// CPU time of the whole process, which counts the client's worker threads too.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The value below which `share` of the samples lie.
double Percentile(std::vector<double> samples, double share) {
    if (samples.empty()) return 0.0;
    std::ranges::sort(samples);
    const auto rank = static_cast<size_t>(std::ceil(share * static_cast<double>(samples.size())));
    return samples[std::clamp<size_t>(rank, 1, samples.size()) - 1];
}

// The client and a pointer to play it with. Every frame's CPU time and draw calls are kept until Measure clears them.
class Client {
public:
    // `window`: a real window, drawn by the GL driver every frame; otherwise headless, batched only.
    explicit Client(bool window = false) : app_(App::Options{BuildFolder() / "content", data_.Path(), !window}) {
        if (window) return;
        tf::Use<tf::RenderSystem>().frameSettled.Add([this] {
            tf::Use<tf::RenderSystem>().Collect(list_);
            int calls = 0;
            for (const tf::DrawList::Pass& pass : list_.Passes()) {
                calls += static_cast<int>(
                    std::ranges::count_if(pass.batches, [](const auto& batch) { return batch.indexCount > 0; }));
            }
            drawCalls.push_back(calls);
        });
    }

    void Start() { app_.Start(); }

    void Frame() {
        const double before = CpuSeconds();
        const double wallBefore = WallSeconds();
        app_.Step();
        frameSeconds.push_back(CpuSeconds() - before);
        frameWallSeconds.push_back(WallSeconds() - wallBefore);
        if (tf::Application::ExitStatus()) throw std::runtime_error("the client quit");
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame) Frame();
    }

    // Throws when the condition does not hold within so much game time.
    void Await(const std::function<bool()>& condition, const std::string& what, float seconds = 30.0f) {
        for (int left = static_cast<int>(seconds * kFramesPerSecond); !condition(); --left) {
            if (left <= 0) throw std::runtime_error("still waiting for " + what);
            Frame();
        }
    }

    static bool Shows(const std::string& path) {
        const tf::Node* node = tf::Node::FindInWorld(path);
        return node && node->IsActiveInWorld();
    }

    void Click(tf::Vec2 position) { Drag(position, position); }

    // Waits for the button and for its dialog to come to rest, as a player would.
    void AwaitButton(const std::string& path) {
        Await([&] { return Shows(path); }, path);
        Frames(kFramesPerSecond / 2);
    }

    void ClickOn(const std::string& path) {
        const tf::UiRect& rect = tf::UiRect::Of(*tf::Node::FindInWorld(path));
        Click(rect.ToScreen(rect.Area().Center()));
    }

    void Choose(const std::string& path) {
        AwaitButton(path);
        ClickOn(path);
    }

    void Drag(tf::Vec2 from, tf::Vec2 to) {
        tf::Input::PostPointer(tf::PointerAction::Press, from);
        Frame();
        if (from != to) {
            tf::Input::PostPointer(tf::PointerAction::Move, to);
            Frame();
        }
        tf::Input::PostPointer(tf::PointerAction::Release, to);
        Frame();
    }

    void Press(tf::Key key) {
        for (const bool down : {true, false}) {
            tf::Input::PostKey(key, down);
            Frame();
        }
    }

    void LaunchToTown() {
        Start();
        Await([] { return !tf::Node::FindInWorld("LoadingPanel") && Shows(kTownPlay); }, "the town");
    }

    // From the town or the level list to level 1's offer. `board` replaces the level's own.
    void OfferLevelOne(const std::optional<Level>& board = {}) {
        if (Shows(kTownPlay)) Choose(kTownPlay);
        Choose(kLevelOne);
        AwaitButton(kOfferPlay);
        if (board) BattleManager::set_level_info(board->Text());
    }

    // Plays from the click on the offer up to the first drawn frame of the battle, which is the frame in which it
    // opened.
    void OpenBattle() {
        const BattleManager* before = BattleManager::SharedInstance().get();
        ClickOn(kOfferPlay);
        Await(
            [&] {
                const auto battle = BattleManager::SharedInstance();
                return battle && battle.get() != before && battle->BattleStatus == BattleStatus_Running;
            },
            "the battle");
    }

    // The battle's director goes when the battle ends, so it is asked for afresh each time.
    static bool IsTurn() {
        const GameDirector* engine = GameDirector::current();
        return engine && engine->MatchState() == GameState_WaitSwap && !sim::IsSwapShowing(engine->level());
    }

    static bool IsOver() {
        const GameDirector* engine = GameDirector::current();
        return !engine || engine->MatchState() == GameState_GameOver;
    }

    // Swaps with the pointer and plays until the engine waits for the next move, or until the game is over.
    void PlayMove(Cell from, Cell to) {
        const BattleManager& battle = *BattleManager::SharedInstance();
        const int moves = GameDirector::getInstance().getMoveStep();
        Drag(battle.GetPeiceScreenPosAt(from.column, from.row), battle.GetPeiceScreenPosAt(to.column, to.row));
        Await([&] { return IsOver() || (GameDirector::current()->getMoveStep() > moves && IsTurn()); },
              "the turn's end", 120);
    }

    // From a battle in play or from its result.
    void LeaveBattle() {
        if (IsOver()) {
            AwaitButton(kResultRetry);
            Press(tf::Key::Escape);
        } else {
            Press(tf::Key::Escape);
            Choose(kPauseLeave);
        }
        Await([] { return Shows(kLevelOne); }, "the level list");
    }

    // Forgets what the frames so far cost.
    void Measure() {
        frameSeconds.clear();
        frameWallSeconds.clear();
        drawCalls.clear();
    }

    std::vector<double> frameSeconds;
    std::vector<double> frameWallSeconds;
    std::vector<int> drawCalls;

private:
    TempFolder data_;
    App app_;
    tf::DrawList list_;
};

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

struct Cascade {
    Level (*board)();
    Cell from;
    Cell to;
};

const Cascade kCascades[] = {
    {&ClearerCascade, {4, 4}, {5, 4}},
    {&ColourBombPair, {4, 4}, {5, 4}},
    {&ClearerCascadeThatWins, {4, 4}, {5, 4}},
};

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
