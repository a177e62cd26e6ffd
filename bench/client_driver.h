// Drives the real client on the packed sample content as a player would, headless or in a window, and keeps what
// each frame cost: the benchmarks of client_bench share it.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/app.h"
#include "client/battle/controller/battle_manager.h"
#include "engine/turn/game_director.h"
#include "platform/host/application.h"
#include "platform/host/input.h"
#include "platform/render/draw_list.h"
#include "platform/render/render_system.h"
#include "platform/scene/node.h"
#include "platform/ui/ui_rect.h"
#include "tests/engine/fixtures/level.h"
#include "tests/support/folders.h"
#include "tools/sim/player.h"

namespace testing_support {

using namespace MatchThree;

inline const std::string kTownPlay = "/Canvas/TownHud(Clone)/play";
inline const std::string kLevelOne = "/Canvas/LevelList(Clone)/levels/level1";
inline const std::string kOfferPlay = "/CanvasTop/LevelDialog(Clone)/panel/play";
inline const std::string kPauseLeave = "/CanvasTop/PauseDialog(Clone)/panel/leave";
inline const std::string kResultRetry = "/CanvasTop/ResultDialog(Clone)/panel/retry";
inline const std::string kSettingsConsole = "/CanvasTop/SettingsDialog(Clone)/panel/console";

inline constexpr int kFramesPerSecond = 60;

// CPU time of the whole process, which counts the client's worker threads too.
inline double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

inline double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The value below which `share` of the samples lie.
inline double Percentile(std::vector<double> samples, double share) {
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

}  // namespace testing_support
