/*
 * Plays short battles through the battle controller, from C++ and from Lua, and checks their whole
 * course: configuration, pausing, losing, going on, winning, leaving and starting again. Most
 * tests start a small board, make the one swap that lines up three A, and let time pass until a
 * message or a resting board shows the outcome. The Lua tables `heard` and `calls` are read back
 * to see what reached the scripts. Where a problem is expected in the log, the test takes it out
 * as it checks it.
 */
#include <gmock/gmock.h>

#include "client/battle/pieces/chess_board_manager.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/files/file_system.h"
#include "client/shell/root/game_app.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

using Battles = BattleTest;

TEST_F(Battles, TheConfigurationIsReadOnceAndBeforeTheEngineIsMade) {
    // Asking for the director this early makes one before the configuration is read; Ready must
    // replace it, which the null check below shows.
    ASSERT_TRUE(RunLua("early = GameScene.Director"));
    Ready(SmallBoard());
    EXPECT_EQ(MatchConfig::Cof_TileWidth, 1.16f);
    EXPECT_EQ(Eval("IsNull(early)"), "true") << "that one was made with the built-in drop model";

    // A value other than the configured 1.16 tells whether the second start reads the
    // configuration again; it must survive.
    MatchConfig::Cof_TileWidth = 1.0f;
    Start(SmallBoard());
    EXPECT_EQ(MatchConfig::Cof_TileWidth, 1.0f);
}

TEST_F(Battles, NothingIsSteppedWhilePausedOrAfterTheEnd) {
    Start(SmallBoard());
    Swap({2, 1}, {2, 0});
    const float time = Battle().gameTime();
    // Pauses right after the swap, while it is still under way: two seconds pass without the clock
    // or the move count changing, and half a second after resuming the move is counted.
    Battle().gamePause();
    Pass(2.0f);
    EXPECT_EQ(Battle().gameTime(), time);
    EXPECT_EQ(Engine().getMoveStep(), 0);
    Battle().gameResume();
    Pass(0.5f);
    EXPECT_EQ(Eval("battle:isConsumeStep()"), "true");

    Battle().gameOver();
    Frames(2);
    EXPECT_EQ(GameDirector::current(), nullptr);
}

TEST_F(Battles, ALevelReadiedAgainKeepsNothingOfTheLastAttempt) {
    Start(SmallBoard().Mission(Mission_ColorA, 3));
    Swap({2, 1}, {2, 0});
    Pass(0.6f);  // the three pieces are on their way to the panel
    // Ends the attempt with pieces still in flight, so that anything left over from them would
    // show up in the next one.
    Battle().gameOver();
    ASSERT_TRUE(RunLua("battle:readyBattle(1, 0) battle:intoBattle(1, 0, 1) battle:StartBattle()"));
    EXPECT_TRUE(ComesToRest());

    // Attempt 2 follows the interrupted one. It earns gold and is then ended by skipping the
    // balance, so attempt 3 finding 0 shows that the total is reset.
    for (const int attempt : {2, 3}) {
        SCOPED_TRACE(attempt);
        EXPECT_EQ(Eval("PiecesMatchControl.getInstance():get_total_gold()"), "0");
        Swap({2, 1}, {2, 0});
        ASSERT_TRUE(AwaitLua("PiecesMatchControl.getInstance():get_total_gold() > 0"));
        ASSERT_TRUE(RunLua("PiecesMatchControl.getInstance():set_is_skip_balance()"));
        EXPECT_EQ(Battle().BattleStatus, BattleStatus_GameOver);
        ASSERT_TRUE(RunLua("battle:readyBattle(1, 0) battle:intoBattle(1, 0, 1) battle:StartBattle()"));
        ASSERT_TRUE(ComesToRest());
    }
}

TEST_F(Battles, ALostBattleGoesOnWithMoreMoves) {
    Start(SmallBoard().Moves(1));
    // The receiver notes the battle's status at the moment of delivery, which shows that the
    // battle is already over when the scripts hear of the loss.
    ASSERT_TRUE(RunLua(R"(
        battle:luaRegistMsgReceiver(function(type, value) told = {type, value, battle.BattleStatus} end)
        battle:addListenMsgTypeForLua(83))"));
    Swap({2, 1}, {2, 0});
    ASSERT_TRUE(AwaitLua("told"));
    EXPECT_EQ(Eval("told[1] == 83 and told[2] == false and told[3] == BattleStatus.BattleStatus_GameOver"), "true");

    Battle().gameReborn(5);
    EXPECT_EQ(Battle().BattleStatus, BattleStatus_Running);
    EXPECT_TRUE(AwaitLua("calls.updateStep == 1"));
    EXPECT_TRUE(AutoMove());
    ASSERT_TRUE(Settle());
    // Five moves were added to none, and the automatic move used one.
    EXPECT_EQ(Engine().getRemainStep(), 4);
}

TEST_F(Battles, AnImpossibleOneDoesNot) {
    // The swap turns the bottom row into AAA and leaves B, C, B above it. Once the three A are
    // gone nothing new appears, and B, C, B alone cannot make a match, so more moves would not
    // help.
    Start(Level{"BCA", "AAB"}.NoSpawners());
    Swap({2, 1}, {2, 0});
    ASSERT_TRUE(AwaitLua("heard[83] == false"));
    Battle().gameReborn(5);
    Pass(2.0f);
    EXPECT_EQ(Battle().BattleStatus, BattleStatus_GameOver);
    EXPECT_EQ(Eval("calls.updateStep"), "nil");
}

TEST_F(Battles, TheScriptsGetPlainValues) {
    Start(SmallBoard());
    Swap({2, 1}, {2, 0});
    ASSERT_TRUE(Settle());
    post(MsgEncourageMatchCombo(7));
    post(MsgUpdateSKillProgress(0.5f));
    // The 0.5 and the 7 are the values posted above. The boolean goes through tostring because
    // table.concat accepts just strings and numbers.
    EXPECT_EQ(Eval("table.concat({tostring(heard[2]), heard[3], type(heard[31]), heard[70], heard[79].maxBonus, "
                   "heard[81]}, ' ')"),
              "false 0 table 0.5 7 1");
}

TEST_F(Battles, RemainingMovesFlyToThePiecesThatTheyTurnIntoSpecials) {
    // One match of three A meets the goal with the first of four moves, so three are left to turn
    // into specials.
    Start(SmallBoard().Mission(Mission_ColorA, 3).Moves(4));
    Swap({2, 1}, {2, 0});
    ASSERT_TRUE(AwaitLua("heard[25]"));
    // Long enough for the effect to exist and short enough to catch it before the battle comes to
    // rest.
    Pass(0.25f);
    Shoot("step_to_effect");
    EXPECT_THAT(Effects(), Contains("step_to_eff(Clone)"));
    EXPECT_TRUE(ComesToRest());
    EXPECT_EQ(Eval("heard[83]"), "true");
}

TEST_F(Battles, AScriptCannotEndABattleFromItsReceiver) {
    Start(SmallBoard());
    ASSERT_TRUE(
        RunLua("battle:luaRegistMsgReceiver(function() battle:gameExit() end) battle:addListenMsgTypeForLua(2)"));
    Swap({2, 1}, {2, 0});
    // Exactly one problem is expected: the exit is refused with a log line, and the battle then
    // plays on to its end.
    EXPECT_THAT(std::exchange(log.problems, {}), ElementsAre(HasSubstr("while a message is delivered")));
    EXPECT_TRUE(ComesToRest());
}

TEST_F(Battles, AScriptMayAddASkillFromItsReceiver) {
    Start(SmallBoard());
    ASSERT_TRUE(RunLua(R"(
        battle:luaRegistMsgReceiver(function() battle:increaseSkill(1, 1, 2) end)
        battle:addListenMsgTypeForLua(2))"));
    // The swap triggers the receiver, so the skill is added while a message is being delivered,
    // and its action must still come through.
    Swap({2, 1}, {2, 0});
    EXPECT_TRUE(AwaitLua("actions[1] == 'PlayMonsterSkill:0'"));
}

TEST_F(Battles, AControllerThatWasLeftOrReplacedIsHarmless) {
    Start(SmallBoard());
    const tf::Handle<ChessBoardManager> control = ChessBoardManager::getInstance();
    ASSERT_TRUE(RunLua("old = battle"));
    Start(SmallBoard());
    EXPECT_TRUE(control.Expired());
    // Calls the replaced controller while the new battle runs, then drops the last script
    // reference and collects it, so its cleanup happens during that battle too.
    ASSERT_TRUE(
        RunLua("old:gameOver() old:gameExit() old:update(1) old:clickUseProp(4, false) old = nil collectgarbage()"));
    Swap({2, 1}, {2, 0});
    EXPECT_TRUE(ComesToRest());
    // A single move counted means that the old controller's calls did not reach the new engine.
    EXPECT_EQ(Engine().getMoveStep(), 1);
}

TEST_F(Battles, ABattleEndsWithItsScene) {
    Start(SmallBoard());
    Swap({2, 1}, {2, 0});
    Pass(0.4f);
    ASSERT_TRUE(RunLua("GameApp.App.ResMgr:LoadScene('battle'):Load()"));
    // No frame passes in between: the director must be gone as soon as the scene has loaded, even
    // with a swap under way.
    EXPECT_EQ(GameDirector::current(), nullptr);
    Start(SmallBoard());
    EXPECT_TRUE(ComesToRest());
}

TEST_F(Battles, WithoutAPanelOrCallbacksALevelIsStillWon) {
    NodeAt(kBattlePanelPath).Destroy();
    Ready(SmallBoard().Mission(Mission_ColorA, 3).Moves(3));
    // Lua fills the missing values with nil, so all three callbacks are cleared. This comes
    // between Ready and Begin, when the battle exists but has not begun.
    ASSERT_TRUE(RunLua("battle.onGetTargetPosition, battle.onTargetComplete, battle.DoLuaBattleUIAction = nil"));
    Begin();
    Swap({2, 1}, {2, 0});
    EXPECT_TRUE(ComesToRest());
    EXPECT_EQ(Eval("heard[83]"), "true");
    EXPECT_THAT(std::exchange(log.problems, {}), Contains(HasSubstr("StepPanel")));
}

TEST_F(Battles, LevelsAreFoundByTheirTypeUnlessOneIsCached) {
    const auto write = [&](const char* name, int target) {
        WriteFile(data.Path() / "levels" / name, SmallBoard().Mission(Mission_ColorA, target).Text());
    };
    // The files differ in their target number, so the number read back names the file that was
    // chosen.
    write("level/level_9001.json", 11);
    write("level/level_9002.json", 12);
    write("level_b_9002.json", 13);
    write("infinity/9001.json", 14);
    write("level_1.json", 15);
    GameApp::Fs()->AddPath((data.Path() / "levels").string(), "*.*");
    const auto target = [](const std::string& level) { return Eval("BattleManager.LoadMissinInfo(" + level + ")[1]"); };

    // Level 9002 exists twice, and type 0 takes the one in the level folder while type 11 takes
    // the level_b file. For 9001 there is no level_b file, so type 11 falls back to the level
    // folder and gives 11; type 1 reads from infinity.
    EXPECT_EQ(target("9002, 0"), "12");
    EXPECT_EQ(target("9002, 11"), "13");
    EXPECT_EQ(target("9001, 11"), "11");
    EXPECT_EQ(target("9001, 1"), "14");
    // No file exists for 9003, so the result is the same as for level 1, and the missing path is
    // logged.
    EXPECT_EQ(BattleManager::loadLevelInfo(9003, 11), BattleManager::loadLevelInfo(1, 0));
    EXPECT_THAT(std::exchange(log.problems, {}), Contains(HasSubstr("file not found, path:level/level_9003.json")));

    ASSERT_TRUE(RunLua("battle = BattleManager() battle:readyBattle(9001, 0)"));
    // While a battle is readied with 9001, its level is returned even when 9002 is asked for;
    // leaving the battle ends that, and 9002 gives 12 again.
    EXPECT_EQ(target("9002, 0"), "11");
    Battle().gameExit();
    EXPECT_EQ(target("9002, 0"), "12");
}

}  // namespace
