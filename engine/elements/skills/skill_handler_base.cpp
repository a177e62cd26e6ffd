/*
 * Keeps the charge of one skill and decides when it fires. Moves lower RemainHandleStep through
 * consumeStep, while matched pieces raise HadCollectPiecesCount through completeCollect. When
 * skillHandle is called, takeCharge tests and resets both counts, and only then does fire change
 * the board.
 */
#include "engine/elements/skills/skill_handler_base.h"

#include <algorithm>

namespace MatchThree {

namespace {

// The clamp is needed because RemainHandleStep can drop below 0 before the skill fires: with a
// fixed step of 3 and -1 remaining, 4 / 3 becomes 1. A whole of 0 or less gives 0 instead of
// dividing by it.
float share(int part, int whole) {
    return whole > 0 ? std::clamp(static_cast<float>(part) / static_cast<float>(whole), 0.0f, 1.0f) : 0.0f;
}

}  // namespace

SkillHandlerBase::SkillHandlerBase(SkillTypeEnum skillType, MatchDataPool& pool, int fixedHandleStep)
    : SkillType(skillType),
      SkillChargeType(SkillChargeType_ConsumeStep),
      FixedHandleStep(fixedHandleStep),
      RemainHandleStep(std::max(fixedHandleStep, 0)),
      level(pool) {}

SkillHandlerBase::SkillHandlerBase(SkillTypeEnum skillType, MatchDataPool& pool, PiecesType collectPiecesType,
                                   int collectPiecesCount)
    : SkillType(skillType),
      SkillChargeType(SkillChargeType_CollectPieces),
      FixedCollectPiecesType(collectPiecesType),
      FixedCollectPiecesCount(collectPiecesCount),
      level(pool) {}

bool SkillHandlerBase::consumeStep() {
    if (SkillChargeType != SkillChargeType_ConsumeStep) return false;
    --RemainHandleStep;
    return true;
}

bool SkillHandlerBase::completeCollect(Pieces* pieces) {
    if (!pieces || SkillChargeType != SkillChargeType_CollectPieces) return false;
    if (pieces->PiecesType != FixedCollectPiecesType || pieces->EffectType() == PiecesEffect_Gift) return false;
    // A matching piece beyond the goal no longer counts, but it is still marked and accepted.
    if (HadCollectPiecesCount < FixedCollectPiecesCount) ++HadCollectPiecesCount;
    pieces->MatchCompleteSkillCollect = true;
    return true;
}

bool SkillHandlerBase::skillHandle(float& needTime) {
    if (!takeCharge()) return false;
    needTime = fire();
    return true;
}

// A skill's fields for the other way of charging stay 0, so one test serves both. Surplus is not carried over.
bool SkillHandlerBase::takeCharge() {
    if (RemainHandleStep > 0 || HadCollectPiecesCount < FixedCollectPiecesCount) return false;
    RemainHandleStep = std::max(FixedHandleStep, 0);
    HadCollectPiecesCount = 0;
    return true;
}

float SkillHandlerBase::getSkillProgress() const {
    if (SkillChargeType == SkillChargeType_CollectPieces) {
        // With 4 of 10 pieces collected this gives 6 / 10, so 0.6.
        return share(FixedCollectPiecesCount - HadCollectPiecesCount, FixedCollectPiecesCount);
    }
    return share(FixedHandleStep - RemainHandleStep, FixedHandleStep);
}

}  // namespace MatchThree
