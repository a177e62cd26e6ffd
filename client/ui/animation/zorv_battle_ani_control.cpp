/*
 * Runs an idle loop and breaks it with an extra idle once a timer passes its interval. A requested
 * one-shot or the nervous state holds the extra idle back while the timer keeps counting. The
 * skeleton's completion event ends a one-shot and picks the loop to return to.
 */
#include "client/ui/animation/zorv_battle_ani_control.h"

#include "platform/base/random.h"
#include "platform/motion/skeleton/skeleton.h"
#include "platform/scene/fields.h"
#include "platform/scene/world.h"

namespace {

constexpr std::string_view kIdle = "breath1";
constexpr std::string_view kNervous = "nervers";
constexpr float kFixedInterval = 5.0f;

float RandomInterval() {
    return static_cast<float>(tf::RandomInt(7, 12));
}

}  // namespace

void ZorvBattleAniControl::Fields(tf::FieldList& fields) {
    fields("new_plan", new_plan);
}

void ZorvBattleAniControl::OnCreate() {
    interval_time = new_plan ? kFixedInterval : RandomInterval();
    skeleton_ = node().Get<tf::Skeleton>();
    skeleton_->completed.Add(this, [this](const std::string& animation) { OnCompleted(animation); });
}

void ZorvBattleAniControl::OnStart() {
    skeleton_->QueueAnimation(kIdle, true);
}

void ZorvBattleAniControl::OnUpdate() {
    waitTime_ += tf::Time().delta;
    // A one-shot that something else replaced is forgotten here, so that it cannot hold back the
    // extra idles for good.
    if (!IsPlayingOneShot()) oneShot_.reset();
    if (waitTime_ <= interval_time || oneShot_ || nervous_) return;
    waitTime_ = 0.0f;
    skeleton_->SetAnimation(new_plan ? "dahaqian" : "breath2", false);
    skeleton_->QueueAnimation(kIdle, true);
    if (!new_plan) interval_time = RandomInterval();
}

void ZorvBattleAniControl::SetNerversStatus(bool status) {
    nervous_ = status;
    if (!status || !new_plan) return;
    skeleton_->SetAnimation(kNervous, true);
    oneShot_.reset();
}

void ZorvBattleAniControl::SetTimeZero() {
    if (new_plan) waitTime_ = 0.0f;
}

void ZorvBattleAniControl::PlayAniByName(const std::string& name) {
    if (!new_plan || IsPlayingOneShot()) return;
    skeleton_->SetAnimation(name, false);
    oneShot_ = name;
}

bool ZorvBattleAniControl::IsPlayingOneShot() const {
    return oneShot_ && skeleton_->CurrentAnimation() == *oneShot_;
}

void ZorvBattleAniControl::OnCompleted(const std::string& animation) {
    // An empty optional never equals a string, so the end of a loop or an extra idle stops here
    // unless a one-shot of that name is pending.
    if (animation != oneShot_) return;
    oneShot_.reset();
    skeleton_->SetAnimation(nervous_ ? kNervous : kIdle, true);
}
