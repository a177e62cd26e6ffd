/*
 * Plays short battles and checks the order in which a turn passes through its states and messages,
 * and the score and result it ends with. The tests drive a Battle by moves and frames, or call its
 * GameDirector directly, then read what was posted, the board or the MsgGameOver result. Several
 * lean on the same numbers: the match made on the quiet level scores 30, and a second of play
 * takes 60 frames. The last two tests do without a Battle and look at what is left once exitGame
 * has run.
 */
#include <gmock/gmock.h>

#include "tests/engine/turn/quiet_level.h"

using namespace MatchThree;
using namespace testing_support;
using testing::ElementsAre;

namespace {

using TurnFlow = EngineTest;

// The vector that Watch returns fills up as messages arrive, so a test takes the reference before
// its move and calls this after it.
std::vector<GameState> StatesOf(const std::vector<MsgGameStateChange>& changes) {
    std::vector<GameState> states;
    for (const MsgGameStateChange& change : changes) states.push_back(change.nowState);
    return states;
}

// Start::No leaves gameStart to the test, so a frame run before it must post nothing. After it, a
// single frame has to go through both state changes and reach Msg_IntoNextTurn.
TEST_F(TurnFlow, TheOpeningTurnEndsInItsFirstFrame) {
    Battle battle(QuietLevel(), 1, Battle::Start::No);
    battle.Step();
    EXPECT_THAT(battle.Posted(), ElementsAre());
    battle.director().gameStart();
    battle.Step();
    EXPECT_THAT(battle.Posted(), ElementsAre(Msg_GameStateChange, Msg_ItemMove, Msg_EncourageMatchCombo,
                                             Msg_GameStateChange, Msg_IntoNextTurn));
}

TEST_F(TurnFlow, AFrameEndsWithScoreThenMissionsThenStatistics) {
    Battle battle(QuietLevel().Mission(Mission_ColorA, 10));
    battle.pool().scoreRecordList.push_back({});
    battle.director().trySwapPieces(2, 2, 2, 3);
    battle.StepUntil(Msg_ScoreUpdate);
    // StepUntil lets the frame that posts Msg_ScoreUpdate run to its end, so the messages after it
    // are there too. Taking the last three checks their order and also that nothing follows the
    // statistics.
    EXPECT_THAT(std::vector(battle.Posted().end() - 3, battle.Posted().end()),
                ElementsAre(Msg_ScoreUpdate, Msg_MissionUpdate, Msg_StatisticUpdate));
    EXPECT_EQ(battle.Score(), 30) << "the record made between frames was reported";
}

// The handler starts a wait while the director is still ending the one that called it. The new
// wait must not be wiped out when the old one is put away.
TEST_F(TurnFlow, AWaitsHandlerMayStartAnotherWait) {
    Battle battle(QuietLevel());
    GameDirector& director = battle.director();
    int calls = 0;
    director.intoDelayToNextState(GameState_WaitSwap, 0.5f, [&] {
        // The awaited state is already set when the handler runs.
        EXPECT_EQ(director.MatchState(), GameState_WaitSwap);
        director.intoDelayToNextState(GameState_WaitSwap, 0.0f, [&] { ++calls; });
        ++calls;
    });
    // In frames of 0.25 s, the wait of 0.5 s ends in the second, which gives 1. The wait of zero
    // length that it starts does not end in that same frame but in the third, which gives 2. The
    // fourth shows that neither handler runs again.
    for (const int expected : {0, 1, 2, 2}) {
        director.matchGameLoop(0.25f);
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(TurnFlow, AWinIsWorthItsStarsAndAtLeastOne) {
    // The match scores 30 in all four cases and only the star limits move. A limit counts as
    // reached when the score equals it: 10, 20, 30 gives three stars and 10, 30, 31 gives two.
    // With 50 as the first limit the score falls short, so the win is lifted to one star and a
    // final score of 50, and notGetOneStarScore keeps the real 30. It is 0 when the first star was
    // earned.
    const struct {
        int one, two, three;
        int stars, finalScore, realScore;
    } cases[] = {{10, 20, 30, 3, 30, 0}, {10, 30, 31, 2, 30, 0}, {30, 31, 32, 1, 30, 0}, {50, 60, 70, 1, 50, 30}};
    for (const auto& each : cases) {
        Battle battle(QuietLevel().Moves(1).Mission(Mission_ColorA, 3).Stars(each.one, each.two, each.three));
        const auto& changes = battle.Watch<MsgGameStateChange>();
        MatchTopRow(battle);
        // The winning match spends the level's single move, so GameState_ClearingStep does not
        // appear here.
        EXPECT_THAT(StatesOf(changes), ElementsAre(GameState_Matching, GameState_DelayToNext, GameState_AllComplete,
                                                   GameState_GameOver, GameState_None));
        const MsgGameOver& result = battle.Result().value();
        EXPECT_EQ(
            std::tuple(result.victory, result.getStar, result.finalScore, result.useStep, result.notGetOneStarScore),
            std::tuple(true, each.stars, each.finalScore, 1, each.realScore));
    }
}

TEST_F(TurnFlow, RemainingMovesTurnIntoSpecialsThatFire) {
    Battle battle(QuietLevel().Moves(4).Mission(Mission_ColorA, 3));
    const auto& changes = battle.Watch<MsgGameStateChange>();
    MatchTopRow(battle);
    // The match meets the mission with three of the four moves left. That adds
    // GameState_ClearingStep and a second GameState_Matching, in which the specials go off, before
    // the game is over.
    EXPECT_THAT(StatesOf(changes),
                ElementsAre(GameState_Matching, GameState_DelayToNext, GameState_AllComplete, GameState_ClearingStep,
                            GameState_Matching, GameState_GameOver, GameState_None));
    EXPECT_EQ(battle.Count(Msg_StepToEffect), 3);
    // The 30 of the match plus more than 2500 for each of the three moves left, so above 7530.
    EXPECT_GT(battle.Score(), 30 + 3 * 2500);
    // Moves that were turned into specials do not count as used.
    EXPECT_EQ(battle.Result()->useStep, 1);
}

TEST_F(TurnFlow, ALevelWithoutMissionsIsWonAtOneStar) {
    // The match scores 30, so a first star at 30 wins and one at 31 does not. The comparison gives
    // true or false, which matches a count of 1 or 0.
    for (const int oneStar : {30, 31}) {
        Battle battle(QuietLevel().Set("mission", "[]").Stars(oneStar, 100, 200));
        MatchTopRow(battle);
        EXPECT_EQ(battle.Count(Msg_AllComplete), oneStar == 30);
    }
}

TEST_F(TurnFlow, AMissionMayDelayTheEndSequence) {
    MatchConfig::Cof_CompleteMissionDelayTimeInfo[Mission_ColorA] = 3;
    Battle battle(QuietLevel().Mission(Mission_ColorA, 3));
    battle.director().trySwapPieces(2, 2, 2, 3);
    battle.StepUntil(Msg_MissionUpdate);
    // Cleared here so that the frames are counted from the mission's completion and not from the
    // swap.
    battle.Forget();
    battle.StepUntil(Msg_AllComplete);
    // The configured delay is in seconds: 3 of them are 180 frames, give or take two.
    EXPECT_NEAR(battle.Frames(), 3 * 60, 2);
}

TEST_F(TurnFlow, ALevelOutOfMovesCanBeContinued) {
    Battle battle(QuietLevel().Moves(1));
    MatchTopRow(battle);
    EXPECT_FALSE(battle.Result().value().victory);
    // Adding a move by itself does not reopen a finished battle; the state stays GameState_None
    // until increaseStepToContinue. Both additions are kept, so 0 + 1 + 2 leaves 3 moves.
    battle.director().increaseStep(1);
    EXPECT_EQ(battle.director().MatchState(), GameState_None);
    battle.director().increaseStepToContinue(2);
    EXPECT_EQ(battle.director().getRemainStep(), 3);
    EXPECT_TRUE(battle.AutoMove());
}

TEST_F(TurnFlow, AnImpossibleLevelCannotBeContinued) {
    const Level noChocolateToClear = QuietLevel().Mission(Mission_Chocolate, 1);
    // The swap turns AABA into AAAB. The three A are cleared and, without spawners, a lone B
    // remains, which no shuffle can make into a match.
    const Level nothingToShuffleAfterOneMove = Level{"AABA"}.NoSpawners();
    for (const Level& level : {noChocolateToClear, nothingToShuffleAfterOneMove}) {
        Battle battle(level);
        battle.Swap({3, 0}, {2, 0});
        EXPECT_FALSE(battle.Result().value().victory);
        battle.director().increaseStepToContinue(5);
        EXPECT_FALSE(battle.director().checkHaveRebornCondition());
        EXPECT_EQ(battle.director().MatchState(), GameState_None);
    }
}

TEST_F(TurnFlow, ATimedLevelTakesMovesUntilTheTimeIsOut) {
    Battle battle(QuietLevel().Seconds(2));
    ASSERT_TRUE(MatchTopRow(battle));
    battle.StepUntil(Msg_GameOver);
    // The frames spent on the match are part of the two seconds, as the clock runs on during a
    // turn.
    EXPECT_NEAR(battle.Frames(), 2 * 60, 2);

    // A swap that is under way when the time runs out still counts.
    battle.director().increaseTimeToContinue(1);
    // The added second is 60 frames, so about five are left when the swap starts, and the time
    // runs out before the swap is done.
    battle.Step(55);
    ASSERT_TRUE(battle.Swap({3, 1}, {3, 0}));
    EXPECT_EQ(battle.Count(Msg_GameOver), 2);
    EXPECT_EQ(battle.Result()->useStep, 2);
}

TEST_F(TurnFlow, BoostersAnnounceThemselvesAndActOnlyBetweenTurns) {
    Battle battle(QuietLevel());
    GameDirector& director = battle.director();
    // A cell off the board is ignored and does not start a turn, so the shuffle after it is still
    // accepted. The shuffle does start one, and the four boosters tried next are refused without a
    // message: the three expected below all belong to the shuffle.
    director.useHammerItem(9, 9);
    director.useShuffleItem();
    director.useHammerItem(0, 0);
    director.useForceSwapItem(0, 0, 0, 1);
    EXPECT_FALSE(director.useRandomMatchProp());
    GameDirector::EffectCounts bomb{{PiecesEffect_Bomb, 1}};
    EXPECT_FALSE(director.randomChangeToEffectPieces(bomb, {}));
    EXPECT_THAT(battle.Posted(), ElementsAre(Msg_ChessBoardWillChange, Msg_GameStateChange, Msg_Shuffle));

    battle.Settle();
    battle.Forget();
    // The position off the board is passed over without using up the bomb, which goes to the next
    // one, {0, 3}. That is the first character of the top row in the picture.
    EXPECT_TRUE(director.fixedPosChangeToEffectPieces({{PiecesEffect_Bomb, 1}}, {{-1, 7}, {0, 3}}));
    EXPECT_THAT(battle.Posted(), ElementsAre(Msg_RandomChangeToEffectPieces, Msg_GameStateChange));
    battle.Settle();
    EXPECT_EQ(battle.Board()[0][0], '*');
    // Boosters cost no move.
    EXPECT_EQ(director.getMoveStep(), 0);
}

TEST_F(TurnFlow, ASkillWithoutItsNumberIsRefused) {
    Battle battle(QuietLevel());
    EXPECT_THROW(battle.director().increaseSkill(SkillType_Upgrade_Snow, 1, 1, {}), std::invalid_argument);
    EXPECT_THROW(battle.director().increaseSkill(SkillType_Upgrade_Snow, 1, 1, {"two"}), std::invalid_argument);
    // This skill needs no number, so an empty list is accepted.
    battle.director().increaseSkill(SkillType_Create_Vine, 1, 1, {});
    MatchTopRow(battle);
    // A refused skill must leave nothing behind: the turn runs the vine skill once and the snow
    // skill not at all.
    EXPECT_EQ(battle.Count(Msg_SkillSnowUpgradeHandle), 0);
    EXPECT_EQ(battle.Count(Msg_SkillVineHandle), 1);
    EXPECT_EQ(battle.Count(Msg_EncourageMatchCombo), 0);
}

TEST_F(TurnFlow, ABattleCannotEndInsideADelivery) {
    Battle battle(QuietLevel());
    // EXPECT_THROW catches the exception inside the handler, so the delivery goes on and the match
    // can still score its 30.
    battle.On<MsgSwapPieces>([&](const auto&) { EXPECT_THROW(battle.director().exitGame(), std::logic_error); });
    MatchTopRow(battle);
    EXPECT_EQ(battle.Score(), 30);
}

TEST_F(TurnFlow, BoardObjectsCanOutliveTheirDirector) {
    GameDirector::getInstance().loadLevelData(QuietLevel().Text(), {});
    // A weak pointer, so that the test itself does not keep the director alive.
    const std::weak_ptr<GameDirector> director = GameDirector::getInstance().weak_from_this();
    MatchDataPool& pool = GameDirector::getInstance().level();
    // This share keeps the piece past exitGame. After that call the test reads the piece and no
    // longer touches the pool.
    const std::shared_ptr<Pieces> piece = pool.share(pool.piecesAt(0, 0));
    GameDirector::getInstance().exitGame();
    EXPECT_TRUE(director.expired());
    EXPECT_EQ(GameDirector::current(), nullptr);
    EXPECT_EQ(piece->PiecesType, PiecesType_C);
}

TEST_F(TurnFlow, ADirectorWithoutABoardAnswersNothing) {
    const std::shared_ptr<GameDirector> ended = GameDirector::getInstance().shared_from_this();
    ended->exitGame();
    // Two directors without a board: the one whose battle has ended, kept alive by the pointer
    // above, and the one that getInstance gives after it.
    for (GameDirector* director : {ended.get(), &GameDirector::getInstance()}) {
        // Set to the state in which moves are taken, so that the refusals below come from the lack
        // of a board and not from the state.
        director->SetMatchState(GameState_WaitSwap);
        EXPECT_FALSE(director->trySwapPieces(0, 0, 0, 1));
        EXPECT_FALSE(director->checkUseHammerEnable(0, 0));
        EXPECT_EQ(director->itemsAtColumnRow(0, 0), nullptr);
        EXPECT_EQ(director->getTopOrderElementTypeAtColumnRow(0, 0), Ele_None);
        EXPECT_EQ(director->findPosToCompleteMission(), 0);
        director->useShuffleItem();
        director->SetMatchState(GameState_Matching);
        director->matchGameLoop(1.0f);
        // A whole second of play in GameState_Matching must neither fail nor move the state on.
        EXPECT_EQ(director->MatchState(), GameState_Matching);
    }
}

}  // namespace
