/*
 * Plays rewarded videos and interstitials through the Android activity and a Java class, and turns
 * the messages that come back into callbacks. Starting a video stores its callbacks and clears the
 * status, a reward message sets the status, and the close message settles the outcome. With the
 * reward already there, success runs at once; otherwise the wait callback runs and a routine looks
 * for the reward each frame for about a second. That routine holds its own copy of the callbacks,
 * so a new video can replace the manager's.
 */
#include "client/services/ads/ads_manager.h"

#include "client/services/bridge.h"
#include "client/shell/media/audio_manager.h"
#include "client/shell/root/game_app.h"
#include "client/shell/timing/global_routine.h"
#include "platform/host/device.h"
#include "platform/scene/routine.h"

namespace Ads {
namespace {

// Seconds after the close in which a reward still counts.
constexpr float wait_for_success_item = 1.0f;

const tf::JavaObject& Mediation() {
    return RequireJavaClass("org.MyAdMediation");
}

}  // namespace

void AdsManager::LoadRewardVedio() {
    RequireActivity().Call("loadADRewardVideo");
}

bool AdsManager::GetRewardVedioReady() {
    // The stored answer is the activity's alone, even when the missing network makes the result
    // false.
    LoadAwardADReady = RequireActivity().Call<int32_t>("rewardVideoEnable");
    return LoadAwardADReady == 1 && tf::Device::NetworkReachable();
}

void AdsManager::StartRewardVedio(Action SuccessCallback, Action CloseCallback, Action WaitCallback) {
    const tf::JavaObject& activity = RequireActivity();
    // The order matters: the earlier video first takes a reward that came since its routine last
    // looked, then gives up its claim, and only then is the status cleared. Clearing it sooner
    // would lose that reward, and keeping the claim would pay the earlier video for the new one's
    // reward.
    CreditLateReward();
    awaited_.reset();
    awardADFinishedCallback = std::move(SuccessCallback);
    awardADClosedCallback = std::move(CloseCallback);
    awardADWaitCallback = std::move(WaitCallback);
    AwardStatus = 0;
    GameApp::App().AudioMgr->PauseBGM();
    activity.Call("showADRewardVideo");
}

void AdsManager::RewardVideoClose() {
    GameApp::App().AudioMgr->ResumeBGM();
    if (GetAwardADAward()) {
        tf::CallCopy(awardADFinishedCallback);
        AwardStatus = 0;
        return;
    }
    // Taken before the wait callback runs, which may start the next video.
    const auto video = std::make_shared<ClosedVideo>(ClosedVideo{awardADFinishedCallback, awardADClosedCallback});
    // The manager holds the record weakly; the routine's argument keeps it alive while it waits.
    awaited_ = video;
    tf::CallCopy(awardADWaitCallback);
    GlobalRoutine::Current().StartRoutine(WaitForReward(video));
}

void AdsManager::CreditLateReward() {
    // With |= a reward once credited stays, even after AwardStatus is cleared for another video.
    // Does nothing when no closed video is awaited.
    if (const auto video = awaited_.lock()) video->rewarded |= GetAwardADAward();
}

tf::Routine AdsManager::WaitForReward(std::shared_ptr<ClosedVideo> video) {
    // With frames of 0.4 s the timer reads 0, 0.4, 0.8 and 1.2, so close is called at the fourth
    // look, unless the reward has come by then.
    for (float timer = 0.0f;; timer += tf::Time().delta) {
        // Before the time: a reward that comes in the frame in which the second runs out is paid, for the player
        // has watched the video.
        CreditLateReward();
        if (video->rewarded) break;
        if (timer >= wait_for_success_item) {
            tf::CallCopy(video->close);
            co_return;
        }
        co_await tf::NextFrame();
    }
    tf::CallCopy(video->success);
    // The success callback may have started another video, which empties awaited_; the status is
    // then that video's and must stay.
    if (awaited_.lock() == video) AwardStatus = 0;
}

void AdsManager::DropCallbacks() {
    awardADFinishedCallback = awardADClosedCallback = awardADWaitCallback = nullptr;
    // The waiting routine runs on with its record, so the callbacks in it are emptied too.
    if (const auto video = awaited_.lock()) video->success = video->close = nullptr;
}

void AdsManager::LoadADInterstitialStatic() {
    Mediation().Call("loadADInterstitialStatic");
}

void AdsManager::LoadADInterstitialVideo() {
    Mediation().Call("loadADInterstitialVideo");
}

bool AdsManager::GetInterstitialReady() {
    LoadInterstitialADReady = Mediation().Call<int32_t>("interstitialEnable");
    return LoadInterstitialADReady == 1;
}

void AdsManager::ShowADInterstitial() {
    Mediation().Call("showADRewardVideo", {false});
}

bool AdsReceiver::OnMessage(std::string_view method, const std::string& /*argument*/) {
    AdsManager& ads = AdsManager::getInstance();
    if (method == "RewardVideoonRewarded") {
        ads.RewardVideoonRewarded();
    } else if (method == "RewardVideoClose") {
        ads.RewardVideoClose();
    } else if (method == "RewardVideoLoaded") {
        ads.LoadAwardADReady = 1;
    } else {
        // These two need no action but still count as handled; an unknown method answers false.
        return method == "RewardVideoPlayStart" || method == "InterstitialDidDismissScreen";
    }
    return true;
}

void AdsReceiver::OnCreate() {
    // Destroying this component drops the callbacks, so a change of scene during a video must not
    // take it along.
    node().KeepAcrossScenes();
}

void AdsReceiver::OnDestroy() {
    AdsManager::getInstance().DropCallbacks();
}

}  // namespace Ads
