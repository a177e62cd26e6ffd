/*
 * Wins the first level in the built program as a player would, with mouse, keys and pictures of
 * the screen. The game is first played headless inside the test, where nodes and engine can be
 * read, to fill a Guide with pictures of the screens, places to click and the colours of the
 * pieces. A Player then uses that Guide on the program's window on a virtual display. Two runs
 * share one data folder, so that the second can show that the win was kept.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "client/battle/controller/battle_manager.h"
#include "engine/turn/game_director.h"
#include "platform/ui/ui_rect.h"
#include "tests/client/fixtures/client_test.h"
#include "tests/e2e/window_player.h"
#include "tests/e2e/window_sight.h"
#include "tests/e2e/x_window.h"
#include "tests/platform/fixtures/virtual_display.h"
#include "tools/sim/player.h"

namespace {

using namespace testing_support;
using MatchThree::GameDirector;
using tf::Vec2;

// The paths end with a slash so that a child's name can be appended, as in kTown + "play".
const std::string kTown = "/Canvas/TownHud(Clone)/";
const std::string kList = "/Canvas/LevelList(Clone)/";
const std::string kPanel = "/Canvas/BattlePanel(Clone)/";
const std::string kOffer = "/CanvasTop/LevelDialog(Clone)/panel/";
const std::string kContinue = "/CanvasTop/ContinueDialog(Clone)/panel/";
const std::string kResult = "/CanvasTop/ResultDialog(Clone)/panel/";
const std::string kSettings = "/CanvasTop/SettingsDialog(Clone)/panel/";

class WindowPlay : public ClientTest {
protected:
    static bool Shows(const std::string& path) {
        const tf::Node* node = tf::Node::FindInWorld(path);
        return node && node->IsActiveInWorld();
    }
    // Maps two opposite corners to the screen and spans the area between them, so that it can be
    // laid over a screenshot.
    static tf::Rect AreaOf(const std::string& path) {
        const tf::UiRect& rect = tf::UiRect::Of(NodeAt(path));
        const Vec2 low = rect.ToScreen(rect.Area().Min());
        const Vec2 high = rect.ToScreen(rect.Area().Max());
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static Vec2 CentreOf(const std::string& path) { return AreaOf(path).Center(); }
    static GameDirector& Engine() { return GameDirector::getInstance(); }
    // The engine may already wait for a swap while one is still showing, so both are asked before
    // a move is made or the board is pictured.
    static bool IsTurn() {
        return Engine().MatchState() == MatchThree::GameState_WaitSwap && !sim::IsSwapShowing(Engine().level());
    }

    // Waits for the button, and for its dialog to come to rest.
    void Choose(const std::string& path) {
        ASSERT_TRUE(Await([&] { return Shows(path); })) << path;
        Pass(0.6f);
        Click(path);
        Frames(4);
    }

    // Needs a board at rest on the player's turn: the kinds come from the engine and the colours
    // from a picture, and the two must show the same moment.
    void LearnTheBoard(Guide& guide) {
        const auto battle = BattleManager::SharedInstance();
        const MatchThree::MatchDataPool& pool = Engine().level();
        guide.columns = MatchThree::MatchDataPool::TotalNumColumns;
        guide.rows = MatchThree::MatchDataPool::TotalNumRows;
        for (int column = 0; column < guide.columns; ++column) {
            // Filled column by column, and complete before guide.Cell is used below.
            for (int row = 0; row < guide.rows; ++row) guide.cells.push_back(battle->GetPeiceScreenPosAt(column, row));
        }
        // 12% of the distance between two columns: cells 100 pixels apart give a radius of 12,
        // which keeps the samples to the middle of a piece.
        guide.cellRadius = (guide.Cell(1, 0).x - guide.Cell(0, 0).x) * 0.12f;
        const tf::Picture board = Shoot("board");
        // Where the pause's glyph is: the rest of the button looks the same as the skip.
        const tf::Rect pause = AreaOf(kPanel + "Bottom/pause");
        // The middle half of the button each way: one that starts at 40 and is 80 wide is compared
        // from 60 to 100.
        guide.turn = {board,
                      {pause.x + pause.width / 4, pause.y + pause.height / 4, pause.width / 2, pause.height / 2}};
        // Samples of each kind, keyed by the engine's type number.
        std::map<int, std::vector<Rgb>> seen;
        for (int column = 0; column < guide.columns; ++column) {
            for (int row = 0; row < guide.rows; ++row) {
                const MatchThree::Pieces* piece = pool.piecesAt(column, row);
                // Empty cells and pieces that are not of a base colour would spoil the averages.
                if (!piece || !piece->isBaseColorTypePieces()) continue;
                seen[piece->PiecesType].push_back(MeanAround(board, guide.Cell(column, row), guide.cellRadius));
            }
        }
        // Averages each channel over a kind's samples: reds of 200 and 210 give 205. A kind is in
        // the map only once it has a sample, so the count is never zero.
        for (const auto& [type, colours] : seen) {
            Rgb sum;
            for (const Rgb& colour : colours) sum = {sum.r + colour.r, sum.g + colour.g, sum.b + colour.b};
            const auto count = static_cast<float>(colours.size());
            guide.pieces[type] = {sum.r / count, sum.g / count, sum.b / count};
        }
    }

    // Goes once through the screens in the order a player meets them. Time passes before a picture
    // is taken, so that it shows a screen at rest, and each is kept with the area by which the
    // screen is recognised.
    void Learn(Guide& guide) {
        app->Start();
        ASSERT_TRUE(Await([] { return Shows(kTown + "play"); }));
        Pass(1);
        guide.town = {Shoot("town"), AreaOf(kTown + "play")};
        guide.townPlay = CentreOf(kTown + "play");
        Choose(kTown + "play");
        ASSERT_TRUE(Await([] { return Shows(kList + "levels/level1"); }));
        Pass(1);
        // The entry of level 2 tells the lists apart: it is pictured here before the win and again
        // in openList after it.
        guide.lockedList = {Shoot("levels"), AreaOf(kList + "levels/level2")};
        guide.level1 = CentreOf(kList + "levels/level1");
        guide.listBack = CentreOf(kList + "back");
        Choose(kList + "levels/level1");
        ASSERT_TRUE(Await([] { return Shows(kOffer + "play"); }));
        Pass(1);
        guide.offer = {Shoot("offer"), AreaOf(kOffer + "play")};
        guide.offerPlay = CentreOf(kOffer + "play");
        guide.moreMoves = CentreOf(kOffer + "boosters/icon_moves");
        Choose(kOffer + "play");
        ASSERT_TRUE(Await(&IsTurn));
        Pass(0.5f);
        // Asked again after half a second, in case something began to move since the first answer.
        ASSERT_TRUE(Await(&IsTurn));
        LearnTheBoard(guide);

        // The headless game is only to learn from. It runs out of moves once, short of a goal it cannot reach, to see
        // more moves offered; then it wins with the engine's own moves, and as many as it needs.
        ASSERT_TRUE(
            RunLua("local pool = GameScene.Director._level; heldGoal, pool.missionTargetList = "
                   "pool.missionTargetList, {500}; pool.RemainStep = 1"));
        // Spends the only step left, with the replaced goal unmet, which brings up the offer of
        // more moves.
        ASSERT_TRUE(sim::StartMove(Engine(), sim::ChooseMove(Engine()).value()));
        ASSERT_TRUE(Await([] { return Shows(kContinue + "playOn"); }));
        Pass(1);
        guide.outOfMoves = {Shoot("out_of_moves"), AreaOf(kContinue + "playOn")};
        guide.playOn = CentreOf(kContinue + "playOn");
        Choose(kContinue + "playOn");
        ASSERT_TRUE(Await(&IsTurn));
        // The goal was kept in a Lua global, since a local would have ended with the chunk that
        // set it.
        ASSERT_TRUE(RunLua("GameScene.Director._level.missionTargetList = heldGoal"));
        Engine().increaseStep(40);
        // Each round waits for a turn or for the skip. A turn gets one more move; the skip, or 120
        // seconds with neither, ends the loop.
        while (Await([] { return Shows(kPanel + "Bottom/skip") || IsTurn(); }, 120.0f) &&
               !Shows(kPanel + "Bottom/skip")) {
            const sim::Move move = sim::ChooseMove(Engine()).value();
            ASSERT_TRUE(sim::StartMove(Engine(), move));
            Frames(2);
        }
        // A won level's bonus offers the skip where a turn offers the pause, and the player tells them apart.
        ASSERT_FALSE(guide.turn.IsIn(Shoot("bonus")));
        Choose(kPanel + "Bottom/skip");
        ASSERT_TRUE(Await([] { return Shows(kResult + "close"); }));
        Pass(2);
        guide.result = {Shoot("result"), AreaOf(kResult + "next")};
        guide.resultClose = CentreOf(kResult + "close");
        Choose(kResult + "close");
        ASSERT_TRUE(Await([] { return Shows(kList + "levels/level1"); }));
        Pass(1);
        // The same area as lockedList, now that level 1 is won.
        guide.openList = {Shoot("levels_won"), AreaOf(kList + "levels/level2")};
        Choose(kList + "back");
        ASSERT_TRUE(Await([] { return Shows(kTown + "play"); }));
        Pass(1);
        Press(tf::Key::Escape);
        ASSERT_TRUE(Await([] { return Shows(kSettings + "quit"); }));
        Pass(1);
        guide.settings = {Shoot("settings"), AreaOf(kSettings + "quit")};
        guide.quit = CentreOf(kSettings + "quit");
    }
};

// The built program in a window, until it quits or this ends.
class Program {
public:
    Program(const std::filesystem::path& data, const std::filesystem::path& log) {
        const std::string program = (BuildFolder() / "bin/trefoil").string();
        pid_ = fork();
        if (pid_ == 0) {
            // Set in the child only, so the test's own environment stays as it was.
            setenv("ALSOFT_DRIVERS", "null", 1);
            // Opened for appending, so that the log of the second run follows that of the first.
            if (!freopen(log.c_str(), "a", stderr)) _exit(127);
            execl(program.c_str(), program.c_str(), "--data", data.c_str(), nullptr);
            // Reached only if execl fails. _exit leaves out the exit handlers and buffers that the
            // child copied from the test process.
            _exit(127);
        }
    }
    ~Program() {
        // Zero means the process has already been reaped, and -1 that fork failed; kill(-1) would
        // signal every process it may reach.
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        // Waits for the end, so that a later run does not find the data folder still in use.
        waitpid(pid_, nullptr, 0);
    }
    // A copy would signal and reap the same process a second time.
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit status, or nothing when it still runs after so many seconds.
    std::optional<int> Wait(float seconds) {
        // Asks every tenth of a second, and at least once: Wait(0) answers without sleeping.
        for (float waited = 0;; waited += 0.1f) {
            int status = 0;
            if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
                // Forgotten once reaped, because the system may give the number to another
                // process. The status stays in ended_ for later calls.
                pid_ = 0;
                // An end by a signal is told as a shell would: SIGTERM gives 128 + 15 = 143.
                ended_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (ended_ || waited >= seconds) return ended_;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    // For a test that fails: whether the program still runs.
    std::string State() {
        const std::optional<int> status = Wait(0);
        return status ? fmt::format("the program has ended with status {}", *status) : "the program still runs";
    }

private:
    pid_t pid_ = 0;
    std::optional<int> ended_;
};

TEST_F(WindowPlay, APlayerWinsTheFirstLevelWithTheMouseAndFindsItWonAfterARestart) {
    Guide guide;
    // An ASSERT inside Learn returns from Learn only; this stops the test too, before it plays
    // with half a guide.
    ASSERT_NO_FATAL_FAILURE(Learn(guide));
    ASSERT_EQ(guide.pieces.size(), 4u);

    const VirtualDisplay desktop;
    // Outlives both programs below, so the second starts from what the first saved.
    const TempFolder played;
    const std::filesystem::path log = played / "log";
    // Starts from the town, so the caller must have brought the player back there.
    const auto quit = [&](Player& player, const XWindow& window, Program& program) {
        ASSERT_TRUE(player.See(guide.town));
        window.Press("Escape");
        ASSERT_TRUE(player.SeeAtRest(guide.settings));
        window.Click(guide.quit);
        EXPECT_EQ(program.Wait(30), 0);
    };
    {
        // The block ends this program before the next one starts on the same data.
        Program program(played / "data", log);
        const XWindow window("Trefoil");
        Player player(guide, window);
        ASSERT_TRUE(player.See(guide.town, 60)) << ReadFile(log);
        ASSERT_TRUE(player.Go(guide.town, guide.townPlay, guide.lockedList));
        ASSERT_TRUE(player.Go(guide.lockedList, guide.level1, guide.offer));
        // The dialog must have come to rest, or the click could miss a button that is still
        // moving.
        ASSERT_TRUE(player.SeeAtRest(guide.offer));
        window.Click(guide.moreMoves);
        ASSERT_TRUE(player.Leave(guide.offer, guide.offerPlay)) << player.Seen();
        ASSERT_TRUE(player.WinTheLevel(200)) << player.moves << " moves, " << player.losses << " levels lost; "
                                             << player.Seen() << "; " << program.State() << "\n"
                                             << ReadFile(log);
        ASSERT_TRUE(player.Go(guide.openList, guide.listBack, guide.town));
        quit(player, window, program);
    }
    {
        Program program(played / "data", log);
        const XWindow window("Trefoil");
        Player player(guide, window);
        ASSERT_TRUE(player.See(guide.town, 60));
        EXPECT_TRUE(player.Go(guide.town, guide.townPlay, guide.openList));
        // Seeing the open list is not enough: the locked look must also be absent, or the two
        // pictures would not tell a won level from a new one.
        EXPECT_FALSE(guide.lockedList.IsIn(player.Grab()));
        // Back from the list to the town, where quit begins.
        window.Press("Escape");
        quit(player, window, program);
    }
    // Covers both runs, since they append to one log.
    EXPECT_THAT(ReadFile(log),
                testing::Not(testing::AnyOf(testing::HasSubstr("[E]"), testing::HasSubstr("script error"))));
}

}  // namespace
