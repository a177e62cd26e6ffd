/*
 * Plays a panel's opening or closing and reports the end through a callback. In
 * UITransitionController, Play chooses between a fade and an animator by curAnimType, and the
 * waiting is done in routines that check once a frame. WindowAnimationStatue waits for messages
 * instead: InitLuaFunction stores the callbacks, Show and Close start a state, and OnMessage leads
 * to the method that calls the matching callback.
 */
#include "client/ui/panels/transitions.h"

#include <fmt/core.h>

#include "client/shell/log/log.h"
#include "client/ui/messages.h"
#include "platform/motion/animator/animator.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"

namespace {

// Both a parameter and a state.
constexpr std::string_view kOpen = "Open";
constexpr std::string_view kClose = "Close";

// Both classes use these two names: PlayAdvance waits for the states, while WindowAnimationStatue
// plays them directly.
constexpr std::string_view kStartState = "start";
constexpr std::string_view kOverState = "over";
constexpr float kFadeInSeconds = 0.3f;
constexpr float kFadeOutSeconds = 0.4f;

}  // namespace

void UITransitionController::Fields(tf::FieldList& fields) {
    fields("curAnimType", curAnimType);
}

void UITransitionController::OnCreate() {
    if (curAnimType == AnimType::Fade) {
        // A missing group is not reported here but in SmoothFade, when a fade is asked for.
        cg_ = node().GetInParents<tf::CanvasGroup>();
    } else if (curAnimType != AnimType::Empty) {
        animator_ = node().Get<tf::Animator>();
        if (!animator_) Log::LogError("animator could not be found:" + node().name);
    }
}

std::string UITransitionController::ParentName() const {
    return node().Parent() ? node().Parent()->name : "";
}

void UITransitionController::Play(bool open, Complete complete) {
    if (!node().IsActiveInWorld()) {
        Log::LogWarning(
            fmt::format("UITransitionController {} current can not play correctly as object is inactive! UIName: {}",
                        open ? "open" : "close", ParentName()));
        tf::CallCopy(complete);
    } else if (curAnimType == AnimType::Fade) {
        // A fade starts from a fixed value, not from the current alpha: opening runs from 0 to 1
        // in 0.3 seconds, closing from 1 to 0 in 0.4.
        SmoothFade(open ? 0.0f : 1.0f, open ? 1.0f : 0.0f, open ? kFadeInSeconds : kFadeOutSeconds,
                   std::move(complete));
    } else if (curAnimType == AnimType::Empty) {
        return;
    } else if (!animator_) {
        tf::CallCopy(complete);
    } else if (curAnimType == AnimType::Advance) {
        StartRoutine(PlayAdvance(open ? kStartState : kOverState, std::move(complete)));
    } else {
        StartRoutine(PlayNormal(open ? kOpen : kClose, std::move(complete)));
    }
}

// The animator acts when a parameter turns on, and a transition that was overtaken has left its own on.
void UITransitionController::Trigger(std::string_view parameter) {
    animator_->SetBool(parameter, false);
    animator_->SetBool(parameter, true);
}

// The name is held as a view across the waits, so it must point to text that outlives the routine,
// as the constants above do.
tf::Routine UITransitionController::PlayNormal(std::string_view stateName, Complete complete) {
    Trigger(stateName);
    for (bool played = false; !played;) {
        // The name is compared, and only outside a blend, so that the end of the state being left
        // does not count as the end of this one. One more wait follows before the loop ends.
        played = !animator_->IsInTransition() && animator_->StateName() == stateName && animator_->HasPlayedThrough();
        co_await tf::EndOfFrame();
    }
    // Turned off before the callback, which may itself start the next transition.
    animator_->SetBool(stateName, false);
    tf::CallCopy(complete);
}

tf::Routine UITransitionController::PlayAdvance(std::string_view stateName, Complete complete) {
    // The parameter and the state have different names here, unlike in PlayNormal, so one is
    // derived from the other: "start" needs "Open", and the other state needs "Close".
    const std::string_view parameter = stateName == kStartState ? kOpen : kClose;
    Trigger(parameter);
    bool targetPlaying = false;
    for (bool played = false; !played;) {
        if (!animator_->IsInTransition()) {
            const bool inTarget = animator_->StateName() == stateName;
            // The exchange makes this happen once, on the first check that finds the target state
            // outside a blend.
            if (inTarget && !std::exchange(targetPlaying, true)) animator_->SetBool(parameter, false);
            // Before the target has been seen, another state means waiting on. Afterwards it means
            // that the target has ended and a following state has taken over, perhaps between two
            // checks, so that counts as played too.
            played = inTarget ? animator_->HasPlayedThrough() : targetPlaying;
        }
        co_await tf::EndOfFrame();
    }
    tf::CallCopy(complete);
}

void UITransitionController::SmoothFade(float from, float to, float duration, Complete complete) {
    if (!cg_) return tf::LogError("Can not found Canvas Group for:" + ParentName());
    // Stops an earlier fade, so that two routines do not write the alpha in turn.
    StopRoutines();
    StartRoutine(FadeAlpha(tf::Clamp01(from), tf::Clamp01(to), duration, std::move(complete)));
}

tf::Routine UITransitionController::FadeAlpha(float from, float to, float duration, Complete complete) {
    for (float t = 0.0f; t < duration;) {
        t += tf::Time().delta;
        // The cap matters on the last step: 0.29 seconds plus a frame of 0.02 is 0.31, more than a
        // duration of 0.3, and would carry the alpha past its end.
        cg_->alpha = tf::Lerp(from, to, std::min(t / duration, 1.0f));
        co_await tf::EndOfFrame();
    }
    // With a duration of 0 the loop never runs, and this line alone sets the alpha.
    cg_->alpha = to;
    tf::CallCopy(complete);
}

void WindowAnimationStatue::OnCreate() {
    all_ = node().Find("all");
    if (all_) all_->SetActive(false);
    animator_ = node().Get<tf::Animator>();
}

bool WindowAnimationStatue::OnMessage(std::string_view method, const std::string&) {
    // These strings have to match the messages sent to the node; renaming a method does not change
    // them.
    return CallByName(*this, method,
                      {{"ShowOver", &WindowAnimationStatue::ShowOver}, {"HideOver", &WindowAnimationStatue::HideOver}});
}

void WindowAnimationStatue::InitLuaFunction(std::function<void()> showOver, std::function<void()> hideOver) {
    luaShowOver_ = std::move(showOver);
    luaHideOver_ = std::move(hideOver);
    // The lookup is repeated here, so that a call that comes before OnCreate also fills animator_
    // if the node has one.
    animator_ = node().Get<tf::Animator>();
}

void WindowAnimationStatue::Show() {
    if (all_) all_->SetActive(true);
    tf::LogInfo("|||||||||||||||||||----->>>>>>>>>>>>");
    animator_->Play(kStartState);
}

void WindowAnimationStatue::Close() {
    // Only starts the closing state; "all" is not hidden again here or in HideOver.
    animator_->Play(kOverState);
}

void WindowAnimationStatue::ShowOver() {
    tf::CallCopy(luaShowOver_);
}

void WindowAnimationStatue::HideOver() {
    tf::CallCopy(luaHideOver_);
}
