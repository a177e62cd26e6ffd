/*
 * Finds an identifier for the device, holds it in memory and stores it in the preferences.
 * RequestIndentifier takes the stored one if there is one; otherwise the platform is asked, and
 * when its answer is not usable an identifier from DeviceUtils takes its place. SetAdvertisingId
 * both holds and stores the result, so that a later request can be answered without asking the
 * platform.
 */
#include "client/shell/device/ads_identifier_helper.h"

#include <chrono>
#include <random>

#include <fmt/core.h>

#include "client/shell/device/device_utils.h"
#include "client/shell/util/util.h"
#include "platform/base/text.h"
#include "platform/host/device.h"
#include "platform/host/phone/phone.h"
#include "platform/scene/world.h"
#include "platform/storage/preferences.h"

namespace {

struct Held : tf::System {
    AdsIdentifierHelper::Identifier identifier;
};

// Usable needs all three: tracking on, no error, and an identifier that is not empty. The log
// lines decide nothing, and both can appear for one answer.
bool IsUsable(const tf::AdvertisingIdentifier& answer) {
    if (!answer.trackingEnabled) {
        tf::LogWarning("[adid] request failed for tracking disabled, invalid id: " + answer.identifier);
    }
    if (!answer.error.empty()) tf::LogError("[adid] request failed with error:" + answer.error);
    return answer.trackingEnabled && answer.error.empty() && !answer.identifier.empty();
}

// Ticks of 100 ns since 1601.
int64_t FileTimeNow() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    // Counted from here, the start of 1970 is tick 116444736000000000: 134774 days of 86400
    // seconds, times 10000000 ticks.
    constexpr std::chrono::sys_days kEpoch = std::chrono::year(1601) / 1 / 1;
    return (std::chrono::floor<Ticks>(std::chrono::system_clock::now()) - kEpoch).count();
}

}  // namespace

const AdsIdentifierHelper::Identifier& AdsIdentifierHelper::AdvertisingId() {
    return tf::Use<Held>().identifier;
}

void AdsIdentifierHelper::SetAdvertisingId(const Identifier& value) {
    if (!value || value->empty()) return;
    tf::Use<Held>().identifier = value;
    SaveUUID(*value);
}

void AdsIdentifierHelper::RequestIndentifier(const Callback& callback) {
    const Identifier stored = ReadStoredUUID();
    if (!stored || stored->empty()) return AsyncRequestAdvertisingIdentifier(callback);
    tf::Use<Held>().identifier = stored;
    tf::CallCopy(callback, stored);
}

void AdsIdentifierHelper::AsyncRequestAdvertisingIdentifier(const Callback& callback) {
    tf::LogInfo("[adid] async request start");
    const auto receive = [callback](const tf::AdvertisingIdentifier& answer) {
        const bool usable = IsUsable(answer);
        SetAdvertisingId(usable ? answer.identifier : GenUniqueDeviceIdentifier());
        if (usable) tf::LogInfo("[adid] async request succcess. identifier:" + answer.identifier);
        // If nothing could be generated either, SetAdvertisingId changed nothing, and the callback
        // gets what was held before, possibly no value.
        tf::CallCopy(callback, AdvertisingId());
    };
    // When the platform takes no request, an empty answer goes down the same path; its identifier
    // is empty, so one is generated.
    if (!tf::Phone::RequestAdvertisingIdentifier(receive)) receive({});
}

void AdsIdentifierHelper::SaveUUID(const std::string& id) {
    if (!id.empty()) Util::SetString(KEY_ADVERTISING_IDENTIFIER, id);
}

AdsIdentifierHelper::Identifier AdsIdentifierHelper::ReadStoredUUID() {
    if (!tf::Prefs().HasKey(KEY_ADVERTISING_IDENTIFIER)) return std::nullopt;
    return tf::Prefs().GetString(KEY_ADVERTISING_IDENTIFIER);
}

void AdsIdentifierHelper::DeleteUUID() {
    tf::Prefs().DeleteKey(KEY_ADVERTISING_IDENTIFIER);
    tf::Prefs().Save();
}

AdsIdentifierHelper::Identifier AdsIdentifierHelper::GenUniqueDeviceIdentifier() {
    return DeviceUtils::GenerateOpenUDID();
}

std::string AdsIdentifierHelper::GenSimulateAnonymousIdentifier() {
    // With "abc" held, the middle part is "abc"; with "anonymous:abc:17" held it is "abc" again,
    // so prefixes do not pile up.
    const std::vector<std::string> parts = tf::Split(AdvertisingId().value_or(""), ':');
    return fmt::format("{0}:{1}:{2}", "anonymous", parts.size() > 1 ? parts[1] : parts[0], Util::Now(true));
}

std::string AdsIdentifierHelper::GenCustomIdentifier() {
    const int64_t seed = FileTimeNow();
    std::minstd_rand generator(static_cast<uint32_t>(seed));  // draws below 2147483647
    std::string identifier =
        Util::GetMD5HashString(fmt::format("{}{}{}", tf::Device::UniqueIdentifier(), seed, generator()));
    tf::LogInfo("[adid] custom generated. identifier: " + identifier);
    return identifier;
}
