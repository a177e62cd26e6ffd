#include "engine/elements/progress/time_control.h"
#include "tests/engine/elements/stage.h"

using namespace MatchThree;
using namespace testing_support;
using namespace testing;

namespace {

TEST(MissionDelay, TheLongestRemainingOneStays) {
    TimeControl time;
    time.setTimeWithDelayCompleteMission(3.0f);
    time.update(0.5f);
    time.setTimeWithDelayCompleteMission(2.0f);
    EXPECT_EQ(time.getTimeWithDelayCompleteMission(), 2.5f);
    time.update(4.0f);
    EXPECT_EQ(time.getTimeWithDelayCompleteMission(), 0.0f);
}

class FocusZones : public EngineTest {
protected:
    FocusZones() { MatchConfig::Cof_ColumnNum = MatchConfig::Cof_RowNum = 5; }

    // Columns 0-4 and 4-8 make the two zones, and column 9 lies in neither. Each zone has a bomb to tap.
    static Level TwoZones(const char* bottomRow) {
        return Level{"*A#####A*#", "##########", bottomRow}.NoSpawners().Set("focus", "[2, 1, 6, 1]");
    }
};

TEST_F(FocusZones, MoveOnWhenTheZonesShareOfTheMissionIsMet) {
    Battle battle(TwoZones(".#.###.##.").Elements({{0, 0}, {2, 0}, {6, 0}, {9, 0}}, Ele_Snow).Mission(Mission_Snow, 4));
    const auto& changes = battle.Watch<MsgChessboardFocusChange>();
    battle.Hammer({0, 0});
    EXPECT_THAT(changes, IsEmpty());
    battle.Hammer({2, 0});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(Cell(changes[0].nextColumn, changes[0].nextRow), Cell(6, 1));
    EXPECT_EQ(MatchDataPool::MZ_StartColumn, 4);

    battle.Hammer({6, 0});
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(battle.pool().isGlobalSwapLocked()) << "the last zone is done, but the mission is still open";
}

TEST_F(FocusZones, ATargetRaisedDuringPlayRaisesTheZonesShareToo) {
    Battle battle(TwoZones(".#.###.##.").Elements({{0, 0}, {2, 0}, {6, 0}, {9, 0}}, Ele_Snow).Mission(Mission_Snow, 4));
    battle.director().addMissionTargetNum(Mission_Snow, 1);
    battle.Hammer({0, 0});
    battle.Hammer({2, 0});
    EXPECT_EQ(battle.pool().currentFocusIndex(), 0);
    EXPECT_EQ(battle.pool().getFixedMissionTarget(Mission_Snow), 5);
}

TEST_F(FocusZones, WaitForIngredientsToReachTheSharedPart) {
    for (const auto& [bottomRow, focus] : {std::pair("###a######", 0), std::pair("####a#####", 1)}) {
        Battle battle(TwoZones(bottomRow).Mission(Mission_CollectA, 1));
        EXPECT_EQ(battle.pool().currentFocusIndex(), focus) << bottomRow;
    }
}

TEST_F(FocusZones, GetTheirOwnHoneyBearsOutsideEarlierZones) {
    Battle battle(TwoZones(".###.#.###")
                      .Elements({{0, 0}, {4, 0}, {6, 0}}, Ele_Honey)
                      .Set("multiCBRandomEle", "[[], [[41, 1, 2]]]"),
                  1, Battle::Start::No);
    EXPECT_THAT(CellsOf(battle, Ele_BearInHoney), ElementsAre(Cell(6, 0)));
    EXPECT_EQ(battle.pool().currentFocusIndex(), 0);
}

}  // namespace
