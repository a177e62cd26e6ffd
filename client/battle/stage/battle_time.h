// The battle's time: its unit, whether it is shown, and the timelines that end with it.
#pragma once

#include "client/battle/stage/battle_stage.h"
#include "platform/motion/tween/tween.h"
#include "platform/scene/routine.h"

// Most durations are a whole number of these, in seconds.
constexpr float kUnitTime = 0.016f;

// The bonus is being fast-forwarded, and nothing of it is shown.
inline bool IsFastForwarding() {
    const BattleStage* stage = BattleStage::Current();
    return stage && stage->fastForwarding;
}

// Timelines. They end silently at gameOver or gameExit, so their steps may use any control, Stage() and Engine().
// Nodes are captured by Handle: that of a pooled node expires when the node goes back.

// Null while there is no battle.
tf::Handle<const tf::Object> BattleScope();
tf::Tweens BattleTweens();
tf::Handle<tf::RunningRoutine> StartBattleRoutine(tf::Routine routine);
