/*
 * Defines by name the methods that the game calls for purchases, videos, interstitials, sharing
 * and deep links, with results taken from the settings and the preferences. A return value is
 * immediate, while the outcome of a purchase, a video or a share is queued with Phone::SendLater
 * and arrives as a message in a later DeliverAnswers, in the order it was sent. The unfinished
 * purchase is one JSON text in the preferences, which the purchase, query and finish methods
 * share.
 */
#include "platform/host/phone/activity_services.h"

#include <nlohmann/json.hpp>

#include "platform/host/phone/java_bridge.h"
#include "platform/host/phone/phone.h"
#include "platform/host/settings.h"
#include "platform/storage/preferences.h"

namespace tf {
namespace {

// A store remembers a paid purchase until the game finishes it, across restarts too.
constexpr const char* kUnfinishedKey = "standIn.unfinishedTransaction";
// Finishing a transaction leaves the count alone, so order ids do not repeat after a finish or a
// restart.
constexpr const char* kPurchaseCountKey = "standIn.purchaseCount";

JavaValue DoNothing(const JavaArguments&) {
    return {};
}

void Answer(const char* method, std::string argument = {}) {
    Phone::SendLater({kReceiverNode, method, std::move(argument)});
}

// Parsing is told not to throw: a text that is no JSON gives a discarded value, which is no
// object, so the answer is false.
bool UnfinishedHas(const char* key, const JavaValue& value) {
    const auto transaction = nlohmann::json::parse(Prefs().GetString(kUnfinishedKey), nullptr, false);
    return transaction.is_object() && transaction.value(key, "") == std::get<std::string>(value);
}

// With "succeed" the transaction is stored and announced. With "unfinished" it is stored without a
// message, so the game learns of it only by asking for unfinished transactions. Other outcomes,
// the default among them, store nothing and report a failure. There is room for one transaction,
// so a new purchase overwrites an unfinished one.
JavaValue Purchase(const JavaArguments& arguments) {
    const std::string outcome = Settings::Text("purchaseOutcome", "fail");
    if (outcome != "succeed" && outcome != "unfinished") {
        Answer("OnPurchaseFail", R"({"exception":"there is no store"})");
        return {};
    }
    const int number = Prefs().GetInt(kPurchaseCountKey) + 1;
    const nlohmann::json transaction = {{"productId", std::get<std::string>(arguments.at(0))},
                                        {"sorderId", "stand-in-" + std::to_string(number)},
                                        {"receipt", "not a real receipt"}};
    Prefs().SetInt(kPurchaseCountKey, number);
    Prefs().SetString(kUnfinishedKey, transaction.dump());
    // Queued answers live in memory only, so the saved transaction is what remains if the game
    // ends before the delivery.
    Prefs().Save();
    if (outcome == "succeed") Answer("OnPurchaseSuccess", transaction.dump());
    return {};
}

// An id other than the stored order's deletes nothing and answers false.
JavaValue FinishTransaction(const JavaArguments& arguments) {
    if (!UnfinishedHas("sorderId", arguments.at(0))) return false;
    Prefs().DeleteKey(kUnfinishedKey);
    return Prefs().Save();
}

void DefineStore(JavaObject& activity) {
    activity.Define("RequestProducts", DoNothing);
    activity.Define("Purchase", Purchase);
    activity.Define("requestProductPrice", [](auto&) { return Settings::Text("productPrice"); });
    activity.Define("requestUnFinishedTransaction", [](auto&) { return Prefs().GetString(kUnfinishedKey); });
    activity.Define("requestUnFinishedTransactionById", [](auto& id) { return UnfinishedHas("productId", id.at(0)); });
    activity.Define("finishTransactionById", FinishTransaction);
}

std::string VideoOutcome() {
    return Settings::Text("rewardedVideo", "none");
}

// The order of the messages is the point: "reward" gives start, rewarded, close, and "lateReward"
// gives start, close, rewarded. With "none" there is just the close.
JavaValue ShowRewardedVideo(const JavaArguments&) {
    if (VideoOutcome() != "none") Answer("RewardVideoPlayStart");
    if (VideoOutcome() == "reward") Answer("RewardVideoonRewarded");
    Answer("RewardVideoClose");
    if (VideoOutcome() == "lateReward") Answer("RewardVideoonRewarded");
    return {};
}

void DefineRewardedVideos(JavaObject& activity) {
    activity.Define("loadADRewardVideo", [](auto&) {
        if (VideoOutcome() != "none") Answer("RewardVideoLoaded");
        return JavaValue();
    });
    // An int32_t and not a bool, because JavaValue keeps the type and a Call for int32_t would
    // throw on a bool.
    activity.Define("rewardVideoEnable", [](auto&) { return int32_t{VideoOutcome() != "none"}; });
    activity.Define("showADRewardVideo", ShowRewardedVideo);
}

JavaValue Share(const JavaArguments&) {
    const bool shared = Settings::Flag("shareSucceeds");
    Phone::SendLater(
        {"QXVNativeShare", shared ? "OnNativeShareSuccess" : "OnNativeShareCancel", shared ? "shared" : "cancelled"});
    return {};
}

}  // namespace

void DefineActivityServices(JavaObject& activity) {
    DefineStore(activity);
    DefineRewardedVideos(activity);
    activity.Define("getDeepLink_Code", [](auto&) { return Settings::Text("deepLinkCode"); });
    activity.Define("getDeepLink_Channel", [](auto&) { return Settings::Text("deepLinkChannel"); });
    activity.Define("GameAnalyticsTrackEvent", DoNothing);
    activity.Define("shareMsg", Share);
}

void DefineAdMediation(JavaObject& mediation) {
    mediation.Define("loadADInterstitialStatic", DoNothing);
    mediation.Define("loadADInterstitialVideo", DoNothing);
    mediation.Define("interstitialEnable", [](auto&) { return int32_t{Settings::Flag("interstitialReady")}; });
    // Shares its name with the activity's method, but on this object it stands for an interstitial
    // and reports no more than its dismissal.
    mediation.Define("showADRewardVideo", [](auto&) {
        Answer("InterstitialDidDismissScreen");
        return JavaValue();
    });
}

}  // namespace tf
