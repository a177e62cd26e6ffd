/*
 * Plays one animator state and reports its end through a callback. PlaySingleAnim hands the work
 * to a routine on GlobalRoutine, which watches the animator frame by frame. The routine takes its
 * parameters by value, because it outlives the call that started it.
 */
#include "client/shell/log/log.h"
#include "client/shell/timing/global_routine.h"
#include "client/shell/util/util.h"
#include "platform/base/event.h"
#include "platform/motion/animator/animator.h"
#include "platform/scene/routine.h"

void Util::PlaySingleAnim(tf::Animator* animator, const std::string& stateName, std::function<void()> complete,
                          float delay) {
    if (!animator || stateName.empty()) return;
    GlobalRoutine::Current().StartRoutine(PlaySingle(animator, stateName, std::move(complete), delay));
}

tf::Routine Util::PlaySingle(tf::Handle<tf::Animator> animator, std::string stateName, std::function<void()> complete,
                             float delay) {
    if (delay > 0.0f) co_await tf::Seconds(delay);
    // Checked again because the animator may have gone during the delay. The callback still runs
    // in this case.
    if (!animator || stateName.empty()) {
        Log::LogError("error play single animation animator not found!");
        tf::CallCopy(complete);
        co_return;
    }
    const int stateNameHash = GetOrCreateStateHash(stateName);
    if (!animator->IsRunning()) co_await tf::NextFrame();
    if (!animator) co_return;

    animator->Play(stateNameHash);
    // Another state counts as the end only once the target has been seen. If the frames show idle,
    // target, idle, the first idle is passed over and the second ends the loop. Frames in a
    // transition are not judged.
    bool isTargetStatePlayed = false;
    bool isPlayDone = false;
    while (!isPlayDone && animator && animator->IsRunning()) {
        if (animator->IsInTransition()) {
            co_await tf::NextFrame();
            continue;
        }
        const bool isTarget = animator->StateHash() == stateNameHash;
        isTargetStatePlayed |= isTarget;
        isPlayDone = isTargetStatePlayed && (!isTarget || animator->HasPlayedThrough());
        co_await tf::EndOfFrame();
    }
    tf::CallCopy(complete);
}

int Util::GetOrCreateStateHash(std::string_view stateName) {
    return tf::Animator::Hash(stateName);
}
