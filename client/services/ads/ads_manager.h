// Rewarded videos and interstitial ads. Each rewarded video ends in one call: of success, or of close.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/scene/world.h"

namespace Ads {

class AdsManager final : public tf::System {
public:
    using Action = std::function<void()>;

    static AdsManager& getInstance() { return tf::Use<AdsManager>(); }

    Action awardADFinishedCallback;
    Action awardADClosedCallback;
    Action awardADWaitCallback;  // the video closed before the reward was known
    int32_t AwardStatus = 0;     // 1 once the current video's reward has come
    // The Android side's last answers; 1 is ready.
    int32_t LoadAwardADReady = 0;
    int32_t LoadInterstitialADReady = 0;

    bool GetAwardADAward() const { return AwardStatus > 0; }
    bool isawardAdWaitCallback() const { return awardADWaitCallback != nullptr; }
    bool isawardADClosedCallback() const { return awardADClosedCallback != nullptr; }

    void LoadRewardVedio();
    // False without a network, whatever is loaded.
    bool GetRewardVedioReady();
    // The music pauses until the video closes.
    void StartRewardVedio(Action SuccessCallback, Action CloseCallback, Action WaitCallback);
    void RewardVideoonRewarded() { AwardStatus = 1; }
    void RewardVideoClose();

    // Also those of a video that closed and still waits for its reward.
    void DropCallbacks();

    void LoadADInterstitialStatic();
    void LoadADInterstitialVideo();
    bool GetInterstitialReady();
    void ShowADInterstitial();

private:
    // A video that closed before its reward came.
    struct ClosedVideo {
        Action success;
        Action close;
        bool rewarded = false;
    };

    // Hands a reward that has come to the video it belongs to.
    void CreditLateReward();
    tf::Routine WaitForReward(std::shared_ptr<ClosedVideo> video);

    std::weak_ptr<ClosedVideo> awaited_;  // empty once another video has started
};

// Takes the ad network's messages.
class AdsReceiver final : public tf::Component {
public:
    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Ads
