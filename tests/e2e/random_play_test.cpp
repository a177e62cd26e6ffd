#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/battle/controller/battle_manager.h"
#include "engine/board/match_data_pool.h"
#include "platform/host/application.h"
#include "platform/scene/node.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/widgets/button.h"
#include "tests/client/fixtures/client_test.h"
#include "tools/sim/player.h"

namespace {

using tf::Vec2;

// A player who does not know the rules: clicks, drags and Escape, anywhere, for a while of game time.
// TREFOIL_PLAY_MINUTES sets how long, a short game by default, and TREFOIL_PLAY_SEED which game.
class RandomPlay : public testing_support::ClientTest {
protected:
    static float Minutes() {
        const char* minutes = std::getenv("TREFOIL_PLAY_MINUTES");
        return minutes ? std::stof(minutes) : 1.5f;
    }

    // A small generator of our own, so that a seed gives the same game with every standard library.
    int Draw(int end) {
        state_ = state_ * 6364136223846793005u + 1442695040888963407u;
        return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(end));
    }
    float DrawShare() { return static_cast<float>(Draw(10001)) / 10000.0f; }
    Vec2 AnyPoint() { return Vec2(DrawShare() * 1080.0f, DrawShare() * 1920.0f); }

    // The buttons that a player could press now.
    static std::vector<tf::Button*> Buttons() {
        std::vector<tf::Button*> buttons;
        for (const char* canvas : {"/Canvas", "/CanvasTop"}) {
            const tf::Node* node = tf::Node::FindInWorld(canvas);
            if (!node) continue;
            for (tf::Button* button : node->GetAllInChildren<tf::Button>()) {
                if (button->node().IsActiveInWorld() && button->IsInteractable()) buttons.push_back(button);
            }
        }
        return buttons;
    }

    static bool InBattle() {
        const tf::Node* dialogs = tf::Node::FindInWorld("/CanvasTop");
        if (!dialogs || !BattleManager::SharedInstance() || !tf::Node::FindInWorld("/Canvas/BattlePanel(Clone)")) {
            return false;
        }
        return std::ranges::none_of(dialogs->Children(), [](const tf::Node& child) {
            return child.IsActiveInWorld() && child.name.ends_with("Dialog(Clone)");
        });
    }

    // One thing a player might do. Buttons are favoured, since clicks at random seldom find the small ones, but less
    // where there are few: the town's buildings are in the world. A battle is mostly dragging, so that some are played
    // to their end.
    void Act() {
        const bool inBattle = InBattle();
        const std::vector<tf::Button*> buttons = Buttons();
        const int choice = Draw(100);
        if (choice < (inBattle ? 8 : std::min(40, 8 * static_cast<int>(buttons.size())))) {
            const tf::UiRect& rect = tf::UiRect::Of(buttons[Draw(static_cast<int>(buttons.size()))]->node());
            return Click(rect.ToScreen(rect.Area().Center()));
        }
        if (choice < (inBattle ? 15 : 60)) return Click(AnyPoint());
        if (choice < 88) return inBattle ? DragOnBoard() : Drag(AnyPoint(), AnyPoint(), Draw(8));
        if (choice < 92) return Press(tf::Key::Escape);
        // Now and then a frame is drawn, as a player would see it, and kept where TREFOIL_PICTURES says.
        if (choice < 94) return static_cast<void>(Shoot(fmt::format("random_{:05}", ++shots_)));
        Frames(Draw(180));
    }

    // Mostly onto a neighbouring cell, and often as one who sees the board: a possible move.
    void DragOnBoard() {
        const auto battle = BattleManager::SharedInstance();
        const auto at = [&](MatchThree::CoordinateInt cell) {
            return battle->GetPeiceScreenPosAt(cell.column, cell.row);
        };
        MatchThree::GameDirector& engine = MatchThree::GameDirector::getInstance();
        if (engine.MatchState() == MatchThree::GameState_WaitSwap && Draw(2) == 0) {
            if (const std::optional<sim::Move> move = sim::ChooseMove(engine)) {
                if (move->from == move->to) return Click(at(move->from)), Click(at(move->from));
                return Drag(at(move->from), at(move->to), 1 + Draw(3));
            }
        }
        const MatchThree::CoordinateInt from{Draw(MatchThree::MatchDataPool::TotalNumColumns),
                                             Draw(MatchThree::MatchDataPool::TotalNumRows)};
        const int direction = Draw(4);
        const MatchThree::CoordinateInt to{from.column + (direction == 0) - (direction == 1),
                                           from.row + (direction == 2) - (direction == 3)};
        Drag(at(from), at(to), 1 + Draw(3));
    }

    void Launch() {
        app->Start();
        Frames(1);
    }

    // The screens and dialogs that are up, so that a run can tell where it went.
    void Note() {
        static const std::pair<const char*, const char*> kPlaces[] = {
            {"town", "/Canvas/TownHud(Clone)"},
            {"levels", "/Canvas/LevelList(Clone)"},
            {"level offer", "/CanvasTop/LevelDialog(Clone)"},
            {"battle", "/Canvas/BattlePanel(Clone)"},
            {"pause", "/CanvasTop/PauseDialog(Clone)"},
            {"more moves", "/CanvasTop/ContinueDialog(Clone)"},
            {"result", "/CanvasTop/ResultDialog(Clone)"},
            {"tower", "TowerMap(Clone)"},
            {"machine", "Machine(Clone)"},
            {"puzzle", "PullPuzzle(Clone)"},
            {"settings", "/CanvasTop/SettingsDialog(Clone)"},
            {"console", "console"},
        };
        for (const auto& [name, path] : kPlaces) {
            if (tf::Node::FindInWorld(path)) ++visits[name];
        }
    }

    std::map<std::string, int> visits;

private:
    int shots_ = 0;
    uint64_t state_ = std::getenv("TREFOIL_PLAY_SEED") ? std::stoull(std::getenv("TREFOIL_PLAY_SEED")) : 20261228;
};

TEST_F(RandomPlay, EndsWithoutAScriptErrorAcrossEveryScreen) {
    const long frames = static_cast<long>(Minutes() * 60.0f * kFramesPerSecond);
    int launches = 1;
    Launch();
    // Frames of the games before this one, which a restart counts afresh.
    long past = 0;
    while (past + tf::Time().frame < frames) {
        Act();
        Frames(1 + Draw(20));
        Note();
        // The settings' way out ends the game: the player starts it again.
        if (tf::Application::ExitStatus()) {
            ASSERT_EQ(*tf::Application::ExitStatus(), 0);
            past += tf::Time().frame;
            Restart();
            Launch();
            ++launches;
        }
    }
    for (const auto& [name, count] : visits) std::cout << name << ": " << count << " actions\n";
    std::cout << launches << " launches\n";
    EXPECT_THAT(log.problems, testing::Each(testing::HasSubstr("[mmkv] un-support")));
    EXPECT_GT(visits["battle"], 0);
}

}  // namespace
