// Facts about the device that come from the Android side, and the push service, of which this build has none.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/scene/component.h"

class DeviceUtils {
public:
    // Answers whether the activity and the class are there; logs when not.
    static bool InitAndroidDeviceUtils();

    static std::string GetLocaleCountryCode();
    // Whole seconds since boot.
    static int64_t GetSystemUpTime();
    static std::optional<std::string> GenerateOpenUDID();
};

class OneSignalInil final : public tf::Component {
public:
    static inline const std::string IsOpen;
};

class OneSignalInterface {
public:
    static std::string getOneSignalId() { return {}; }
};
