/*
 * Owns the skill handlers of a battle and passes events on to them. Moves and matched pieces
 * charge the handlers, skillHandle lets the charged ones fire, and skillRestore lets their effects
 * wear off; the last two share askEveryHandler. Progress is posted after a charging move and after
 * a firing, but not when pieces are collected. The increase methods build handlers through add and
 * return a pointer, while the list keeps ownership.
 */
#include "engine/elements/skills/skill_manager.h"

#include <algorithm>

#include "engine/board/messages.h"
#include "engine/elements/skills/collect_skills.h"
#include "engine/elements/skills/move_skills.h"

namespace MatchThree {

void SkillManager::happenConsumeStep() {
    bool charged = false;
    // The |= calls consumeStep on every handler; a short-circuiting test would leave the rest
    // uncharged after the first success.
    for (const auto& handler : skillHandlerList) charged |= handler->consumeStep();
    if (charged) postProgress();
}

void SkillManager::completePiecesCollect(Pieces* pieces) {
    // Every handler sees the piece, so one piece can count for several skills that collect its
    // type.
    for (const auto& handler : skillHandlerList) handler->completeCollect(pieces);
}

bool SkillManager::skillHandle(float& needTime) {
    if (!askEveryHandler(&SkillHandlerBase::skillHandle, needTime)) return false;
    // Set even when a skill that fired found nothing to change, because firing alone makes the
    // handler answer true.
    level.SkillStrikedThisRound = true;
    // Posted after the charges were reset, so a move skill that has just fired counts as 0 again.
    postProgress();
    return true;
}

bool SkillManager::skillRestore(float& needTime) {
    return askEveryHandler(&SkillHandlerBase::skillRestore, needTime);
}

// The size is read again on each pass of the loop, so a skill added by a message receiver is asked
// in the same call.
bool SkillManager::askEveryHandler(bool (SkillHandlerBase::*step)(float&), float& needTime) {
    bool acted = false;
    needTime = 0.0f;
    // By index: a receiver of a skill's message may add a skill.
    for (size_t index = 0; index < skillHandlerList.size(); ++index) {
        // A handler that does not act leaves the wait untouched, so it starts at 0 for each one.
        // Waits overlap instead of adding up: 0.5 and 1.2 seconds give 1.2.
        float wait = 0.0f;
        acted |= (*skillHandlerList[index].*step)(wait);
        needTime = std::max(needTime, wait);
    }
    return acted;
}

float SkillManager::getSkillProgress() const {
    float progress = 0.0f;
    // Two move skills at 1 of 4 and 2 of 5 steps give 0.4; an empty list gives 0.
    for (const auto& handler : skillHandlerList) progress = std::max(progress, handler->getSkillProgress());
    return progress;
}

void SkillManager::postProgress() const {
    post(MsgUpdateSKillProgress(getSkillProgress()));
}

// The pool goes first to every constructor, ahead of the skill's own settings. The returned
// pointer survives growth of the list, since the handler sits behind a unique_ptr, but not
// deleteData.
template <typename Handler, typename... Arguments>
SkillHandlerBase* SkillManager::add(Arguments... arguments) {
    return skillHandlerList.emplace_back(std::make_unique<Handler>(level, arguments...)).get();
}

SkillHandlerBase* SkillManager::increaseSkillHandlerVine(int fixedHandleStep, int maxCreateCount) {
    return add<SkillHandlerVine>(fixedHandleStep, maxCreateCount);
}

// The settings are plain ints passed on by position, so a swapped pair would still compile. Keep
// their order in step with the handler's constructor.
SkillHandlerBase* SkillManager::increaseSkillHandlerSnow(int fixedHandleStep, int maxCreateCount, int maxUpgradeLevel) {
    return add<SkillHandlerSnow>(fixedHandleStep, maxCreateCount, maxUpgradeLevel);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerIceBrick(int fixedHandleStep, int maxCreateCount,
                                                             int maxUpgradeLevel) {
    return add<SkillHandlerIceBrick>(fixedHandleStep, maxCreateCount, maxUpgradeLevel);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerHoney(int fixedHandleStep, int maxCreateCount,
                                                          int maxUpgradeLevel) {
    return add<SkillHandlerHoney>(fixedHandleStep, maxCreateCount, maxUpgradeLevel);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerChocolate(int fixedHandleStep, int maxCreateCount) {
    return add<SkillHandlerChocolate>(fixedHandleStep, maxCreateCount);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerColourStone(int fixedHandleStep, int maxCreateCount) {
    return add<SkillHandlerColourStone>(fixedHandleStep, maxCreateCount);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerMushroom(int fixedHandleStep, int maxAffectCount) {
    return add<SkillHandlerMushroom>(fixedHandleStep, maxAffectCount);
}

// The limit counts raises, not stones: with 3, a single stone at level 1 may be picked three times
// and end at level 4.
SkillHandlerBase* SkillManager::increaseSkillHandlerHardStone(int fixedHandleStep, int maxAffectCount) {
    return add<SkillHandlerHardStone>(fixedHandleStep, maxAffectCount);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerSwapCollection(int fixedHandleStep, int maxAffectCount,
                                                                   int distance) {
    return add<SkillHandlerSwapCollection>(fixedHandleStep, maxAffectCount, distance);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerStealPieces(int fixedHandleStep, int maxAffectCount) {
    return add<SkillHandlerStealPieces>(fixedHandleStep, maxAffectCount);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerFence(int fixedHandleStep, int maxAffectCount) {
    return add<SkillHandlerFence>(fixedHandleStep, maxAffectCount);
}

// The skill stores one round more than it is given, so 2 becomes 3, and skillRestore takes one off
// each time it runs.
SkillHandlerBase* SkillManager::increaseSkillHandlerEgg(int fixedHandleStep, int maxAffectCount, int freezeRound) {
    return add<SkillHandlerEgg>(fixedHandleStep, maxAffectCount, freezeRound);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerLamp(int fixedHandleStep, int maxAffectCount) {
    return add<SkillHandlerLamp>(fixedHandleStep, maxAffectCount);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerJam(int fixedHandleStep) {
    return add<SkillHandlerJam>(fixedHandleStep);
}

// Pieces with the gift effect do not count towards the goal, because completeCollect turns them
// away.
SkillHandlerBase* SkillManager::increaseSkillHandlerCreateHorVerEffect(PiecesType colour, int count) {
    return add<SkillHandlerCreateHorVerEffect>(colour, count);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerCreateBombEffect(PiecesType colour, int count) {
    return add<SkillHandlerCreateBombEffect>(colour, count);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerCreateColorEffect(PiecesType colour, int count) {
    return add<SkillHandlerCreateColorEffect>(colour, count);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerCreateBombLineEffect(PiecesType colour, int count) {
    return add<SkillHandlerCreateBombLineEffect>(colour, count);
}

SkillHandlerBase* SkillManager::increaseSkillHandlerCreateFishEffect(PiecesType colour, int count) {
    return add<SkillHandlerCreateFishEffect>(colour, count);
}

}  // namespace MatchThree
