/*
 * Calls the pool's mission methods directly on a bare board and reads the results from its public
 * fields. Targets are set first; collecting, hitting or combining then advances progress, which
 * stops at the target, while the statistics go on counting. Other tests cover the requests made as
 * moves are used, the tallies taken at the start and the win by score.
 */
#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;
using Missions = BareBoard;
using Counts = OrderedMap<StatisticTypeEnum, int32_t>;

TEST_F(Missions, ADoubleBoxCountsTwiceButNeverPastTheTarget) {
    pool.missionTargetList[Mission_ColorA] = 3;
    Put({1, 2}, Ele_DoubleBox);
    const auto collect = [&](PiecesEffectType effect) {
        return pool.completeNormalPiecesCollectMission(PiecesType_A, effect, 1, 2, MatchWay_Auto);
    };
    // A gift piece counts for nothing. The next call adds 2, the one after it only the 1 still
    // lacking from 3, and the last is refused.
    EXPECT_FALSE(collect(PiecesEffect_Gift));
    EXPECT_TRUE(collect(PiecesEffect_None));
    EXPECT_TRUE(pool.checkPiecesTypeInMission(PiecesType_A));
    EXPECT_FALSE(pool.checkMissionComplete());
    EXPECT_TRUE(collect(PiecesEffect_None));
    EXPECT_FALSE(collect(PiecesEffect_None));

    EXPECT_TRUE(pool.checkMissionComplete());
    EXPECT_FALSE(pool.checkPiecesTypeInMission(PiecesType_A));
    ASSERT_EQ(pool.missionRecordList.size(), 2u);
    EXPECT_EQ(pool.missionRecordList[1].count, 1);
    EXPECT_EQ(pool.missionRecordList[1].option_1, MatchWay_Auto);
    // The statistic has no such ceiling: three counted calls at 2 each give 6, though the mission
    // took 3.
    EXPECT_EQ(pool.statisticList, (Counts{{Statistic_PiecesA, 6}}));
}

TEST_F(Missions, SomeItemsCountAtEachHitAndOthersWhenDestroyed) {
    struct Case {
        MyElement kind;
        int levelAfterHit;
        MissionTypeEnum mission;
        int progress;
    };
    const Case cases[] = {
        {Ele_Snow, 1, Mission_Snow, 0},           {Ele_Snow, 0, Mission_Snow, 1},
        {Ele_Chocolate, 1, Mission_Chocolate, 1}, {Ele_WhiteChoc, 1, Mission_Chocolate, 0},
        {Ele_WhiteChoc, 0, Mission_Chocolate, 1}, {Ele_Fly, 2, Mission_SecondLevelFly, 1},
        {Ele_Fly, 2, Mission_FirstLevelFly, 0},   {Ele_Fly, 0, Mission_FirstLevelFly, 1},
        {Ele_FruitDish, 7, Mission_FruitDish, 1},
    };
    for (const Case& c : cases) {
        // The chocolate case ends with a progress of 1 and the white chocolate after it expects 0,
        // so nothing may carry over from case to case.
        Resize(9, 9);
        pool.missionTargetList[c.mission] = 5;
        pool.completeItemMatchMission(Put({4, 4}, c.kind, c.levelAfterHit), 4, 4);
        EXPECT_EQ(pool.missionProgressList.valueOr(c.mission), c.progress) << "kind " << c.kind;
    }
}

TEST_F(Missions, EveryAdvanceAsksForItsConfiguredDelay) {
    MatchConfig::Cof_CompleteMissionDelayTimeInfo[Mission_SwapFishBomb] = 2;
    pool.missionTargetList[Mission_SwapFishBomb] = 2;
    std::vector<float> delays;
    pool.onMissionDelay = [&](float seconds) { delays.push_back(seconds); };
    for (int i = 0; i < 3; ++i) pool.completeFixedTypeMission(Mission_SwapFishBomb, 0, 0);
    // The third call finds the target of 2 met and asks for no delay, yet the statistic still
    // counts it.
    EXPECT_EQ(delays, (std::vector{2.0f, 2.0f}));
    EXPECT_EQ(pool.statisticList, (Counts{{Statistic_FishWithWrap, 3}}));
}

TEST_F(Missions, MovesAskForCollectablesAndChameleonsOnSchedule) {
    pool.missionTargetList[Mission_CollectB] = 2;
    pool.collectExpectList = {{1, 2}, {2, 4}, {3, 5}};
    pool.ChameleonStep = 3;
    pool.ChameleonNum = 2;
    std::vector<int> collectables;
    std::vector<int> chameleons;
    for (int move = 1; move <= 6; ++move) {
        pool.consumeStep();
        // The test plays the board's part: it takes the request, clears it and books it as
        // collected. The chameleon number is only read, and must fall back to 0 at the next move
        // by itself.
        collectables.push_back(std::exchange(pool.NeedCreateCollectNum, 0));
        pool.collectCurrentList[Mission_CollectB] += collectables.back();
        chameleons.push_back(pool.NeedCreateChameleonNum);
    }
    // The list also names move 5, but by then two are collected and the target is met.
    EXPECT_EQ(collectables, (std::vector{0, 1, 0, 1, 0, 0}));
    EXPECT_EQ(chameleons, (std::vector{0, 0, 2, 0, 0, 2}));
    EXPECT_EQ(pool.randomGetMissionCollectType(), Mission_None);
}

TEST_F(Missions, TheStartCountsWhatTheBoardHolds) {
    pool.missionTargetList = {{Mission_Chocolate, 999}, {Mission_Jam, 5}};
    pool.NeedRemoveAllChocolate = true;
    const ItemBase* chocolates[] = {Put({0, 0}, Ele_Chocolate), Put({1, 0}, Ele_WhiteChoc)};
    Put({2, 0}, Ele_Jam);
    pool.initGameStart();
    // NeedRemoveAllChocolate replaces the configured 999 with the number on the board, white
    // chocolate included.
    EXPECT_EQ(pool.getFixedMissionTarget(Mission_Chocolate), 2);
    EXPECT_EQ(pool.missionProgressList.valueOr(Mission_Jam), 1);

    for (const ItemBase* chocolate : chocolates) {
        EXPECT_TRUE(pool.checkMissionPossible());
        pool.removeElementRecord(chocolate);
    }
    EXPECT_FALSE(pool.checkMissionPossible());
}

TEST_F(Missions, ALevelWithoutAnyIsWonByOneStarOnceItsLimitIsUsedUp) {
    pool.TimeLimit = 1;
    pool.OneStarScore = 100;
    pool.initGameStart();
    pool.CurrentScore = 100;
    // This leaves 0.3 seconds. The next step would lead to -0.2, so the time is held at 0.
    pool.decreaseRemainTime(0.7f);
    EXPECT_FALSE(pool.checkMissionComplete());
    pool.decreaseRemainTime(0.5f);
    EXPECT_EQ(pool.RemainTime.Value(), 0.0f);
    EXPECT_TRUE(pool.checkMissionComplete());
    pool.CurrentScore = 99;
    EXPECT_FALSE(pool.checkMissionComplete());
}

}  // namespace
}  // namespace MatchThree
