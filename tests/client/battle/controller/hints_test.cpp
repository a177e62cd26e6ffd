/*
 * Checks when the hint for a possible move appears, what it shows and what takes it away.
 * AwaitHint starts a battle with IsTutorial false and runs it past the wait; the tests then look
 * at the places of the pieces and at the effects on the screen. Setting IsTutorial to true, or
 * dropping the touch handlers, holds further hints back.
 */
#include <gmock/gmock.h>

#include "client/battle/stage/board_places.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;
using testing::Contains;
using testing::IsEmpty;
using testing::SizeIs;

class Hints : public BattleTest {
protected:
    // The timers gain 0.02 s a frame.
    static constexpr int kFramesToHint = 151;

    // Ends with the first nudge well under way.
    void AwaitHint(const Level& level) {
        Start(level, 1, "battle.IsTutorial = false");
        Frames(kFramesToHint + 15);
    }
    static bool IsNudged(Cell cell) {
        return glm::distance(PieceNode(cell)->LocalPosition(), CellCenter(cell)) > 0.05f;
    }
};

const Level kFourInARow{"DEDCE", "CDECB", "BCAED", "AABAC"};

TEST_F(Hints, AMatchOfFourIsOutlinedUntilThePlayerMoves) {
    AwaitHint(kFourInARow);
    Shoot("hint");
    // Moving the A at (2, 1) down into the row AABAC gives AAAA, so that piece is nudged while the
    // B it changes places with stays put.
    EXPECT_TRUE(IsNudged({2, 1}));
    EXPECT_FALSE(IsNudged({2, 0}));
    EXPECT_NE(PieceNode({0, 0})->LocalScale().x, 1.0f);
    EXPECT_THAT(Effects(), SizeIs(10)) << "the border of four cells in a row";
    EXPECT_EQ(Eval("heard[77]"), "0");

    // The wait starts over with the first nudge, so the second comes near frame 302: frame 287 is
    // still before it, and frame 317 is about 15 past it.
    Frames(kFramesToHint - 30);
    EXPECT_FALSE(IsNudged({2, 1})) << "it rests after three nudges";
    Frames(30);
    EXPECT_TRUE(IsNudged({2, 1}));
    EXPECT_THAT(Effects(), SizeIs(10));

    Battle().IsTutorial = true;
    Swap({4, 3}, {4, 2});
    EXPECT_THAT(Effects(), IsEmpty());
    EXPECT_TRUE(ComesToRest());
}

TEST_F(Hints, OnlyTheColourBombOfASwapMovesAndTheScriptsAreNotTold) {
    AwaitHint(Level{"AB", "C@"});
    EXPECT_TRUE(IsNudged({1, 0}));
    EXPECT_FALSE(IsNudged({0, 0}) || IsNudged({1, 1}));
    // Two cells side by side have six outer edges.
    EXPECT_THAT(Effects(), SizeIs(6));
    EXPECT_EQ(Eval("heard[77]"), "nil");
}

TEST_F(Hints, NoneComeInATutorialOrWithoutTouchHandlers) {
    Start(kFourInARow);
    Pass(4.0f);
    ASSERT_TRUE(RunLua("battle.IsTutorial = false battle:deregisterTouchEvent()"));
    Pass(4.0f);
    EXPECT_EQ(Eval("heard[77]"), "nil");
}

TEST_F(Hints, AThrownBoosterTakesTheHintAway) {
    AwaitHint(kFourInARow);
    ASSERT_TRUE(RunLua("battle.IsTutorial = true battle:handlePropUsedBeforeLevel({'Prop_8'}, false)"));
    EXPECT_TRUE(ComesToRest());
}

TEST_F(Hints, OutlinesStayWhenTheScriptsSaySo) {
    AwaitHint(kFourInARow);
    ASSERT_TRUE(RunLua("battle.IsHintOver = true battle:clearHint()"));
    EXPECT_TRUE(PiecesAgree());
    EXPECT_THAT(Effects(), SizeIs(10));
}

TEST_F(Hints, ArrowsShowAnUnusualGravity) {
    Start(SmallBoard().Gravity(Direction_Left));
    ASSERT_TRUE(RunLua("battle:StartDirectionHint()"));
    Pass(0.3f);
    Shoot("direction");
    EXPECT_THAT(Effects(), Contains("direction(Clone)"));
    EXPECT_TRUE(ComesToRest());
}

}  // namespace
