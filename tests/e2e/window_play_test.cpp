#include <chrono>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "client/battle/controller/battle_manager.h"
#include "engine/turn/game_director.h"
#include "platform/ui/ui_rect.h"
#include "tests/client/fixtures/client_test.h"
#include "tests/e2e/x_window.h"
#include "tests/platform/fixtures/pictures.h"
#include "tests/platform/fixtures/virtual_display.h"
#include "tools/sim/player.h"

namespace {

using namespace testing_support;
using MatchThree::GameDirector;
using tf::Vec2;

const std::string kTown = "/Canvas/TownHud(Clone)/";
const std::string kList = "/Canvas/LevelList(Clone)/";
const std::string kPanel = "/Canvas/BattlePanel(Clone)/";
const std::string kOffer = "/CanvasTop/LevelDialog(Clone)/panel/";
const std::string kContinue = "/CanvasTop/ContinueDialog(Clone)/panel/";
const std::string kResult = "/CanvasTop/ResultDialog(Clone)/panel/";
const std::string kSettings = "/CanvasTop/SettingsDialog(Clone)/panel/";

struct Rgb {
    float r = 0, g = 0, b = 0;
    float Distance(const Rgb& other) const {
        return std::max({std::abs(r - other.r), std::abs(g - other.g), std::abs(b - other.b)});
    }
};

// The mean colour of a square around a point of the picture, from the bottom left.
Rgb MeanAround(const tf::Picture& picture, Vec2 centre, float radius) {
    Rgb sum;
    int count = 0;
    for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y) {
        for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x) {
            if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
            const tf::Color32 pixel = PixelAt(picture, Vec2(x, y));
            sum = {sum.r + pixel.r, sum.g + pixel.g, sum.b + pixel.b};
            ++count;
        }
    }
    return count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : Rgb{};
}

// Part of the logical screen, as the client drew it headless.
struct Sight {
    tf::Picture picture;
    tf::Rect area;

    // Whether a grab of the window shows the same there, with the window's smaller scale and some motion allowed.
    bool IsIn(const tf::Picture& window) const {
        constexpr int kSide = 6;
        int alike = 0;
        for (int i = 0; i < kSide; ++i) {
            for (int j = 0; j < kSide; ++j) {
                const Vec2 point(area.x + area.width * (i + 0.5f) / kSide, area.y + area.height * (j + 0.5f) / kSide);
                const Rgb expected = MeanAround(picture, point, 6);
                const Rgb found = MeanAround(window, XWindow::ToPicture(window.width, window.height, point), 2);
                alike += expected.Distance(found) < 40;
            }
        }
        return alike >= kSide * kSide * 4 / 5;
    }
};

// What a player learns of the game by looking at it: where things are, and what they look like. The client learns it
// here running headless in this process, on the same content and logical screen as the window's.
struct Guide {
    Sight town, lockedList, openList, offer, outOfMoves, result, settings;
    Vec2 townPlay{}, level1{}, listBack{}, moreMoves{}, offerPlay{}, playOn{}, resultClose{}, quit{};
    int columns = 0, rows = 0;
    std::vector<Vec2> cells;  // column by column
    std::map<int, Rgb> pieces;
    float cellRadius = 0;

    Vec2 Cell(int column, int row) const { return cells[column * rows + row]; }
};

class WindowPlay : public ClientTest {
protected:
    static bool Shows(const std::string& path) {
        const tf::Node* node = tf::Node::FindInWorld(path);
        return node && node->IsActiveInWorld();
    }
    static tf::Rect AreaOf(const std::string& path) {
        const tf::UiRect& rect = tf::UiRect::Of(NodeAt(path));
        const Vec2 low = rect.ToScreen(rect.Area().Min());
        const Vec2 high = rect.ToScreen(rect.Area().Max());
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    static Vec2 CentreOf(const std::string& path) { return AreaOf(path).Center(); }
    static GameDirector& Engine() { return GameDirector::getInstance(); }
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

    void LearnTheBoard(Guide& guide) {
        const auto battle = BattleManager::SharedInstance();
        const MatchThree::MatchDataPool& pool = Engine().level();
        guide.columns = MatchThree::MatchDataPool::TotalNumColumns;
        guide.rows = MatchThree::MatchDataPool::TotalNumRows;
        for (int column = 0; column < guide.columns; ++column) {
            for (int row = 0; row < guide.rows; ++row) guide.cells.push_back(battle->GetPeiceScreenPosAt(column, row));
        }
        guide.cellRadius = (guide.Cell(1, 0).x - guide.Cell(0, 0).x) * 0.12f;
        const tf::Picture board = Shoot("board");
        std::map<int, std::vector<Rgb>> seen;
        for (int column = 0; column < guide.columns; ++column) {
            for (int row = 0; row < guide.rows; ++row) {
                const MatchThree::Pieces* piece = pool.piecesAt(column, row);
                if (!piece || !piece->isBaseColorTypePieces()) continue;
                seen[piece->PiecesType].push_back(MeanAround(board, guide.Cell(column, row), guide.cellRadius));
            }
        }
        for (const auto& [type, colours] : seen) {
            Rgb sum;
            for (const Rgb& colour : colours) sum = {sum.r + colour.r, sum.g + colour.g, sum.b + colour.b};
            const auto count = static_cast<float>(colours.size());
            guide.pieces[type] = {sum.r / count, sum.g / count, sum.b / count};
        }
    }

    void Learn(Guide& guide) {
        app->Start();
        ASSERT_TRUE(Await([] { return Shows(kTown + "play"); }));
        Pass(1);
        guide.town = {Shoot("town"), AreaOf(kTown + "play")};
        guide.townPlay = CentreOf(kTown + "play");
        Choose(kTown + "play");
        ASSERT_TRUE(Await([] { return Shows(kList + "levels/level1"); }));
        Pass(1);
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
        ASSERT_TRUE(Await(&IsTurn));
        LearnTheBoard(guide);

        // The headless game is only to learn from. It runs out of moves once, short of a goal it cannot reach, to see
        // more moves offered; then it wins with the engine's own moves, and as many as it needs.
        ASSERT_TRUE(
            RunLua("local pool = GameScene.Director._level; heldGoal, pool.missionTargetList = "
                   "pool.missionTargetList, {500}; pool.RemainStep = 1"));
        ASSERT_TRUE(sim::StartMove(Engine(), sim::ChooseMove(Engine()).value()));
        ASSERT_TRUE(Await([] { return Shows(kContinue + "playOn"); }));
        Pass(1);
        guide.outOfMoves = {Shoot("out_of_moves"), AreaOf(kContinue + "playOn")};
        guide.playOn = CentreOf(kContinue + "playOn");
        Choose(kContinue + "playOn");
        ASSERT_TRUE(Await(&IsTurn));
        ASSERT_TRUE(RunLua("GameScene.Director._level.missionTargetList = heldGoal"));
        Engine().increaseStep(40);
        while (Await([] { return Shows(kPanel + "Bottom/skip") || IsTurn(); }, 120.0f) &&
               !Shows(kPanel + "Bottom/skip")) {
            const sim::Move move = sim::ChooseMove(Engine()).value();
            ASSERT_TRUE(sim::StartMove(Engine(), move));
            Frames(2);
        }
        Choose(kPanel + "Bottom/skip");
        ASSERT_TRUE(Await([] { return Shows(kResult + "close"); }));
        Pass(2);
        guide.result = {Shoot("result"), AreaOf(kResult + "next")};
        guide.resultClose = CentreOf(kResult + "close");
        Choose(kResult + "close");
        ASSERT_TRUE(Await([] { return Shows(kList + "levels/level1"); }));
        Pass(1);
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
            setenv("ALSOFT_DRIVERS", "null", 1);
            if (!freopen(log.c_str(), "a", stderr)) _exit(127);
            execl(program.c_str(), program.c_str(), "--data", data.c_str(), nullptr);
            _exit(127);
        }
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit status, or nothing when it still runs after so many seconds.
    std::optional<int> Wait(float seconds) {
        for (float waited = 0;; waited += 0.1f) {
            int status = 0;
            if (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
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

// The board as a grabbed window shows it: each cell's piece type, or 0 where none is recognised.
using Board = std::vector<int>;

Board Read(const Guide& guide, const tf::Picture& window) {
    constexpr float kFarthest = 45;
    const float scale = tf::Letterbox(window.width, window.height).width / tf::Screen::Size().x;
    Board board;
    for (const Vec2 cell : guide.cells) {
        const Rgb found = MeanAround(window, XWindow::ToPicture(window.width, window.height, cell),
                                     std::max(1.0f, guide.cellRadius * scale));
        int best = 0;
        float nearest = kFarthest;
        for (const auto& [type, colour] : guide.pieces) {
            if (colour.Distance(found) < nearest) best = type, nearest = colour.Distance(found);
        }
        board.push_back(best);
    }
    return board;
}

// Whether two boards differ by more than a misread cell or two: a swap that matches changes at least three.
bool Moved(const Board& board, const Board& before) {
    if (board.size() != before.size()) return true;
    int differing = 0;
    for (size_t cell = 0; cell < board.size(); ++cell) differing += board[cell] != before[cell];
    return differing > 2;
}

struct Swap {
    int column = 0, row = 0, toColumn = 0, toRow = 0;
    auto operator<=>(const Swap&) const = default;
};

// How much a swap clears: the length of each line it makes, and much more for pieces of the colour that the first
// level asks for, A.
int Gain(const Guide& guide, Board board, const Swap& swap) {
    const auto at = [&](int column, int row) -> int& { return board[column * guide.rows + row]; };
    std::swap(at(swap.column, swap.row), at(swap.toColumn, swap.toRow));
    int gain = 0;
    for (const auto& [column, row] : {std::pair(swap.column, swap.row), std::pair(swap.toColumn, swap.toRow)}) {
        const int type = at(column, row);
        if (type == 0) continue;
        for (const auto& [dc, dr] : {std::pair(1, 0), std::pair(0, 1)}) {
            int length = 1;
            for (int sign : {-1, 1}) {
                for (int c = column + sign * dc, r = row + sign * dr;
                     c >= 0 && r >= 0 && c < guide.columns && r < guide.rows && at(c, r) == type;
                     c += sign * dc, r += sign * dr) {
                    ++length;
                }
            }
            if (length >= 3) gain += length * (type == MatchThree::PiecesType_A ? 10 : 1);
        }
    }
    return gain;
}

// The swap that clears most by the board as read. Without one, any other swap of two pieces that differ, for a board
// misread in a cell or holding a special may show no line where the game has one.
std::optional<Swap> BestSwap(const Guide& guide, const Board& board, const std::set<Swap>& tried) {
    std::optional<Swap> best;
    std::optional<Swap> other;
    int most = 0;
    for (int column = 0; column < guide.columns; ++column) {
        for (int row = 0; row < guide.rows; ++row) {
            for (const Swap swap : {Swap{column, row, column + 1, row}, Swap{column, row, column, row + 1}}) {
                if (swap.toColumn >= guide.columns || swap.toRow >= guide.rows || tried.contains(swap)) continue;
                const int gain = Gain(guide, board, swap);
                if (gain > most) best = swap, most = gain;
                const int from = board[swap.column * guide.rows + swap.row];
                const int to = board[swap.toColumn * guide.rows + swap.toRow];
                if (!other && from != to) other = swap;
            }
        }
    }
    return best ? best : other;
}

class Player {
public:
    Player(const Guide& guide, const XWindow& window) : guide_(guide), window_(window) {}

    // Grabs the window until it shows the sight, for at most so many seconds.
    bool See(const Sight& sight, float seconds = 30) {
        for (float waited = 0; waited < seconds; waited += 0.2f) {
            if (sight.IsIn(Grab())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    // Grabs the window until it no longer shows the sight, for at most so many seconds.
    bool Lose(const Sight& sight, float seconds) {
        for (float waited = 0; waited < seconds; waited += 0.2f) {
            if (!sight.IsIn(Grab())) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        return false;
    }

    // Clicks until the screen no longer shows `here`: a click on a dialog that still pops up can miss its button.
    bool Leave(const Sight& here, Vec2 point) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            window_.Click(point);
            if (Lose(here, 10)) return true;
        }
        return false;
    }

    // Waits for the screen to show `here` and come to rest, clicks, and waits for `there`. Clicks again, for a player
    // who clicks while a screen still fades in is not heard.
    bool Go(const Sight& here, Vec2 point, const Sight& there) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!See(here)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            window_.Click(point);
            if (See(there, 10)) return true;
        }
        return false;
    }

    // Plays the level from its offer until it is won, trying again as often as it is lost, for at most so many
    // seconds. A loss shows the same result, which closes onto the levels with the next one still locked.
    bool WinTheLevel(float seconds) {
        const auto started = std::chrono::steady_clock::now();
        const auto left = [&] {
            return seconds - std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
        };
        while (left() > 0) {
            if (!PlayToTheResult(left())) return false;
            for (int attempt = 0; attempt < 3; ++attempt) {
                if (!See(guide_.result, 10)) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                window_.Click(guide_.resultClose);
                if (See(guide_.openList, 10)) return true;
                if (guide_.lockedList.IsIn(last_)) break;
            }
            ++losses;
            if (!Go(guide_.lockedList, guide_.level1, guide_.offer) || !Leave(guide_.offer, guide_.offerPlay)) {
                return false;
            }
        }
        return false;
    }

    // Plays until the result shows, choosing each move from what the board looks like.
    bool PlayToTheResult(float seconds) {
        // The swaps refused on the board at rest that they were tried on. A refused swap goes back through frames that
        // read differently, so only another board at rest makes them worth trying again: one that differs in more cells
        // than a sparkling special can misread.
        std::set<Swap> tried;
        Board triedOn;
        Board last;
        for (float waited = 0; waited < seconds;) {
            const tf::Picture picture = Grab();
            if (guide_.result.IsIn(picture)) return true;
            // A drag over a lost level's result can press its retry, which offers the level again.
            if (guide_.offer.IsIn(picture)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                Leave(guide_.offer, guide_.offerPlay);
                waited += 1.0f;
                continue;
            }
            // Out of moves, a player who can pay for more plays on.
            if (guide_.outOfMoves.IsIn(picture)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                window_.Click(guide_.playOn);
                std::this_thread::sleep_for(std::chrono::milliseconds(1000));
                waited += 1.5f;
                continue;
            }
            const Board board = Read(guide_, picture);
            // A board at rest looks the same twice running.
            const bool atRest = board == std::exchange(last, board);
            if (atRest && Moved(board, triedOn)) tried.clear(), triedOn = board;
            const std::optional<Swap> swap = atRest ? BestSwap(guide_, board, tried) : std::nullopt;
            // Every swap was refused: the board was misread, so try them all again.
            if (atRest && !swap) tried.clear();
            if (!swap) {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                waited += 0.3f;
                continue;
            }
            window_.Drag(guide_.Cell(swap->column, swap->row), guide_.Cell(swap->toColumn, swap->toRow));
            ++moves;
            // A swap that does not match goes back: the board comes to the same rest, and this swap is not tried again.
            tried.insert(*swap);
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            waited += 1.0f;
        }
        return false;
    }

    // What the last picture grabbed shows, for a test that fails, after what the window showed every 20 seconds of
    // the last few minutes: a screen the guide knows, or the board as read. The last picture itself is kept in the
    // build folder.
    std::string Seen() const {
        const std::filesystem::path kept = BuildFolder() / "window_play_last.png";
        WriteFile(kept, tf::EncodePng(last_));
        std::string seen;
        for (const auto& [when, what] : earlier_) {
            seen += fmt::format("{:.0f} s before, {}; ", std::chrono::duration<float>(lastAt_ - when).count(), what);
        }
        return fmt::format("{}at last {} (the picture: {})", seen, Describe(last_), kept.string());
    }

    std::string Describe(const tf::Picture& picture) const {
        if (picture.width == 0) return "there is no window";
        const std::pair<const char*, const Sight*> screens[] = {
            {"the town", &guide_.town},
            {"the locked levels", &guide_.lockedList},
            {"the open levels", &guide_.openList},
            {"the level's offer", &guide_.offer},
            {"more moves offered", &guide_.outOfMoves},
            {"the result", &guide_.result},
            {"the settings", &guide_.settings},
        };
        for (const auto& [name, sight] : screens) {
            if (sight->IsIn(picture)) return fmt::format("the window shows {}", name);
        }
        const Board board = Read(guide_, picture);
        std::string rows = "the window shows no screen the player knows; its board reads, from the top,";
        for (int row = guide_.rows - 1; row >= 0; --row) {
            rows += ' ';
            for (int column = 0; column < guide_.columns; ++column) {
                const int type = board[column * guide_.rows + row];
                rows += type ? static_cast<char>('0' + type) : '.';
            }
        }
        return rows;
    }

    tf::Picture Grab() {
        tf::Picture picture = window_.Grab();
        last_ = picture;
        lastAt_ = std::chrono::steady_clock::now();
        if (earlier_.empty() || lastAt_ - earlier_.back().first >= std::chrono::seconds(20)) {
            earlier_.emplace_back(lastAt_, Describe(picture));
            if (earlier_.size() > 12) earlier_.pop_front();
        }
        if (const char* folder = std::getenv("TREFOIL_PICTURES")) {
            static int grabs = 0;
            WriteFile(std::filesystem::path(folder) / fmt::format("window_{:04}.png", ++grabs), tf::EncodePng(picture));
        }
        return picture;
    }

    int moves = 0;
    int losses = 0;

private:
    const Guide& guide_;
    const XWindow& window_;
    tf::Picture last_;
    std::chrono::steady_clock::time_point lastAt_;
    std::deque<std::pair<std::chrono::steady_clock::time_point, std::string>> earlier_;
};

TEST_F(WindowPlay, APlayerWinsTheFirstLevelWithTheMouseAndFindsItWonAfterARestart) {
    Guide guide;
    ASSERT_NO_FATAL_FAILURE(Learn(guide));
    ASSERT_EQ(guide.pieces.size(), 4u);

    const VirtualDisplay desktop;
    const TempFolder played;
    const std::filesystem::path log = played / "log";
    const auto quit = [&](Player& player, const XWindow& window, Program& program) {
        ASSERT_TRUE(player.See(guide.town));
        window.Press("Escape");
        ASSERT_TRUE(player.See(guide.settings));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        window.Click(guide.quit);
        EXPECT_EQ(program.Wait(30), 0);
    };
    {
        Program program(played / "data", log);
        const XWindow window("Trefoil");
        Player player(guide, window);
        ASSERT_TRUE(player.See(guide.town, 60)) << ReadFile(log);
        ASSERT_TRUE(player.Go(guide.town, guide.townPlay, guide.lockedList));
        ASSERT_TRUE(player.Go(guide.lockedList, guide.level1, guide.offer));
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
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
        EXPECT_FALSE(guide.lockedList.IsIn(player.Grab()));
        window.Press("Escape");
        quit(player, window, program);
    }
    EXPECT_THAT(ReadFile(log),
                testing::Not(testing::AnyOf(testing::HasSubstr("[E]"), testing::HasSubstr("script error"))));
}

}  // namespace
