// A frame that finds the board as an idle frame left it skips the match control's steps. Work handed to the control
// between such frames, which does not touch the board, must still be done in the next one.
#include "engine/turn/match/match_control.h"
#include "tests/engine/turn/quiet_level.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using IdleFrames = EngineTest;

constexpr float kFrame = 1.0f / 60.0f;
constexpr Cell kCell{1, 1};

// Two frames: the first notes that there was nothing to do, the second takes the short way.
MatchControl& IdleMatchControl(Battle& battle) {
    MatchControl& matches = battle.director().getMatchControl();
    matches.update(kFrame);
    matches.update(kFrame);
    return matches;
}

TEST_F(IdleFrames, HitACellThatAnObstacleQueued) {
    Battle battle(QuietLevel());
    MatchControl& matches = IdleMatchControl(battle);
    ASSERT_TRUE(matches.handleComplete());
    matches.increaseWaitMatchPos(kCell);
    EXPECT_FALSE(matches.handleComplete()) << "the queued cell keeps the phase open";
    matches.update(kFrame);
    EXPECT_EQ(battle.PieceAt(kCell)->MatchState, MatchState_Matching);
    EXPECT_FALSE(matches.handleComplete());
}

TEST_F(IdleFrames, CountThePauseBeforeAQueuedSpecialDown) {
    Battle battle(QuietLevel());
    Pieces* bomb = battle.PieceAt(kCell);
    bomb->changePiecesEffect(PiecesEffect_Bomb);
    MatchControl& matches = IdleMatchControl(battle);

    // The pause runs out in the fourth frame; three of them pass with nothing queued.
    matches.AutoMatchTimeGap = 3.5f * kFrame;
    for (int frame = 0; frame < 3; ++frame) matches.update(kFrame);
    ASSERT_TRUE(matches.piecesIntoAutoMatch(bomb));
    matches.update(kFrame);
    EXPECT_EQ(bomb->MatchState, MatchState_Matching) << "the idle frames counted the pause down";
}

}  // namespace
