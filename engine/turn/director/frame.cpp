// The state machine and the work of one frame.
#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/board/support/scope_count.h"
#include "engine/elements/collectables/collect_pieces_control.h"
#include "engine/elements/hints/move_line_tips_control.h"
#include "engine/elements/hints/swap_tips_control.h"
#include "engine/elements/progress/over_size_chessboard_control.h"
#include "engine/elements/progress/time_control.h"
#include "engine/elements/skills/skill_manager.h"
#include "engine/turn/drop/drop_control_base.h"
#include "engine/turn/game_director.h"
#include "engine/turn/input/pieces_operate_control.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// Seconds between the last remaining move turning into a special and the first of them firing.
constexpr float kFinalFiringDelay = 0.5f;

}  // namespace

// Asking for the current state does nothing, so receivers see real changes only. The field is set
// before the message is posted, so a receiver that reads the state finds the new one.
void GameDirector::SetMatchState(GameState state) {
    if (state == m_MatchState) return;
    const GameState lastState = std::exchange(m_MatchState, state);
    post(MsgGameStateChange(lastState, state));
    if (state == GameState_Matching) _swapTipsControl->clearDataIntoMatch();
}

// The target and the handler are stored before the state changes. If a delay is already running,
// SetMatchState returns at once, and the new target, handler and time replace the old ones without
// a second message.
void GameDirector::intoDelayToNextState(GameState nextState, float delayTime, IntoNextStateHandler handler) {
    m_MatchNextState = nextState;
    _intoNextStateHandler = std::move(handler);
    SetMatchState(GameState_DelayToNext);
    stateKeepTime = delayTime;
}

void GameDirector::matchGameLoop(float dTime) {
    if (m_MatchState == GameState_None || !isLoaded()) return;
    // While this count is above zero isBusy is true, so exitGame throws instead of destroying the
    // director in the middle of its own frame.
    const ScopeCount frame(framesRunning_);

    // What was recorded between frames is never reported.
    _level->scoreRecordList.clear();
    _level->missionRecordList.clear();
    _level->statisticList.clear();

    _timeControl->update(dTime);
    _moveLineTipsControl->update(dTime);
    _level->decreaseRemainTime(dTime);
    runState(dTime);
    // Reporting comes last so that it covers everything the state recorded in this frame.
    reportFrame();
}

// One case runs per frame. When endDelay or clearOneStep switches to matching, the controls get
// their first update in the next frame.
void GameDirector::runState(float dTime) {
    switch (m_MatchState) {
        case GameState_None: break;
        case GameState_WaitSwap: waitForSwap(dTime); break;
        case GameState_Matching:
            for (const auto& control : controlerList) control->update(dTime);
            // This runs after the whole list has been updated, so it judges the phase by what
            // every control did in this frame.
            handleAfterMatchRunning();
            break;
        case GameState_DelayToNext:
            if (countDown(dTime)) endDelay();
            break;
        case GameState_AllComplete:
            if (countDown(dTime)) intoShowTime();
            break;
        case GameState_ClearingStep:
            if (countDown(dTime)) clearOneStep();
            break;
        case GameState_GameOver:
            postGameOver();
            // A receiver of the result may have continued the level.
            if (m_MatchState == GameState_GameOver) SetMatchState(GameState_None);
            break;
    }
}

// A wait of 0.5 with frames of 0.2 leaves 0.3, then 0.1, then falls below zero, so the third frame
// returns true. The overshoot is dropped, not carried into the next wait. A wait of zero ends on
// its first frame.
bool GameDirector::countDown(float dTime) {
    stateKeepTime -= dTime;
    if (stateKeepTime > 0.0f) return false;
    stateKeepTime = 0.0f;
    return true;
}

void GameDirector::waitForSwap(float dTime) {
    _piecesOperateControl->update(dTime);
    // The state is tested again because the update above may have started a match.
    const bool idle = m_MatchState == GameState_WaitSwap && _piecesOperateControl->handleComplete();
    // Time can run out without any move, so a timed level has to be checked while it waits for
    // input.
    if (idle && _level->MissionLimitType == MissionLimit_Time) checkStepOrTimeUseUp();
}

void GameDirector::endDelay() {
    // Taken out first: a receiver of the state change, or the handler itself, may start another wait.
    const IntoNextStateHandler handler = std::exchange(_intoNextStateHandler, nullptr);
    // The state changes before the handler runs, so the handler works in the new state and may
    // replace it.
    SetMatchState(std::exchange(m_MatchNextState, GameState_None));
    if (handler) handler();
}

void GameDirector::clearOneStep() {
    // With no moves left, the match control gets its firing gap and the matching phase fires the
    // specials.
    if (_level->RemainStep <= 0) {
        _matchControler->AutoMatchTimeGap = kFinalFiringDelay;
        SetMatchState(GameState_Matching);
        return;
    }
    if (Pieces* special = _matchControler->clearingOneTimesStep()) {
        _dropControl->endSequenceFires(1);
        post(MsgStepToEffect(special));
    }
    // The gap is set even when no special was made, so the next try waits as well.
    stateKeepTime = MatchConfig::Cof_StepToEffectGapTime;
}

void GameDirector::reportFrame() {
    if (!_level->scoreRecordList.empty()) {
        post(MsgScoreUpdate(_level->CurrentScore, _level->scoreRecordList));
        _level->scoreRecordList.clear();
    }
    if (!_level->missionRecordList.empty()) {
        MsgMissionUpdate& update = ObjectCache::INS()._MsgMissionUpdate;
        // The message points at the level's own list, which is cleared right after delivery. A
        // receiver must copy what it wants to keep.
        update.recordList = &_level->missionRecordList;
        postAndReset(update);
        _level->missionRecordList.clear();
    }
    if (!_level->statisticList.empty()) {
        post(MsgStatisticUpdate(_level->statisticList));
        _level->statisticList.clear();
    }
}

// A forced swap costs no move, so happenConsumeStep is not called for it. A swap made while
// matching is already running leaves the state alone.
void GameDirector::operatePiecesStrikeMatch(bool forceSwap) {
    if (!forceSwap) consumeStep();
    if (m_MatchState == GameState_WaitSwap) SetMatchState(GameState_Matching);
}

void GameDirector::refreshPossibleSwaps() {
    _swapTipsControl->clearDataIntoMatch();
    // The end of the matching phase shuffles a board without a move.
    const bool playable = checkExistCouldSwaps() && !_matchControler->isExistCouldMatchs();
    if (!playable && m_MatchState == GameState_WaitSwap) SetMatchState(GameState_Matching);
}

// The level counts the move first, so the controls' hooks see the new numbers.
void GameDirector::consumeStep() {
    _level->consumeStep();
    forEachControl(&BaseControl::happenConsumeStep);
    turn_.haveConsumeStepThisTurn = true;
}

// A mission that is not among the targets is not added to them, but the oversize control, where
// there is one, is told in either case.
void GameDirector::addMissionTargetNum(MissionTypeEnum eleType, int count) {
    if (int* target = _level->missionTargetList.find(eleType)) *target += count;
    if (_overSizeChessboardControl) _overSizeChessboardControl->addMissionTargetNum(eleType, count);
}

void GameDirector::completeSkillCollectPieces(Pieces* pieces) {
    if (pieces && !allMissionHadComplete) _skillControler->completePiecesCollect(pieces);
}

void GameDirector::updatePiecesMoveComplete() {
    if (isLoaded()) _collectPiecesControl->checkCollect();
}

}  // namespace MatchThree
