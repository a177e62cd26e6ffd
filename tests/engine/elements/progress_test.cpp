/*
 * Checks the delay before a mission completes and the zones that a wide board is played in. The
 * zone tests share one board of ten columns and differ in the bottom row, the elements and the
 * mission. They clear obstacles and watch for the message that moves the focus on, which depends
 * on the share of the mission lying in the current zone. The size of a zone is static
 * configuration and has to be set before a Battle is built.
 */
#include <limits>

#include "engine/board/level/level_error.h"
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
    // 3.0 - 0.5 leaves 2.5, which a shorter delay of 2.0 must not replace.
    time.setTimeWithDelayCompleteMission(2.0f);
    EXPECT_EQ(time.getTimeWithDelayCompleteMission(), 2.5f);
    // Longer than what is left; the delay stops at 0 instead of going down to -1.5.
    time.update(4.0f);
    EXPECT_EQ(time.getTimeWithDelayCompleteMission(), 0.0f);
}

class FocusZones : public EngineTest {
protected:
    // GoogleTest constructs the fixture anew for each test, so a size changed in one test does not
    // carry over to the next.
    FocusZones() { MatchConfig::Cof_ColumnNum = MatchConfig::Cof_RowNum = 5; }

    // Columns 0-4 and 4-8 make the two zones, and column 9 lies in neither. Each zone has a bomb to tap.
    static Level TwoZones(const char* bottomRow) {
        // The focus list holds the middle cells of the zones, (2, 1) and (6, 1). At a width of 5
        // they reach two columns to either side: 0 to 4 and 4 to 8.
        return Level{"*A#####A*#", "##########", bottomRow}.NoSpawners().Set("focus", "[2, 1, 6, 1]");
    }
};

// A damaged configuration may give the zone a negative size, so that its halves reach backwards.
TEST_F(FocusZones, OfANegativeSizeHoldNoCellsAndTheLevelIsRefused) {
    // Covers an odd and an even size, and the smallest int, whose negation does not fit into an
    // int.
    for (const int size : {-3, -8, std::numeric_limits<int>::min()}) {
        MatchConfig::Cof_ColumnNum = size;
        try {
            // The constructor itself is expected to throw, so reaching the next line is the
            // failure.
            Battle battle(TwoZones(".#.###.##."));
            ADD_FAILURE() << size << ": a zone without cells has no move to open with";
        } catch (const LevelError& error) {
            EXPECT_STRNE(error.what(), "") << size;
        }
    }
}

TEST_F(FocusZones, MoveOnWhenTheZonesShareOfTheMissionIsMet) {
    // The first zone holds two of the four pieces of snow, so its share is met after two hits,
    // while the mission stands at 2 of 4.
    Battle battle(TwoZones(".#.###.##.").Elements({{0, 0}, {2, 0}, {6, 0}, {9, 0}}, Ele_Snow).Mission(Mission_Snow, 4));
    const auto& changes = battle.Watch<MsgChessboardFocusChange>();
    battle.Hammer({0, 0});
    EXPECT_THAT(changes, IsEmpty());
    battle.Hammer({2, 0});
    // Fatal, because changes[0] is read next.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(Cell(changes[0].nextColumn, changes[0].nextRow), Cell(6, 1));
    // The middle column 6 less half the width, 5 / 2 = 2, gives 4.
    EXPECT_EQ(MatchDataPool::MZ_StartColumn, 4);

    battle.Hammer({6, 0});
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(battle.pool().isGlobalSwapLocked()) << "the last zone is done, but the mission is still open";
}

TEST_F(FocusZones, ATargetRaisedDuringPlayRaisesTheZonesShareToo) {
    Battle battle(TwoZones(".#.###.##.").Elements({{0, 0}, {2, 0}, {6, 0}, {9, 0}}, Ele_Snow).Mission(Mission_Snow, 4));
    // The target goes from 4 to 5 and the first zone's share from 2 to 3. Its two pieces of snow
    // no longer meet that, so the focus stays.
    battle.director().addMissionTargetNum(Mission_Snow, 1);
    battle.Hammer({0, 0});
    battle.Hammer({2, 0});
    EXPECT_EQ(battle.pool().currentFocusIndex(), 0);
    EXPECT_EQ(battle.pool().getFixedMissionTarget(Mission_Snow), 5);
}

// Hits on cells of the first zone, (0, 0) and (2, 0). The elements lie at (0, 0), (2, 0), (6, 0) and (9, 0).
TEST_F(FocusZones, CountTheirOwnShareOfEachObstacle) {
    const struct {
        const char* what;
        MissionTypeEnum mission;
        MyElement kind;
        // A level of 0 leaves the cell without an element. The candy of level 2 is then a share of
        // two by itself and takes two hits on one cell, while the fly of level 2 counts for
        // nothing, so a single hit is enough.
        int levels[4];
        std::vector<Cell> hits;
    } cases[] = {
        {"each ice", Mission_Ice, Ele_Ice, {1, 1, 1, 1}, {{0, 0}, {2, 0}}},
        {"popping candy by its levels", Mission_PoppingCandy, Ele_PoppingCandy, {2, 0, 1, 1}, {{0, 0}, {0, 0}}},
        {"flies of level 1 only", Mission_FirstLevelFly, Ele_Fly, {1, 2, 1, 1}, {{0, 0}}},
        {"each hard stone", Mission_HardStone, Ele_HardStone, {1, 1, 1, 1}, {{0, 0}, {2, 0}}},
    };
    const Cell cells[] = {{0, 0}, {2, 0}, {6, 0}, {9, 0}};
    for (const auto& [what, mission, kind, levels, hits] : cases) {
        SCOPED_TRACE(what);
        // A target of 9 is more than the board holds, so the change cannot come from a finished
        // mission.
        Level level = TwoZones(".#.###.##.").Mission(mission, 9);
        for (int i = 0; i < 4; ++i) {
            if (levels[i] > 0) level.Element(cells[i], kind, levels[i]);
        }
        Battle battle(level);
        const auto& changes = battle.Watch<MsgChessboardFocusChange>();
        for (const Cell hit : hits) {
            // Checked before each hit, so a focus that moves one hit too early is noticed.
            EXPECT_THAT(changes, IsEmpty());
            battle.Hammer(hit);
        }
        EXPECT_EQ(changes.size(), 1u);
    }
}

TEST_F(FocusZones, WaitForIngredientsToReachTheSharedPart) {
    // Column 3 belongs to the first zone alone, so its ingredient holds the focus there. Column 4
    // is already part of the second zone, and the focus moves on without a hit.
    for (const auto& [bottomRow, focus] : {std::pair("###a######", 0), std::pair("####a#####", 1)}) {
        Battle battle(TwoZones(bottomRow).Mission(Mission_CollectA, 1));
        EXPECT_EQ(battle.pool().currentFocusIndex(), focus) << bottomRow;
    }
}

TEST_F(FocusZones, GetTheirOwnIceBearsOutsideEarlierZones) {
    // Lying bears fit under the ice at 0-1, 4-5 and 5-6. Column 4 is shared with the first zone, so the second zone's
    // bear lies at 5-6; the first zone asks for none.
    const std::vector<Cell> iced{{0, 0}, {1, 0}, {4, 0}, {5, 0}, {6, 0}};
    Level level = TwoZones("..##....##").Set("multiCBRandomEle", "[[], [[28, 1, 1]]]");
    for (const Cell cell : iced) level.Element(cell, Ele_Ice).Element(cell, Ele_RandomBearPos);
    // Several seeds, since a bear at 4-5 might be missed by a single draw.
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        Battle battle(level, seed, Battle::Start::No);
        EXPECT_THAT(CellsOf(battle, Ele_BearBottomIce), ElementsAre(Cell(5, 0)));
        EXPECT_EQ(battle.pool().currentFocusIndex(), 0);
    }
}

TEST_F(FocusZones, GetTheirOwnHoneyBearsOutsideEarlierZones) {
    Battle battle(TwoZones(".###.#.###")
                      .Elements({{0, 0}, {4, 0}, {6, 0}}, Ele_Honey)
                      .Set("multiCBRandomEle", "[[], [[41, 1, 2]]]"),
                  1, Battle::Start::No);
    // Column 0 lies outside the second zone and column 4 belongs to the first as well, which
    // leaves (6, 0).
    EXPECT_THAT(CellsOf(battle, Ele_BearInHoney), ElementsAre(Cell(6, 0)));
    // Placing bears for a later zone must not move the focus.
    EXPECT_EQ(battle.pool().currentFocusIndex(), 0);
}

}  // namespace
