/*
 * Registers AdsManager with the script engine as Ads.AdsManager, so that scripts get the instance
 * through getInstance, read and set its fields, and call its methods from there.
 */
#include "client/services/ads/ads_manager.h"
#include "client/services/lua_services.h"
#include "platform/script/binder.h"

void BindAds(tf::LuaModule& lua) {
    using Ads::AdsManager;
    // The quoted names are what scripts write, and the compiler checks just the member beside
    // each. Renaming a member in C++ calls for a change of the pointer alone, while changing a
    // quoted name breaks the scripts that use it.
    lua.Class<AdsManager>("Ads.AdsManager")
        .Static("getInstance", &AdsManager::getInstance)
        .Field("awardADFinishedCallback", &AdsManager::awardADFinishedCallback)
        .Field("awardADClosedCallback", &AdsManager::awardADClosedCallback)
        .Field("awardADWaitCallback", &AdsManager::awardADWaitCallback)
        .Field("AwardStatus", &AdsManager::AwardStatus)
        .Field("LoadAwardADReady", &AdsManager::LoadAwardADReady)
        .Field("LoadInterstitialADReady", &AdsManager::LoadInterstitialADReady)
        // Scripts may assign it, to no effect.
        .Property("GetAwardADAward", &AdsManager::GetAwardADAward, [](AdsManager&, bool) {})
        .Method("isawardAdWaitCallback", &AdsManager::isawardAdWaitCallback)
        .Method("isawardADClosedCallback", &AdsManager::isawardADClosedCallback)
        .Method("LoadRewardVedio", &AdsManager::LoadRewardVedio)
        .Method("GetRewardVedioReady", &AdsManager::GetRewardVedioReady)
        .Method("StartRewardVedio", &AdsManager::StartRewardVedio)
        .Method("RewardVideoonRewarded", &AdsManager::RewardVideoonRewarded)
        .Method("RewardVideoClose", &AdsManager::RewardVideoClose)
        .Method("LoadADInterstitialStatic", &AdsManager::LoadADInterstitialStatic)
        .Method("LoadADInterstitialVideo", &AdsManager::LoadADInterstitialVideo)
        .Method("GetInterstitialReady", &AdsManager::GetInterstitialReady)
        .Method("ShowADInterstitial", &AdsManager::ShowADInterstitial);
}
