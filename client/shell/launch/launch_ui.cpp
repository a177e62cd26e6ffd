/*
 * Moves the bar toward a target and shows a tip with running dots. SetLoading and SetValue only
 * set the target; OnUpdate advances the shown value by speed, and ShowProgress writes it to the
 * image and the percentage. OnCreate finds the widgets by path and any of them may be missing,
 * hence the null checks. Once a full target is reached in step Done, the panel fades and this
 * component's node is destroyed.
 */
#include "client/shell/launch/launch_ui.h"

#include <fmt/core.h>

#include "platform/motion/tween/tween.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/widgets/image.h"
#include "platform/ui/widgets/text.h"

namespace {

// Padded to three characters, so the tip's length stays the same while the dots run.
constexpr const char* points[] = {"   ", ".  ", ".. ", "..."};
// One more than there are patterns, so that the full row of dots stays for two.
constexpr int kDotPeriods = 5;
constexpr float kDotPeriod = 0.5f;
constexpr float kFadeSeconds = 0.3f;

template <class T>
T* PartOf(tf::Node& panel, std::string_view path) {
    const tf::Node* part = panel.Find(path);
    return part ? part->Get<T>() : nullptr;
}

void Reveal(tf::Text* label, const std::string& text) {
    if (!label) return;
    label->node().SetActive(true);
    label->SetText(text);
}

}  // namespace

void LaunchUI::SetLoading(float value, const std::optional<std::string>& tip, LaunchStep step, bool forceZero) {
    // launchStep_ starts empty, so the first call always counts as a new step.
    if (step != launchStep_ || forceZero) {
        launchStep_ = step;
        ShowProgress(0.0f);
    }
    SetValue(value);
    if (!tip || !tipText_) return;
    rawTip_ = *tip;
    dotCount_ = 0;
    dotTimer_ = 0.0f;
    ShowTip();
}

void LaunchUI::SetValue(float value) {
    targetProgressValue = tf::Clamp01(value);
}

void LaunchUI::SetInfoText(const std::string& text) {
    Reveal(versionText_, text);
}

void LaunchUI::SetDwonloadInfo(const std::string& text) {
    Reveal(downloadInfoText_, text);
}

void LaunchUI::SetDownloadInfoActive(bool active) {
    if (downloadInfoText_) downloadInfoText_->node().SetActive(active);
}

void LaunchUI::Finish() {
    if (launchUI) ShowProgress(1.0f);
}

void LaunchUI::FadeOut() {
    if (!launchUI) return;
    launchUI->GetOrAdd<tf::CanvasGroup>().alpha = 1.0f;
    // The panel owns its fade, since this component goes away first.
    tf::Tweens(launchUI).Fade(launchUI, 0.0f, kFadeSeconds).OnComplete([panel = launchUI] { panel->Destroy(); });
}

void LaunchUI::OnCreate() {
    launchUI = tf::Node::FindInWorld("CanvasTop/LoadingPanel");
    if (!launchUI) return;
    tf::Node& panel = *launchUI;
    tipText_ = PartOf<tf::Text>(panel, "loading/tips/tip");
    downloadInfoText_ = PartOf<tf::Text>(panel, "loading/tips/dlinfo");
    progressImage_ = PartOf<tf::Image>(panel, "loading/slider/value");
    percentText_ = PartOf<tf::Text>(panel, "loading/slider/progress");
    versionText_ = PartOf<tf::Text>(panel, "info/version_info");
    StartRoutine(AnimateDots());
    if (tf::Node* logo = panel.Find("loading/logo")) logo->SetActive(true);
    if (tf::Node* logo = panel.Find("loading/logo_cn")) logo->SetActive(false);
    SetDownloadInfoActive(false);
}

void LaunchUI::OnUpdate() {
    if (!launchUI) return;
    float next = currentProgressValue_ + speed * tf::Time().delta;
    if (next > targetProgressValue) {
        // Lands exactly on the target. A lower target pulls the bar back at once: from 0.8,
        // SetValue(0.5) shows 0.5 in the next frame.
        next = targetProgressValue;
        if (targetProgressValue >= 1.0f && launchStep_ == LaunchStep::Done) {
            FadeOut();
            node().Destroy();
        }
    }
    ShowProgress(next);
}

void LaunchUI::ShowProgress(float value) {
    if (std::exchange(currentProgressValue_, value) == value) return;
    if (progressImage_) progressImage_->SetFillAmount(value);
    // The cast cuts off the fraction, so 0.999 shows 99% and 100% appears only for a full bar.
    if (percentText_) percentText_->SetText(fmt::format("{0}%", static_cast<int>(tf::Clamp01(value) * 100.0f)));
}

// Needs tipText_, which both callers check first.
void LaunchUI::ShowTip() {
    // dotCount_ runs from 0 to 4 and 4 is held to index 3, so a cycle takes about 5 * 0.5 = 2.5
    // seconds.
    tipText_->SetText(rawTip_ + points[std::min(dotCount_, int{std::size(points)} - 1)]);
}

tf::Routine LaunchUI::AnimateDots() {
    while (true) {
        if (dotTimer_ < kDotPeriod) {
            dotTimer_ += tf::Time().delta;
        } else if (tipText_ && !rawTip_.empty()) {
            dotCount_ = (dotCount_ + 1) % kDotPeriods;
            dotTimer_ = 0.0f;
            ShowTip();
        }
        co_await tf::NextFrame();
    }
}
