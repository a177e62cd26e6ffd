#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include "client/battle/controller/battle_manager.h"
#include "client/town/map/main_town.h"
#include "client/town/tower/scroll_script.h"
#include "platform/host/settings.h"
#include "platform/render/camera.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/text.h"
#include "tests/client/fixtures/client_test.h"
#include "tests/platform/fixtures/disk_fault.h"
#include "tools/sim/player.h"

namespace {

using MatchThree::GameDirector;
using testing::AssertionResult;

const std::string kTown = "/Canvas/TownHud(Clone)/";
const std::string kList = "/Canvas/LevelList(Clone)/";
const std::string kPanel = "/Canvas/BattlePanel(Clone)/";
const std::string kOffer = "/CanvasTop/LevelDialog(Clone)/panel/";
const std::string kPause = "/CanvasTop/PauseDialog(Clone)/panel/";
const std::string kContinue = "/CanvasTop/ContinueDialog(Clone)/panel/";
const std::string kResult = "/CanvasTop/ResultDialog(Clone)/panel/";

// The sample game, played with the pointer.
class Game : public testing_support::ClientTest {
protected:
    // On a desktop the key-value store always says that it falls back on the preferences.
    void TearDown() override { EXPECT_THAT(log.problems, testing::Each(testing::HasSubstr("[mmkv] un-support"))); }

    static bool Shows(const std::string& path) {
        const tf::Node* node = tf::Node::FindInWorld(path);
        return node && node->IsActiveInWorld();
    }
    static std::string TextAt(const std::string& path) { return NodeAt(path).Get<tf::Text>()->GetText(); }
    static GameDirector& Engine() { return GameDirector::getInstance(); }

    // Waits for the button, and for its dialog to come to rest.
    void Choose(const std::string& path) {
        ASSERT_TRUE(Await([&] { return Shows(path); })) << path;
        Pass(0.4f);
        Click(path);
        Frames(4);
    }

    void LaunchToTown() {
        app->Start();
        ASSERT_TRUE(Await([] { return !tf::Node::FindInWorld("LoadingPanel"); }));
    }

    void LaunchToLevelList() {
        ASSERT_NO_FATAL_FAILURE(LaunchToTown());
        Choose(kTown + "play");
    }

    void StartLevel() {
        Choose(kOffer + "play");
        ASSERT_TRUE(AwaitTurn());
    }

    static bool IsTurn() {
        return Engine().MatchState() == MatchThree::GameState_WaitSwap && !sim::IsSwapShowing(Engine().level());
    }
    AssertionResult AwaitTurn() { return Await(&IsTurn); }

    static tf::Vec2 PointOf(MatchThree::CoordinateInt cell) {
        return BattleManager::SharedInstance()->GetPeiceScreenPosAt(cell.column, cell.row);
    }

    void PlayUntil(const std::string& path) {
        while (Await([&] { return Shows(path) || IsTurn(); }, 120.0f) && !Shows(path)) {
            const sim::Move move = sim::ChooseMove(Engine()).value();
            const int movesBefore = Engine().getMoveStep();
            if (move.from == move.to) {
                Click(PointOf(move.from));
                Click(PointOf(move.from));
            } else {
                Drag(PointOf(move.from), PointOf(move.to), 1);
            }
            ASSERT_TRUE(Await([&] { return Engine().getMoveStep() > movesBefore; }, 2.0f));
        }
        ASSERT_TRUE(Shows(path)) << path;
    }
};

TEST_F(Game, AWonLevelOpensTheNextAndIsRememberedAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(LaunchToLevelList());
    EXPECT_TRUE(Shows(kList + "levels/level2/lock"));
    Choose(kList + "levels/level1");
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    // The board is random, and the test must not depend on its luck.
    Engine().increaseStep(40);
    ASSERT_NO_FATAL_FAILURE(PlayUntil(kPanel + "Bottom/skip"));
    Click(kPanel + "Bottom/skip");
    ASSERT_TRUE(Await([] { return Shows(kResult + "coins"); }, 1.0f));
    EXPECT_FALSE(Shows(kPanel + "banner")) << "the bonus banner shows through the result";
    const int coins = 300 + std::stoi(TextAt(kResult + "coins/Text"));
    EXPECT_GE(coins, 350);
    Choose(kResult + "next");
    EXPECT_EQ(TextAt(kOffer + "title/Text"), "Level 2");

    Restart();
    ASSERT_NO_FATAL_FAILURE(LaunchToLevelList());
    EXPECT_TRUE(Shows(kList + "levels/level1/star1"));
    EXPECT_FALSE(Shows(kList + "levels/level2/lock"));
    EXPECT_TRUE(Shows(kList + "levels/level3/lock"));
    EXPECT_EQ(TextAt(kList + "coins/Text"), std::to_string(coins));
}

TEST_F(Game, TheTownIsAsItWasLeftAfterARestart) {
    const auto town = [] { return NodeAt("Town(Clone)").Get<MainTown>(); };
    const auto prize = [&](int id) { return town()->GetMapItem(id); };
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    Pass(1);
    for (const int id : {4, 6}) {  // the cottage and the totem grow by a level a tap
        Click(town()->GetBuildingScreenPosition(id));
        Pass(2);
    }
    Click(NodeAt("camera").Get<tf::Camera>()->WorldToScreenPoint(prize(4)->GetItemPosition()));
    ASSERT_TRUE(Await([&] { return !prize(4); }, 2.0f));

    Restart();
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    Pass(1);
    EXPECT_EQ(town()->FindBuildingById(4)->Level, 2);
    EXPECT_EQ(town()->FindBuildingById(6)->Level, 2);
    EXPECT_EQ(town()->FindBuildingById(1)->Level, 1);
    EXPECT_FALSE(prize(4)) << "a prize is taken once";
    EXPECT_TRUE(prize(5));
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), "305");
}

TEST_F(Game, TheConsoleBuysAndLogsInThroughTheServices) {
    // The console's badge above the prop bar, its "Buttons" tab, and its buttons "Buy 500 coins" and "Log in".
    constexpr tf::Vec2 kEntry{85, 290}, kButtonsTab{110, 555}, kBuy{540, 732}, kLogIn{540, 644};
    tf::Settings::Set("purchaseOutcome", "succeed");
    tf::Settings::Set("socialUser", "42");
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    ASSERT_TRUE(RunLua("require('lua/menu/console').toggle()"));
    Frames(3);
    for (const tf::Vec2 place : {kEntry, kButtonsTab, kBuy, kLogIn}) {
        Click(place);
        Frames(3);
    }
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("[console] bought 500 coins, order stand-in-1")));
    EXPECT_THAT(log.lines, testing::Contains(testing::HasSubstr("[console] logged in as 42")));
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), "800");
    EXPECT_EQ(Eval("Util.GetString('standIn.unfinishedTransaction')"), "") << "the order is settled";
}

// Without a game server to hear of them, the console's failed purchases are settled at once: the order journal, which
// keeps orders until the server has settled them, would otherwise grow by one with every tap, for ever.
TEST_F(Game, FailedPurchasesFromTheConsoleLeaveNoOrderBehind) {
    constexpr tf::Vec2 kEntry{85, 290}, kButtonsTab{110, 555}, kBuy{540, 732};
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    ASSERT_TRUE(RunLua("require('lua/menu/console').toggle()"));
    Frames(3);
    for (const tf::Vec2 place : {kEntry, kButtonsTab}) {
        Click(place);
        Frames(3);
    }
    for (int purchase = 0; purchase < 20; ++purchase) {
        Click(kBuy);
        Frames(3);
    }
    EXPECT_EQ(std::ranges::count_if(log.lines,
                                    [](const std::string& line) {
                                        return line.find("[console] purchase failed: there is no store") !=
                                               std::string::npos;
                                    }),
              20);
    const std::filesystem::path journal = data.Path() / "IAP";
    const std::string orders = tf::files::IsFile(journal) ? tf::files::Read(journal) : "";
    EXPECT_EQ(orders.size(), 0u) << "the journal keeps the failed orders";
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), "300");
}

// The child buys with the console, and the N-th change of the disk ends it; the game started again must then hold the
// coins of a paid purchase once, and have finished it.
TEST_F(Game, APurchaseIsCreditedOnceWhereverTheGameIsStopped) {
    constexpr tf::Vec2 kEntry{85, 290}, kButtonsTab{110, 555}, kBuy{540, 732};
    namespace fs = std::filesystem;
    using testing_support::DiskFault;
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    app.reset();
    const testing_support::TempFolder before;
    fs::copy(data.Path(), before.Path(), fs::copy_options::recursive);
    int step = 0;
    for (bool struck = true; struck && !HasFailure(); ++step) {
        SCOPED_TRACE(step);
        fs::remove_all(data.Path());
        fs::copy(before.Path(), data.Path(), fs::copy_options::recursive);
        const pid_t child = fork();
        if (child == 0) {
            Restart();
            tf::Settings::Set("purchaseOutcome", "succeed");
            LaunchToTown();
            RunLua("require('lua/menu/console').toggle()");
            Frames(3);
            const DiskFault fault(step, DiskFault::Kind::Die);
            for (const tf::Vec2 place : {kEntry, kButtonsTab, kBuy}) {
                Click(place);
                Frames(3);
            }
            std::_Exit(fault.Struck() ? DiskFault::kDeathStatus : 0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        struck = WIFEXITED(status) && WEXITSTATUS(status) == DiskFault::kDeathStatus;
        ASSERT_TRUE(struck || status == 0) << status;
        Restart();
        ASSERT_NO_FATAL_FAILURE(LaunchToTown());
        const bool paid = tf::Prefs().GetInt("standIn.purchaseCount") == 1;
        EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), paid ? "800" : "300");
        EXPECT_EQ(Eval("Util.GetString('standIn.unfinishedTransaction')"), "") << "the purchase is finished";
        app.reset();
    }
    EXPECT_GT(step, 4);
}

// A player with nearly the most coins that the store holds: a win still ends in its result, and a purchase leaves a
// game that starts.
TEST_F(Game, CoinsStopAtTheMostThatTheStoreHolds) {
    constexpr tf::Vec2 kEntry{85, 290}, kButtonsTab{110, 555}, kBuy{540, 732};
    const std::string most = std::to_string(INT32_MAX);
    tf::Settings::Set("purchaseOutcome", "succeed");
    ASSERT_NO_FATAL_FAILURE(LaunchToLevelList());
    ASSERT_TRUE(RunLua("TencentMMKV.MMKV.SetInt('coins', " + std::to_string(INT32_MAX - 10) + ")"));
    Choose(kList + "levels/level1");
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Engine().increaseStep(40);
    ASSERT_NO_FATAL_FAILURE(PlayUntil(kPanel + "Bottom/skip"));
    Click(kPanel + "Bottom/skip");
    EXPECT_TRUE(Await([] { return Shows(kResult + "next"); }, 1.0f));
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), most);

    ASSERT_TRUE(RunLua("TencentMMKV.MMKV.SetInt('coins', " + std::to_string(INT32_MAX - 10) + ")"));
    ASSERT_TRUE(RunLua("require('lua/menu/console').toggle()"));
    Frames(3);
    for (const tf::Vec2 place : {kEntry, kButtonsTab, kBuy}) {
        Click(place);
        Frames(3);
    }
    Restart();
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), most);
    EXPECT_EQ(Eval("Util.GetString('standIn.unfinishedTransaction')"), "") << "the purchase is finished";
}

// A second game on the same folder would hold the coins as they were when it read them, and its next save would
// undo what the first had earned meanwhile. It is refused, and every coin earned stays.
TEST_F(Game, ASecondGameOnTheSameFolderIsRefused) {
    constexpr int kRefused = 3;
    app.reset();
    int started[2];
    ASSERT_EQ(pipe(started), 0);
    const pid_t child = fork();
    if (child == 0) {
        char ignored = 0;
        if (read(started[0], &ignored, 1) != 1) std::_Exit(1);
        try {
            Restart();
        } catch (const tf::files::FolderLock::Taken&) {
            std::_Exit(kRefused);
        }
        LaunchToTown();
        RunLua("require('lua/common/progress').addCoins(100)");
        app.reset();
        std::_Exit(0);
    }
    Restart();
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    ASSERT_EQ(write(started[1], "", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kRefused);
    const int earned = 50 + (WEXITSTATUS(status) == 0 ? 100 : 0);
    ASSERT_TRUE(RunLua("require('lua/common/progress').addCoins(50)"));
    Restart();
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), std::to_string(300 + earned));
}

// A price or a prize that a script works out wrong is an error that names it, and leaves what was saved as it was:
// 0/0 compares as neither more nor less than anything, and must not pass for the most coins the store holds.
TEST_F(Game, AWrongAmountIsAnErrorAndNothingIsSaved) {
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    ASSERT_TRUE(RunLua("progress = require 'lua/common/progress'; progress.raise('floors', 3)"));
    const std::pair<const char*, const char*> cases[] = {
        {"progress.addCoins(0/0)", "nan"},
        {"progress.addCoins(math.huge)", "inf"},
        {"progress.addCoins(-math.huge)", "-inf"},
        {"progress.raise('floors', 0/0)", "nan"},
        {"progress.raise('floors', math.huge)", "inf"},
        {"progress.keepBuilding(4, 0/0)", "nan"},
    };
    for (const auto& [source, amount] : cases) {
        EXPECT_FALSE(RunLua(source)) << source;
        EXPECT_THAT(Lua().LastError(), testing::HasSubstr(amount)) << source;
    }
    log.problems.clear();
    Restart();
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), "300");
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('floors')"), "3");
    EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('building_4')"), "1");
}

// A count that would go past what the store keeps stops at that end, however far past it goes, and not at the other:
// an amount near the ends of Lua's integers must not wrap around.
TEST_F(Game, CoinsFarBeyondWhatTheStoreKeepsStopAtItsEnd) {
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    ASSERT_TRUE(RunLua("progress = require 'lua/common/progress'"));
    const std::pair<const char*, const char*> cases[] = {
        {"math.maxinteger", "2147483647"}, {"1e300", "2147483647"}, {"math.mininteger", "-2147483648"},
        {"-1e300", "-2147483648"},         {"2.75", "302"},         {"-2147483948", "-2147483648"},
    };
    for (const auto& [amount, coins] : cases) {
        ASSERT_TRUE(RunLua(std::string("TencentMMKV.MMKV.SetInt('coins', 300); progress.addCoins(") + amount + ")"))
            << amount;
        EXPECT_EQ(Eval("TencentMMKV.MMKV.GetInt('coins')"), coins) << amount;
    }
}

// A record below its start, which only a damaged store holds, counts as the start: the tower's first floor is
// open to play.
TEST_F(Game, ARecordBelowZeroCountsAsNone) {
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    ASSERT_TRUE(RunLua("TencentMMKV.MMKV.SetInt('floors', -5); require('lua/routes').tower()"));
    Pass(1);
    for (const auto* tower : NodeAt("TowerMap(Clone)").GetAllInChildren<InfinityLevel::Tower>()) {
        if (const auto* entry = tower->GetLevelEntry(1)) {
            Click(NodeAt("camera").Get<tf::Camera>()->WorldToScreenPoint(entry->node().Position()));
        }
    }
    EXPECT_TRUE(Await([] { return Shows(kOffer + "play"); }, 2.0f));
}

TEST_F(Game, BoostersPropsAndPlayingOnArePaidFor) {
    ASSERT_NO_FATAL_FAILURE(LaunchToLevelList());
    Choose(kList + "levels/level1");
    Choose(kOffer + "boosters/icon_moves");
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    Pass(2);
    EXPECT_EQ(TextAt(kPanel + "Top/StepPanel/TextStepRemain"), "19");
    EXPECT_EQ(TextAt(kPanel + "Top/coins/Text"), "250");

    Choose(kPanel + "Bottom/props/prop4");
    Click(PointOf({3, 3}));
    Pass(5);
    EXPECT_EQ(TextAt(kPanel + "Top/coins/Text"), "220");

    ASSERT_TRUE(RunLua("local pool = GameScene.Director._level; pool.RemainStep, pool.missionTargetList = 1, {500}"));
    ASSERT_NO_FATAL_FAILURE(PlayUntil(kContinue + "playOn"));
    Choose(kContinue + "playOn");
    ASSERT_TRUE(AwaitTurn());
    Frames(2);
    EXPECT_EQ(TextAt(kPanel + "Top/StepPanel/TextStepRemain"), "5");
    EXPECT_EQ(TextAt(kPanel + "Top/coins/Text"), "120");

    Press(tf::Key::Escape);
    Choose(kPause + "leave");
    EXPECT_TRUE(Shows(kList + "levels/level2/lock"));
}

TEST_F(Game, OutOfMovesAndShortOfCoinsThePlayerIsToldWhy) {
    ASSERT_NO_FATAL_FAILURE(LaunchToLevelList());
    ASSERT_TRUE(RunLua("TencentMMKV.MMKV.SetInt('coins', 35)"));
    Choose(kList + "levels/level1");
    ASSERT_NO_FATAL_FAILURE(StartLevel());
    ASSERT_TRUE(RunLua("local pool = GameScene.Director._level; pool.RemainStep, pool.missionTargetList = 1, {500}"));
    ASSERT_NO_FATAL_FAILURE(PlayUntil(kContinue + "giveUp"));
    EXPECT_THAT(TextAt(kContinue + "offer"), testing::HasSubstr("cost 100 coins, and you have 35"));
    EXPECT_FALSE(NodeAt(kContinue + "playOn").Get<tf::Button>()->IsInteractable());
    Choose(kContinue + "giveUp");
    EXPECT_TRUE(Await([] { return Shows(kResult + "retry"); }));
}

// One colour fills no cell without a line of three, as a board of the largest size with few colours holds a square in
// every fill that the engine tries. The player is not left in a battle that never began.
TEST_F(Game, ALevelWhoseBoardCannotBeFilledLeadsBackToTheLevelList) {
    ASSERT_NO_FATAL_FAILURE(LaunchToLevelList());
    Choose(kList + "levels/level1");
    ASSERT_TRUE(Await([] { return Shows(kOffer + "play"); }));
    BattleManager::set_level_info(R"({"eVersion": 3, "column": 3, "row": 3, "colorEnable": [1],
        "missionLimit": [0, 10, 100, 200, 300],
        "element": [[[45,0,3], [45,0,3], [45,0,3]], [[45,0,3], [45,0,3], [45,0,3]],
                    [[45,0,3,1,1], [45,0,3,1,1], [45,0,3,1,1]]]})");
    Choose(kOffer + "play");
    ASSERT_TRUE(Await([] { return Shows(kList + "levels/level1"); }));
    EXPECT_FALSE(Shows(kPanel + "Bottom"));
    ASSERT_EQ(std::erase_if(log.problems,
                            [](const std::string& line) {
                                return line.find("level 1 cannot be played: ") != std::string::npos &&
                                       line.find("makes a line of three") != std::string::npos;
                            }),
              1u);

    Choose(kList + "levels/level1");
    ASSERT_NO_FATAL_FAILURE(StartLevel());
}

TEST_F(Game, TheBackKeyLeadsFromEveryPlaceToTheTownAndThenToTheSettings) {
    ASSERT_NO_FATAL_FAILURE(LaunchToTown());
    for (const std::string place : {"levels", "tower", "machine", "puzzle"}) {
        ASSERT_TRUE(RunLua("require('lua/routes')." + place + "()"));
        Pass(1);
        EXPECT_FALSE(Shows(kTown + "play")) << place;
        Press(tf::Key::Escape);
        Pass(1);
        EXPECT_TRUE(Shows(kTown + "play")) << place;
    }
    Press(tf::Key::Escape);
    Choose("/CanvasTop/SettingsDialog(Clone)/panel/switches/music");
    EXPECT_EQ(Eval("GameApp.App.AudioMgr.IsMusicOn"), "false");
}

}  // namespace
