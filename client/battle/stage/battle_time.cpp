/*
 * Ties tweens and routines to the current stage's scope, so they end when it closes; the stage is
 * looked up at each call.
 */
#include "client/battle/stage/battle_time.h"

#include <utility>

tf::Handle<const tf::Object> BattleScope() {
    const BattleStage* stage = BattleStage::Current();
    return stage ? stage->Scope() : nullptr;
}

tf::Tweens BattleTweens() {
    return tf::Tweens(BattleScope());
}

tf::Handle<tf::RunningRoutine> StartBattleRoutine(tf::Routine routine) {
    const tf::Object* scope = BattleScope();
    // Without an open scope the routine is dropped unstarted and the handle is null.
    return scope ? tf::StartRoutine(*scope, std::move(routine)) : nullptr;
}
