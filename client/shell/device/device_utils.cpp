/*
 * Asks a Java helper class for facts about the device. The calls that pass the activity first need
 * a true answer from InitAndroidDeviceUtils, and give a fallback or no value without it.
 */
#include "client/shell/device/device_utils.h"

#include "platform/base/log.h"
#include "platform/host/phone/java_bridge.h"

using tf::JavaBridge;

namespace {

const tf::JavaObject* UtilityClass() {
    return JavaBridge::FindClass("com.game.util.DeviceUtils");
}

}  // namespace

bool DeviceUtils::InitAndroidDeviceUtils() {
    if (JavaBridge::Activity() && UtilityClass()) return true;
    tf::LogError("deviceutils instance is null");
    return false;
}

std::string DeviceUtils::GetLocaleCountryCode() {
    if (!InitAndroidDeviceUtils()) return "unkown";
    return UtilityClass()->Call<std::string>("getCountryCode", {JavaBridge::Activity()});
}

int64_t DeviceUtils::GetSystemUpTime() {
    InitAndroidDeviceUtils();
    // The activity is not needed here, so only a missing class gives 0. Milliseconds become whole
    // seconds: 65999 gives 65.
    return UtilityClass() ? UtilityClass()->Call<int64_t>("getElapsedRealtime") / 1000 : 0;
}

std::optional<std::string> DeviceUtils::GenerateOpenUDID() {
    if (!InitAndroidDeviceUtils()) return std::nullopt;
    return UtilityClass()->Call<std::string>("generateOpenUDID", {JavaBridge::Activity()});
}
