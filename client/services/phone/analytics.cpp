/*
 * Sends game events to the Android activity, copies two deep link strings from it into static
 * fields, and starts the attribution tracker. Both TrackEvent overloads go through Track, so one
 * Java method receives an id alone or an id with a value.
 */
#include "client/services/phone/analytics.h"

#include "client/services/bridge.h"
#include "platform/host/application.h"
#include "platform/host/phone/libraries.h"
#include "platform/host/settings.h"

namespace {

constexpr std::pair<std::string_view, std::string_view> kTokenSettings[] = {
    {"gearlocke.quillor.zorur3ired.ios", "trackerToken"},
    {"gearlocke.quillor.zorur3ired.android", "trackerToken"},
    {"tinkervale.match3.free.games.ios.cn", "trackerTokenChina"},
};

void Track(const tf::JavaArguments& event) {
    // Without an activity the event is dropped, not queued, and the caller isn't told.
    if (const tf::JavaObject* activity = ActivityOrComplain()) activity->Call("GameAnalyticsTrackEvent", event);
}

}  // namespace

void DeepLinkControl::get_deep_link_data() {
    DeepLink_Code = RequireActivity().Call<std::string>("getDeepLink_Code");
    DeepLink_Channel = RequireActivity().Call<std::string>("getDeepLink_Channel");
    tf::LogInfo("DeepLinckControl ANDROID DeepLink_Code:" + DeepLink_Code);
    tf::LogInfo("DeepLinckControl ANDROID DeepLink_Channel:" + DeepLink_Channel);
}

void GA::GameAnalytics::TrackEvent(const std::string& eventId) {
    Track({eventId});
}

void GA::GameAnalytics::TrackEvent(const std::string& eventId, double value) {
    Track({eventId, value});
}

void StartAttributionTracker(bool useSandbox) {
    std::string token;
    // The identifier picks the setting to read. One that isn't in the table leaves the token
    // empty, and the tracker is started all the same.
    for (const auto& [application, setting] : kTokenSettings) {
        if (application == tf::Application::Identifier()) token = tf::Settings::Text(setting);
    }
    tf::ServiceLibraries::Current().tracker.Start({.appToken = token, .testEnvironment = useSandbox});
}
