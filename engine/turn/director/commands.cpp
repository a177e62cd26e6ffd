// What the presentation and the scripts ask the engine to do: set-up, input, boosters, skills and tips.
#include <stdexcept>

#include "engine/board/config/match_config.h"
#include "engine/board/config/scalar_text.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/elements/hints/move_line_tips_control.h"
#include "engine/elements/hints/prop_hint_control.h"
#include "engine/elements/hints/swap_tips_control.h"
#include "engine/elements/skills/skill_manager.h"
#include "engine/turn/game_director.h"
#include "engine/turn/input/pieces_operate_control.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// Only the first entry is read. An empty list and text that parseInt rejects both end as an empty
// optional, so one test covers the two cases and the caller gets std::invalid_argument, not an
// invented number.
int skillParameter(const std::vector<std::string>& paramList) {
    const std::optional<int> number = paramList.empty() ? std::nullopt : parseInt(paramList.front());
    if (!number) throw std::invalid_argument("this skill needs a decimal integer as its first parameter");
    return *number;
}

}  // namespace

// The seed is kept by this director's pool, but the fixed flag is set on the MatchDataPool class,
// so it is not tied to one level.
void GameDirector::setChessBoardSeed(uint64_t seed, bool fixedSeed) {
    _level->setChessBoardSeed(seed);
    MatchDataPool::setFixedSeed(fixedSeed);
}

void GameDirector::setMoveAiSeed(uint64_t seed) {
    _level->setMoveAiSeed(seed);
}

// The limit sits on the shared dispatcher, and exitGame clears it, so a new battle has to set its
// own.
void GameDirector::setMsgDispatchLimit(std::shared_ptr<MsgDispatch::TypeList> msgDispatchLimit) {
    MsgDispatch::getInstance().setMsgDispatchLimit(std::move(msgDispatchLimit));
}

// The setting lives in MatchConfig, not in the level: true stores 2 and false stores 1.
void GameDirector::setSwapEnableInMatching(bool enable) {
    MatchConfig::Cof_SwapInMatching = enable ? 2 : 1;
}

void GameDirector::resetStarScore(int star1, int star2, int star3) {
    _level->OneStarScore = star1;
    _level->TwoStarScore = star2;
    _level->ThreeStarScore = star3;
}

// Both the limit and the remaining moves are replaced, so moves already played are forgotten. With
// a limit of 20 and 7 moves left, a reset to 25 leaves 25, not 12.
void GameDirector::resetStepLimit(int step) {
    _level->StepLimit = step;
    _level->RemainStep = step;
}

// The final false marks an ordinary swap. useForceSwapItem goes through the same method with true.
bool GameDirector::trySwapPieces(int fromColumn, int fromRow, int toColumn, int toRow) {
    return isLoaded() && _piecesOperateControl->trySwapPieces(fromColumn, fromRow, toColumn, toRow, false);
}

bool GameDirector::tryClickEffectPiecesMatch(int column, int row) {
    return isLoaded() && _piecesOperateControl->tryClickEffectPiecesMatch(column, row);
}

void GameDirector::useDoubleFishProp() {
    _level->DoubleAmountFish = true;
}

// A refused item returns before the message, so receivers hear of a coming change only when the
// shuffle follows. They hear it while the old board still stands.
void GameDirector::useShuffleItem() {
    if (!acceptsBooster()) return;
    post(MsgBase(Msg_ChessBoardWillChange));
    shuffleBoard(MatchConfig::Cof_UseItemShuffleWaitTime, true);
}

// The shared opening of the hammer, cross and bomb boosters. A refusal has no effect: neither the
// message nor the pause happens. On true the caller must go on with its own match, because the
// board change has already been announced and the wait has begun.
bool GameDirector::startBooster(bool allowed, float wait) {
    if (!acceptsBooster() || !allowed) return false;
    post(MsgBase(Msg_ChessBoardWillChange));
    pause(wait);
    return true;
}

void GameDirector::useHammerItem(int column, int row) {
    // The cell check is an argument, so it is evaluated before startBooster runs and sees the
    // board as it was before the message and the pause.
    if (startBooster(checkUseHammerEnable(column, row), MatchConfig::Cof_UsePropSingleMatchWaitTime)) {
        _matchControler->useHammerMatchAtColumnRow(column, row);
    }
}

void GameDirector::useCrossMatchItem(int column, int row) {
    if (startBooster(checkUseCrossMatchEnable(column, row), MatchConfig::Cof_UsePropCrossMatchWaitTime)) {
        _matchControler->useCrossMatchAtColumnRow(column, row);
    }
}

void GameDirector::useBombPropAtColumnRow(int column, int row) {
    if (startBooster(checkBombPropEnableAtColumnRow(column, row), MatchConfig::Cof_UsePropBombMatchWaitTime)) {
        _matchControler->useBombPropAtColumnRow(column, row);
    }
}

// An empty optional means that the booster was refused, which is different from a list without
// cells.
std::optional<std::vector<CoordinateInt>> GameDirector::useRandomMatchProp() {
    if (!acceptsBooster()) return std::nullopt;
    post(MsgBase(Msg_ChessBoardWillChange));
    // There is no pause here, unlike the hammer, cross and bomb. The state goes straight to
    // matching, so the swap tips are cleared and receivers are told before any piece is struck.
    SetMatchState(GameState_Matching);
    return _matchControler->useRandomMatchProp();
}

void GameDirector::useForceSwapItem(int fromColumn, int fromRow, int toColumn, int toRow) {
    if (acceptsBooster()) _piecesOperateControl->trySwapPieces(fromColumn, fromRow, toColumn, toRow, true);
}

// An empty list means that no piece was changed, so nothing is posted and play is not held up.
// Otherwise the pause gives the change time to be seen before play goes on.
bool GameDirector::announceNewSpecials(const std::vector<Pieces*>& changed) {
    if (changed.empty()) return false;
    post(MsgRandomChangeToEffectPieces(changed));
    pause(MatchConfig::Cof_RandomChangeToEffectWaitTime);
    return true;
}

// When boosters are not accepted, the match control is not called and tempList stays as the caller
// left it. False therefore covers two cases: a refusal, and a request that changed no piece.
bool GameDirector::randomChangeToEffectPieces(EffectCounts& tempList,
                                              const std::vector<CoordinateInt>& disableRandomEffectPiecesList) {
    return acceptsBooster() &&
           announceNewSpecials(_matchControler->randomAddPiecesEffect(tempList, disableRandomEffectPiecesList));
}

bool GameDirector::fixedPosChangeToEffectPieces(EffectCounts tempList, const std::vector<CoordinateInt>& fixedPosList) {
    return acceptsBooster() &&
           announceNewSpecials(_matchControler->fixedPosAddPiecesEffect(std::move(tempList), fixedPosList));
}

void GameDirector::increasePosNeverBeFishTarget(const std::vector<CoordinateInt>& posList) {
    _matchControler->getFishControl().increasePosNeverBeFishTarget(posList);
}

// StepLimit stays as it was, so the remaining moves can exceed it: a limit of 20 with 18 left
// becomes 23 left after adding 5.
void GameDirector::increaseStep(int step) {
    _level->RemainStep += step;
}

void GameDirector::increaseTime(int time) {
    _level->RemainTime += static_cast<float>(time);
}

// When missionImpossible is set, neither the moves nor the state change. Otherwise the moves are
// added first, because SetMatchState posts a message and its receivers should find the new count.
// Called by a receiver of the game-over result, this keeps the level alive, since runState checks
// the state again after posting it.
void GameDirector::increaseStepToContinue(int step) {
    if (missionImpossible) return;
    increaseStep(step);
    SetMatchState(GameState_WaitSwap);
}

void GameDirector::increaseTimeToContinue(int time) {
    if (missionImpossible) return;
    increaseTime(time);
    SetMatchState(GameState_WaitSwap);
}

void GameDirector::increaseAllCompleteTime(float time) {
    // stateKeepTime is shared by all the timed states, so outside GameState_AllComplete the extra
    // time would lengthen some other wait.
    if (m_MatchState == GameState_AllComplete) stateKeepTime += time;
}

void GameDirector::increaseSkill(SkillTypeEnum skillType, int roundStep, int affectCount,
                                 const std::vector<std::string>& paramList) {
    SkillManager& skills = *_skillControler;
    switch (skillType) {
        case SkillType_Create_Vine: skills.increaseSkillHandlerVine(roundStep, affectCount); break;
        case SkillType_Create_ColourStone: skills.increaseSkillHandlerColourStone(roundStep, affectCount); break;
        case SkillType_Upgrade_Mushroom: skills.increaseSkillHandlerMushroom(roundStep, affectCount); break;
        case SkillType_Upgrade_HardStone: skills.increaseSkillHandlerHardStone(roundStep, affectCount); break;
        case SkillType_Steal_Pieces: skills.increaseSkillHandlerStealPieces(roundStep, affectCount); break;
        case SkillType_Repair_Fence: skills.increaseSkillHandlerFence(roundStep, affectCount); break;
        case SkillType_Upgrade_Lamp: skills.increaseSkillHandlerLamp(roundStep, affectCount); break;
        case SkillType_WipeOff_Jam: skills.increaseSkillHandlerJam(roundStep); break;
        case SkillType_Create_Chocolate:
            skills.increaseSkillHandlerChocolate(roundStep, affectCount);
            // The new skill can bring chocolate to a board that has no control for it. Asking
            // again is harmless, since an existing control is kept.
            createControlWithElement(Ele_Chocolate);
            break;
        case SkillType_Upgrade_Snow:
            // The parameter is evaluated before the handler is added. If skillParameter throws, no
            // skill has been registered.
            skills.increaseSkillHandlerSnow(roundStep, affectCount, skillParameter(paramList));
            break;
        case SkillType_Upgrade_IceBrick:
            skills.increaseSkillHandlerIceBrick(roundStep, affectCount, skillParameter(paramList));
            break;
        case SkillType_Upgrade_Honey:
            skills.increaseSkillHandlerHoney(roundStep, affectCount, skillParameter(paramList));
            break;
        case SkillType_Freeze_Egg:
            skills.increaseSkillHandlerEgg(roundStep, affectCount, skillParameter(paramList));
            break;
        case SkillType_Swap_Collection:
            skills.increaseSkillHandlerSwapCollection(roundStep, affectCount, skillParameter(paramList));
            break;
        // A type that is not listed adds no handler and reports nothing.
        default: break;
    }
}

void GameDirector::increaseSkill(SkillTypeEnum skillType, PiecesType collectPiecesType, int collectPiecesCount,
                                 const std::vector<std::string>& /*paramList*/) {
    using Add = SkillHandlerBase* (SkillManager::*)(PiecesType, int);
    // The five handlers share one signature, so a table of member pointers replaces a switch. Each
    // type is listed once, so at most one entry matches.
    constexpr std::pair<SkillTypeEnum, Add> kSkills[] = {
        {SkillType_Create_HorVerEffect, &SkillManager::increaseSkillHandlerCreateHorVerEffect},
        {SkillType_Create_BombEffect, &SkillManager::increaseSkillHandlerCreateBombEffect},
        {SkillType_Create_ColorEffect, &SkillManager::increaseSkillHandlerCreateColorEffect},
        {SkillType_Create_BombLineEffect, &SkillManager::increaseSkillHandlerCreateBombLineEffect},
        {SkillType_Create_FishEffect, &SkillManager::increaseSkillHandlerCreateFishEffect},
    };
    for (const auto& [type, add] : kSkills) {
        if (type == skillType) (_skillControler->*add)(collectPiecesType, collectPiecesCount);
    }
    // These fields are written even when no entry of the table matched, and a later call
    // overwrites them. They describe the latest request, not a list of active skills.
    skillID = skillType;
    skillCollectPiecesType = collectPiecesType;
    skillCollectPiecesCount = collectPiecesCount;
}

void GameDirector::getSwapMatchInfoMsg() {
    if (isLoaded()) _swapTipsControl->handleMatchChainTips();
}

void GameDirector::startMoveLineTips() {
    if (isLoaded()) _moveLineTipsControl->startMoveLineTips();
}

// Without a loaded level the answer is 0.
int GameDirector::findPosToCompleteMission() {
    return isLoaded() ? _propHintControl->findPosToCompleteMission() : 0;
}

}  // namespace MatchThree
