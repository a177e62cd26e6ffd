// Drives the loading panel. When the scripts bring the bar to its end in the last step, the launch is over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace tf {
class Image;
class Text;
}  // namespace tf

class LaunchUI final : public tf::Component {
public:
    enum class LaunchStep : int32_t { InitRes = 1, UpdateRes, LoadingGame, Done };

    tf::Handle<tf::Node> launchUI;  // the panel
    float targetProgressValue = 0.01f;
    float speed = 1.0f;  // bars a second

    // A new step, or `forceZero`, starts the bar from nothing. Without a tip the last one stays.
    void SetLoading(float value, const std::optional<std::string>& tip, LaunchStep step, bool forceZero = false);
    void SetValue(float value);
    void SetInfoText(const std::string& text);
    void SetDwonloadInfo(const std::string& text);
    void SetDownloadInfoActive(bool active);
    // Shows 100% at once.
    void Finish();
    // Fades the panel and then destroys it.
    void FadeOut();

private:
    void OnCreate() override;
    void OnUpdate() override;

    void ShowProgress(float value);
    void ShowTip();
    tf::Routine AnimateDots();

    tf::Handle<tf::Text> tipText_;
    tf::Handle<tf::Text> downloadInfoText_;
    tf::Handle<tf::Text> percentText_;
    tf::Handle<tf::Text> versionText_;
    tf::Handle<tf::Image> progressImage_;
    float currentProgressValue_ = 0.0f;
    std::optional<LaunchStep> launchStep_;
    std::string rawTip_;
    int dotCount_ = 0;
    float dotTimer_ = 0.0f;
};
