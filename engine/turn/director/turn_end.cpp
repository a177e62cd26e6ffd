// What follows a matching phase: more work on the board, the next turn, or the end of the level.
#include <algorithm>

#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/elements/blockers/egg_control.h"
#include "engine/elements/blockers/jelly_controls.h"
#include "engine/elements/collectables/bear_bottom_ice_control.h"
#include "engine/elements/collectables/bear_in_honey_control.h"
#include "engine/elements/movers/item_control.h"
#include "engine/elements/progress/over_size_chessboard_control.h"
#include "engine/elements/progress/time_control.h"
#include "engine/elements/skills/skill_manager.h"
#include "engine/turn/drop/drop_control_base.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

constexpr float kFocusChangeWait = 0.01f;

// The first call for a flag returns true, later ones false until the flag is cleared. Asking
// spends the flag, so a check behind it in an && chain gets one go a turn even if it finds nothing
// to do.
bool firstTime(bool& done) {
    return !std::exchange(done, true);
}

}  // namespace

// Runs again whenever the board has settled. An early return leaves the turn open, and the flags
// in turn_ keep finished work from being repeated on the next pass; completeCurrentTurn is reached
// here only when nothing asks for more.
void GameDirector::handleAfterMatchRunning() {
    if (!checkMatchComplete()) return;
    checkAllMissionComplete();
    // The order is a priority: || stops at the first source that starts something, and the others
    // wait for a later pass.
    if (triggerAfterHandleComplete() || checkHandleElementFunction() || checkHandleSkill()) return;

    const bool changesFocus = _overSizeChessboardControl && _overSizeChessboardControl->isWillChangeFocus();
    if ((changesFocus || allMissionHadComplete) && checkHandleElementWhenCompleteMissionOrBeforeChangeFocus()) return;

    if (changesFocus) {
        pause(kFocusChangeWait);
        _overSizeChessboardControl->checkMoveChessboardFocus();
    } else if (!allMissionHadComplete && !checkExistCouldSwaps()) {
        tryChessBoardShuffle();
    } else if (sectionForShowTime != ShowTimeSection::NotStarted) {
        intoShowTime();
    } else {
        completeCurrentTurn();
        leaveTurn();
    }
}

// Both tests in the second condition act as well as answer: a mission out of reach or a used-up
// limit sets the game-over state itself, so no else is needed. Reach is tested first, so when both
// apply missionImpossible is set too.
void GameDirector::leaveTurn() {
    if (allMissionHadComplete) {
        const float wait =
            std::max(MatchConfig::Cof_Time_DelayIntoAllComplete, _timeControl->getTimeWithDelayCompleteMission());
        intoDelayToNextState(GameState_AllComplete, wait, [this] { intoMissionAllComplete(); });
    } else if (checkCompleteMissionPossible() && !checkStepOrTimeUseUp()) {
        intoNextTurn();
    }
}

bool GameDirector::checkMatchComplete() {
    return std::ranges::all_of(controlerList, &BaseControl::handleComplete);
}

// The result latches: once true, it is not worked out again here. A level without targets is won
// by score, so with OneStarScore at 1000 a score of 1000 completes it and 999 does not.
bool GameDirector::checkAllMissionComplete() {
    if (!allMissionHadComplete) {
        allMissionHadComplete = _level->missionTargetList.empty() ? _level->CurrentScore >= _level->OneStarScore
                                                                  : _level->checkMissionComplete();
    }
    return allMissionHadComplete;
}

bool GameDirector::triggerAfterHandleComplete() {
    if (!isLoaded()) return false;
    // Every control is asked, so that two spreading obstacles start together.
    bool started = false;
    for (const auto& control : controlerList) started |= control->afterHandleComplete();
    return started;
}

bool GameDirector::checkHandleElementFunction() {
    if (!MatchConfig::Cof_IceBearCollectImmediately && _bearBottomIceControl->checkBearBottomIceCollect()) return true;
    if (!MatchConfig::Cof_JellyBombTriggerImmediately &&
        (_jellyCakeControl->checkJellyCakeTrigger() || _jellyBombControl->checkJellyBombTrigger())) {
        return true;
    }

    const bool moved = turn_.haveConsumeStepThisTurn;
    // Testing moved first leaves the flag unspent in a turn without a move. If the trans board
    // acts, the fly jump is not reached and keeps its own flag for a later pass.
    if (moved && firstTime(turn_.hadHandleTransBoard) && _itemControler->checkTransBoard()) {
        pause(MatchConfig::Cof_TransBoardWaitTime);
    } else if (moved && firstTime(turn_.hadHandleFlyJump) && _itemControler->checkFlyJump()) {
        pause(MatchConfig::Cof_FlyJumpWaitTime);
    } else if (!MatchConfig::Cof_EggBroodImmediately && _eggControl->checkEggBrood()) {
        pause(MatchConfig::Cof_EggBroodWaitTime);
    } else {
        return checkHandleChameleonAndFlies();
    }
    return true;
}

bool GameDirector::checkHandleChameleonAndFlies() {
    // The flag comes before the move test here, so the first pass spends it even when no step was
    // consumed.
    const bool recoloured = firstTime(turn_.flagHandleElementFunctionOnce) && turn_.haveConsumeStepThisTurn &&
                            _matchControler->picesChameleon();
    const bool brokeDown = _itemControler->checkFlyBreakDown();
    if (!recoloured && !brokeDown) return false;
    // Both effects run side by side, so the wait is the longer one and not the sum: 0.4 and 0.6
    // give 0.6.
    pause(std::max({0.0f, recoloured ? MatchConfig::Cof_Time_PiecesChangeColor : 0.0f,
                    brokeDown ? MatchConfig::Cof_Time_FlyBreakDown : 0.0f}));
    return true;
}

bool GameDirector::checkHandleSkill() {
    if (allMissionHadComplete) return false;
    float needTime = 0.0f;
    // When the skills act here, the restore flag is left unspent, so restoring still gets its go
    // in a later pass.
    if (firstTime(turn_.hadSkillHandle) && _skillControler->skillHandle(needTime)) {
        pause(_level->RemainStep == 0 ? needTime + MatchConfig::Cof_Time_Skill_DelayWaitGameOver : needTime);
        return true;
    }
    if (firstTime(turn_.hadSkillRestore) && _skillControler->skillRestore(needTime)) {
        pause(needTime);
        return true;
    }
    return false;
}

bool GameDirector::checkHandleElementWhenCompleteMissionOrBeforeChangeFocus() {
    return isLoaded() && _bearInHoneyControl->strikeHoneyAutoMatch();
}

bool GameDirector::checkExistCouldSwaps() {
    _matchControler->detectPossibleSwaps();
    return _matchControler->isExistCouldSwaps();
}

bool GameDirector::tryChessBoardShuffle() {
    if (shuffleBoard(MatchConfig::Cof_ShuffleWaitTime, false)) return true;
    loseForGood();
    return false;
}

bool GameDirector::shuffleBoard(float wait, bool useItem) {
    std::vector<Pieces*> shuffled;
    if (!_matchControler->shuffle(shuffled)) return false;
    pause(wait);
    post(MsgShuffle(std::move(shuffled), useItem));
    return true;
}

void GameDirector::completeCurrentTurn() {
    // Both values are taken before the resets below. Read afterwards, skillStruck would be false
    // whatever the skills had done, and the combo message would no longer be held back.
    const int bonus = _matchControler->MatchBonus;
    const bool skillStruck = _level->SkillStrikedThisRound;
    _matchControler->prepareIntoNextTurn();
    _level->SkillStrikedThisRound = false;
    turn_ = {};
    // isFenced in the drop code looks at no fence while this is false, so it has to be current
    // before pieces fall again.
    _level->ExistFenceThisRound = _level->checkElementExistInRecord(Ele_Fence);
    if (!skillStruck) post(MsgEncourageMatchCombo(bonus));
}

void GameDirector::intoNextTurn() {
    SetMatchState(GameState_WaitSwap);
    post(MsgBase(Msg_IntoNextTurn));
}

bool GameDirector::checkCompleteMissionPossible() {
    if (_level->checkMissionPossible()) return true;
    loseForGood();
    return false;
}

bool GameDirector::checkStepOrTimeUseUp() {
    if (!_level->checkLimitOver()) return false;
    SetMatchState(GameState_GameOver);
    return true;
}

// missionImpossible sets this loss apart from running out of steps or time, where
// checkStepOrTimeUseUp changes the state alone.
void GameDirector::loseForGood() {
    SetMatchState(GameState_GameOver);
    missionImpossible = true;
}

void GameDirector::intoMissionAllComplete() {
    SetMatchState(GameState_AllComplete);
    stateKeepTime = MatchConfig::Cof_ShowAllCompleteTime;
    post(MsgBase(Msg_AllComplete));
}

// Resumes the end sequence at the section the last settled board left it in. With specials to
// match and 5 steps left, the path is specials, then moves, then game over; with no steps left,
// convertRemainingMoves ends the game itself.
void GameDirector::intoShowTime() {
    switch (sectionForShowTime) {
        case ShowTimeSection::NotStarted: return fireRemainingSpecials();
        case ShowTimeSection::SpecialsFired: return convertRemainingMoves();
        case ShowTimeSection::MovesConverted: return SetMatchState(GameState_GameOver);
    }
}

void GameDirector::fireRemainingSpecials() {
    if (MatchConfig::Cof_MaxColorWhenComplete == 2) {
        _level->colorProbabilityList.clear();
        for (const PiecesType colour : _level->NormalPiecesTypeOrder) {
            if (colour != PiecesType_Balloon) _level->normalPiecesTypeEnable[colour] = true;
        }
    }
    if (!_matchControler->checkNeedIntoShowTime()) return SetMatchState(GameState_GameOver);
    _dropControl->endSequenceBegins();
    _dropControl->endSequenceFires(_matchControler->specialsFoundToFire());

    _matchControler->IntoFinalMatching = true;
    // Set before the match is tried, because convertRemainingMoves moves the section on to
    // MovesConverted. Set afterwards, it would undo that and the moves would be converted a second
    // time.
    sectionForShowTime = ShowTimeSection::SpecialsFired;
    if (_matchControler->startMatchCouldAutoMatchPieces(true)) {
        SetMatchState(GameState_Matching);
    } else {
        convertRemainingMoves();
    }
}

void GameDirector::convertRemainingMoves() {
    if (_level->RemainStep < 1) return SetMatchState(GameState_GameOver);
    SetMatchState(GameState_ClearingStep);
    stateKeepTime = MatchConfig::Cof_StepToEffectGapTime;
    sectionForShowTime = ShowTimeSection::MovesConverted;
}

// Only a win earns stars. With limits of 1000, 2000 and 3000, a win at 2500 gives 2 stars. A win
// at 800 gives 1, raises CurrentScore to 1000 and sends 800 as the last argument, which is the
// score before the raise and not the difference.
void GameDirector::postGameOver() {
    const int score = _level->CurrentScore;
    int stars = 0;
    int scoreShortOfOneStar = 0;
    if (allMissionHadComplete) {
        stars = score >= _level->ThreeStarScore ? 3 : score >= _level->TwoStarScore ? 2 : 1;
        // A win is always worth one star, and the score is made to show it.
        if (stars == 1 && score < _level->OneStarScore) {
            scoreShortOfOneStar = score;
            _level->CurrentScore = _level->OneStarScore;
        }
    }
    post(MsgGameOver(allMissionHadComplete, stars, _level->CurrentScore, _level->MoveStep, scoreShortOfOneStar));
}

}  // namespace MatchThree
