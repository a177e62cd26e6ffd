/*
 * Checks which cells a fish may choose to fly to, by drawing small levels and asking the fish
 * control for a target again and again. Equal cells can be drawn at random, so TargetsFromCorner()
 * gathers the answers of many searches in a set. The tests compare whole sets: a cell that is
 * missing fails as surely as one too many.
 */
#include <set>

#include "engine/turn/match/match_control.h"
#include "tests/engine/turn/scenario.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using FishTargets = EngineTest;

// Every target that a fish from (0, 0) chooses in many searches.
std::set<std::string> TargetsFromCorner(const Battle& battle, bool fromJam = false) {
    std::set<std::string> targets;
    // With an even choice between two cells, the chance that sixty searches miss one of them is 2
    // in 2^60.
    for (int search = 0; search < 60; ++search) {
        FishFlyInfo fish(PiecesType_A, FishMix_None, 0, 0, -1, -1, fromJam);
        targets.insert(toString(battle.director().getMatchControl().getFishControl().findTargetPos(fish, {})));
    }
    return targets;
}

TEST_F(FishTargets, MissionsComeFirstThenObstaclesThenAnyCell) {
    // The order in the level does not decide: ice wins the first case although its mission is
    // added last. Colours B and C have no entry here, and they tie.
    MatchConfig::Cof_FishMatchMissionPriority = {{Mission_Ice, 1}, {Mission_ColorA, 2}};
    // Pictures list the top row first, so in {"Ba", "LD", ">A"} the collectable a stands at (1, 2)
    // and falls through (1, 1) and (1, 0). The obstacle L at (0, 1) lies beside that way and is
    // not chosen.
    const struct {
        const char* name;
        Level level;
        std::set<std::string> targets;
    } cases[] = {
        {"the mission with the lowest number",
         Level{">ABC"}.Element({3, 0}, Ele_Ice).Mission(Mission_ColorA, 9).Mission(Mission_Ice, 9),
         {"(3, 0)"}},
        {"the next when that has no target",
         Level{">ABC"}.Mission(Mission_ColorA, 9).Mission(Mission_Ice, 9),
         {"(1, 0)"}},
        {"either of two equal missions",
         Level{">ABC"}.Mission(Mission_ColorB, 9).Mission(Mission_ColorC, 9),
         {"(2, 0)", "(3, 0)"}},
        {"an egg when colour B is missing",
         Level{">A.C"}.Element({2, 0}, Ele_Egg, 3).Mission(Mission_ColorB, 9),
         {"(2, 0)"}},
        {"the ice on a bear",
         Level{">ABC"}
             .Elements({{1, 0}, {3, 0}}, Ele_Ice)
             .Element({2, 0}, Ele_BearBottomIce, 1, 0)
             .Mission(Mission_BearBottomIce, 1),
         {"(3, 0)"}},
        {"the cover of a collectable",
         Level{"Ba", "CD", ">A"}.Element({1, 2}, Ele_Vine).Mission(Mission_CollectA, 1),
         {"(1, 2)"}},
        {"an obstacle in its way", Level{"Ba", "CD", "LW", ">A"}.Mission(Mission_CollectA, 1), {"(1, 1)"}},
        {"or any piece in its way", Level{"Ba", "LD", ">A"}.Mission(Mission_CollectA, 1), {"(1, 0)", "(1, 1)"}},
        {"an obstacle that is no mission",
         Level{">AL."}.Element({3, 0}, Ele_Snow).Mission(Mission_Ice, 9),
         {"(2, 0)", "(3, 0)"}},
        {"any cell but holes and devices",
         Level{">A#.B"}.Element({3, 0}, Ele_MagicBox, 2).Mission(Mission_Ice, 9),
         {"(1, 0)", "(4, 0)"}},
        {"its own cell as a last resort", Level{">#"}, {"(0, 0)"}},
    };
    for (const auto& [name, level, targets] : cases) {
        Battle battle(level, 1, Battle::Start::No);
        EXPECT_EQ(TargetsFromCorner(battle), targets) << name;
    }
}

TEST_F(FishTargets, OnlyAFishFromJamServesTheJamMission) {
    // Jam lies on the first two cells. A fish from jam picks the piece at (3, 0), not the obstacle
    // at (2, 0); any other fish ignores the mission and goes for that obstacle.
    Battle battle(Level{">ALB"}.Elements({{0, 0}, {1, 0}}, Ele_Jam).Mission(Mission_Jam, 4));
    EXPECT_EQ(TargetsFromCorner(battle, true), std::set<std::string>{"(3, 0)"});
    EXPECT_EQ(TargetsFromCorner(battle, false), std::set<std::string>{"(2, 0)"});
}

TEST_F(FishTargets, ScriptsCanBarCells) {
    Battle battle(Level{">ABA"}.Mission(Mission_ColorA, 9));
    // A cell off the board, here (-4, 70), may be named too; the bar on (1, 0) must still hold.
    battle.director().increasePosNeverBeFishTarget({{1, 0}, {-4, 70}});
    EXPECT_EQ(TargetsFromCorner(battle), std::set<std::string>{"(3, 0)"});
}

TEST_F(FishTargets, TheWayOfACollectableMayRunInACircle) {
    Level level{"#aB", ">CD"};
    // From a at (1, 1) the way leads to (1, 0), (2, 0), (2, 1) and back to (1, 1), so following
    // gravity has to end at a cell already met. The collectable's own cell is no target.
    level.Gravity({1, 0}, Direction_Right).Gravity({2, 0}, Direction_Top).Gravity({2, 1}, Direction_Left);
    Battle battle(level.Mission(Mission_CollectA, 1), 1, Battle::Start::No);
    EXPECT_EQ(TargetsFromCorner(battle), (std::set<std::string>{"(1, 0)", "(2, 0)", "(2, 1)"}));
}

TEST_F(FishTargets, WithoutAnyCellThereIsNone) {
    MatchConfig::Cof_MustSolutionGameStart = 1;
    // One cell is a device and the other a hole, so even the fish's own cell is ruled out as a
    // last resort.
    Battle battle(Level{".#"}.Element({0, 0}, Ele_ChocMachine), 1, Battle::Start::No);
    EXPECT_EQ(TargetsFromCorner(battle), std::set<std::string>{"(-1, -1)"});
    EXPECT_TRUE(battle.director().getMatchControl().useRandomMatchProp().empty());
}

}  // namespace
