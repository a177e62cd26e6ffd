// The search for a ready match keeps what it read and, after a change that the board noted at its cells, looks again
// only at the runs and squares through those cells. These boards change a few cells between two searches.
#include <vector>

#include "engine/board/config/match_config.h"
#include "engine/turn/match/match_control.h"
#include "tests/engine/fixtures/battle.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using ReadyMatch = EngineTest;

// No ready match; each edit below makes one in which the edited cell takes a different place.
Level Board() {
    // clang-format off
    return Level{"EEBCE",
                 "EBBEE",
                 "CBEDB",
                 "CCADD",
                 "DCEAE"}.NoSpawners();
    // clang-format on
}

struct Edit {
    Cell cell;
    PiecesType colour;
};

// An edit, and whether a match is ready after it.
struct Expectation {
    const char* name;
    Edit edit;
    bool ready;
};

void Apply(const Battle& battle, const Edit& edit) {
    battle.PieceAt(edit.cell)->PiecesType = edit.colour;
}

TEST_F(ReadyMatch, IsFoundWhereverTheChangedCellStandsInIt) {
    const Expectation cases[] = {
        {"the foot of a column", {{0, 2}, PiecesType_E}, true},
        {"the middle of a column", {{2, 1}, PiecesType_E}, true},
        {"the top of a column", {{0, 3}, PiecesType_C}, true},
        {"the left end of a row", {{2, 1}, PiecesType_D}, true},
        {"the middle of a row", {{3, 0}, PiecesType_E}, true},
        {"the right end of a row", {{2, 4}, PiecesType_E}, true},
        {"the bottom left of a square", {{0, 0}, PiecesType_C}, true},
        {"the bottom right of a square", {{1, 3}, PiecesType_E}, true},
        {"the top left of a square", {{3, 4}, PiecesType_E}, true},
        {"the top right of a square", {{4, 2}, PiecesType_D}, true},
        {"a colour that lines up with nothing", {{4, 0}, PiecesType_A}, false},
    };
    for (const auto& [name, edit, ready] : cases) {
        Battle battle(Board());
        MatchControl& matches = battle.director().getMatchControl();
        ASSERT_FALSE(matches.isExistCouldMatchs()) << name;
        Apply(battle, edit);
        EXPECT_EQ(matches.isExistCouldMatchs(), ready) << name;
    }
}

TEST_F(ReadyMatch, FollowsMatchesAsTheyComeAndGo) {
    Battle battle(Board());
    MatchControl& matches = battle.director().getMatchControl();
    ASSERT_FALSE(matches.isExistCouldMatchs());
    const Expectation steps[] = {
        {"a square", {{4, 2}, PiecesType_D}, true},
        {"a row as well", {{2, 4}, PiecesType_E}, true},
        {"the square broken, the row left", {{4, 2}, PiecesType_B}, true},
        {"the row broken too", {{2, 4}, PiecesType_B}, false},
        {"a column", {{2, 1}, PiecesType_E}, true},
    };
    for (const auto& [name, edit, ready] : steps) {
        Apply(battle, edit);
        EXPECT_EQ(matches.isExistCouldMatchs(), ready) << name;
    }

    // The column's foot is being swapped, and may not match until the swap ends.
    Pieces& foot = *battle.PieceAt({2, 0});
    foot.BeInSwapping = true;
    EXPECT_FALSE(matches.isExistCouldMatchs());
    foot.BeInSwapping = false;
    EXPECT_TRUE(matches.isExistCouldMatchs());
}

// Whether a match is ready. While the rules hold chains back for falling pieces, the question counts those.
bool IsReady(const MatchControl& matches, bool withFalling) {
    MatchConfig::Cof_NormalMatchWaitDrop = withFalling;
    return matches.isExistCouldMatchs();
}

// The look that counts falling pieces and the one that waits for them share one reading of the changes: whichever
// reads a change first must leave it for the other.
TEST_F(ReadyMatch, AtRestAndWithFallingPiecesEachSeeEveryChange) {
    Battle battle(Board());
    MatchControl& matches = battle.director().getMatchControl();
    const auto ready = [&](bool withFalling) { return IsReady(matches, withFalling); };
    ASSERT_FALSE(ready(true));
    ASSERT_FALSE(ready(false));
    // Column 2 holds three of a kind from its foot once (2, 1) is E.
    Apply(battle, {{2, 1}, PiecesType_E});
    // Each step leaves the cell's piece with the colour and the drop state given.
    struct Step {
        const char* name;
        Cell cell;
        PiecesType colour;
        DropState drop;
        bool atRestFirst;
        bool withFalling;
        bool atRest;
    };
    const Step steps[] = {
        {"the middle falls", {2, 1}, PiecesType_E, DropState_Dropping, false, true, false},
        {"the middle lands", {2, 1}, PiecesType_E, DropState_None, false, true, true},
        {"the foot falls", {2, 0}, PiecesType_E, DropState_Dropping, false, true, false},
        {"the foot lands", {2, 0}, PiecesType_E, DropState_None, true, true, true},
        {"the top falls", {2, 2}, PiecesType_E, DropState_Dropping, true, true, false},
        {"the top lands", {2, 2}, PiecesType_E, DropState_None, false, true, true},
        {"the foot changes colour", {2, 0}, PiecesType_A, DropState_None, false, false, false},
        {"and back", {2, 0}, PiecesType_E, DropState_None, false, true, true},
    };
    for (const auto& [name, cell, colour, drop, atRestFirst, withFalling, atRest] : steps) {
        Apply(battle, {cell, colour});
        battle.PieceAt(cell)->DropState = drop;
        if (atRestFirst) {
            EXPECT_EQ(ready(false), atRest) << name;
        }
        EXPECT_EQ(ready(true), withFalling) << name;
        EXPECT_EQ(ready(false), atRest) << name;
    }
}

TEST_F(ReadyMatch, WithFallingPiecesSeesTheChangesOfTheWalksInWhichItWentUnasked) {
    Battle battle(Board());
    MatchControl& matches = battle.director().getMatchControl();
    const auto ready = [&](bool withFalling) { return IsReady(matches, withFalling); };
    ASSERT_FALSE(ready(true));
    ASSERT_FALSE(ready(false));
    Apply(battle, {{2, 1}, PiecesType_E});
    battle.PieceAt({2, 1})->DropState = DropState_Dropping;
    // Each question at rest walks the changes to a cell that lines up with nothing.
    Pieces& corner = *battle.PieceAt({0, 4});
    for (int walk = 0; walk < 20; ++walk) {
        corner.BeInSwapping = !corner.BeInSwapping;
        ASSERT_FALSE(ready(false)) << walk;
    }
    EXPECT_TRUE(ready(true));
}

TEST_F(ReadyMatch, IsFoundAfterMoreChangesThanTheBoardHolds) {
    Battle battle(Board());
    MatchControl& matches = battle.director().getMatchControl();
    ASSERT_FALSE(matches.isExistCouldMatchs());
    Apply(battle, {{2, 1}, PiecesType_E});
    // Changes to two cells that line up with nothing, in turn, and back as they were.
    for (int i = 0; i < 3000; ++i) {
        Pieces& piece = *battle.PieceAt(i % 2 == 0 ? Cell{0, 4} : Cell{4, 0});
        piece.BeInSwapping = !piece.BeInSwapping;
    }
    EXPECT_TRUE(matches.isExistCouldMatchs());
}

TEST_F(ReadyMatch, CountsOnlyTheCellsOfTheMatchZone) {
    Battle battle(Board());
    MatchControl& matches = battle.director().getMatchControl();
    // The four columns and rows from (1, 1).
    MatchDataPool::MZ_StartColumn = MatchDataPool::MZ_StartRow = 1;
    ASSERT_FALSE(matches.isExistCouldMatchs());
    Apply(battle, {{2, 4}, PiecesType_E});
    EXPECT_FALSE(matches.isExistCouldMatchs()) << "a row that starts outside the zone";
    Apply(battle, {{4, 2}, PiecesType_D});
    EXPECT_TRUE(matches.isExistCouldMatchs()) << "a square in the zone's corner";
}

}  // namespace
