#include "platform/host/phone/java_bridge.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/host/device.h"
#include "platform/host/phone/activity_services.h"
#include "platform/host/phone/key_value_store.h"
#include "platform/host/settings.h"

namespace tf {
namespace {

constexpr std::string_view kActivity = "activity";

void DefineActivity(JavaObject& activity) {
    DefineActivityServices(activity);
    activity.Define("GetHasNotchInScreen", [](auto&) { return Settings::Flag("hasNotch"); });
    activity.Define("GetAndroidVersion",
                    [](auto&) { return static_cast<int32_t>(Settings::Integer("androidVersion", 28)); });
    // An intent is passed as its action and its address.
    activity.Define("startActivity", [](const JavaArguments& intent) {
        LogInfo("a phone would now open " + std::get<std::string>(intent.at(1)));
        return JavaValue();
    });
}

void DefineDeviceUtils(JavaObject& utils) {
    utils.Define("getCountryCode", [](auto&) { return Device::Country(); });
    // Multiplied before the cast, so that the fraction of a second survives: 1.5 seconds give
    // 1500, not 1000.
    utils.Define("getElapsedRealtime", [](auto&) { return static_cast<int64_t>(Device::SecondsSinceBoot() * 1000); });
    utils.Define("generateOpenUDID", [](auto&) { return Device::UniqueIdentifier(); });
}

constexpr std::pair<std::string_view, void (*)(JavaObject&)> kStandIns[] = {
    {kActivity, DefineActivity},
    {"com.game.util.DeviceUtils", DefineDeviceUtils},
    {"com.tencent.mmkv.MMKV", DefineKeyValueStores},
    {"org.MyAdMediation", DefineAdMediation},
};

// The keys are views of the literals in the table above, which outlive every entry. A map does not
// move its elements, so the pointers handed out stay valid while other classes are added.
std::map<std::string_view, JavaObject> objects;

bool IsMissing(std::string_view name) {
    const nlohmann::json* missing = Settings::Find("missingJavaClasses");
    return missing && std::find(missing->begin(), missing->end(), nlohmann::json(name)) != missing->end();
}

}  // namespace

// An unknown name throws before the event is raised, so listeners hear only of calls that have a
// method to run.
JavaValue JavaObject::Call(std::string_view method, const JavaArguments& arguments) const {
    const auto entry = methods_.find(method);
    if (entry == methods_.end()) throw std::runtime_error("there is no Java method " + std::string(method));
    called(method, arguments);
    return entry->second(arguments);
}

void JavaObject::Define(std::string name, Method method) {
    methods_.insert_or_assign(std::move(name), std::move(method));
}

JavaObject* JavaBridge::Activity() {
    return FindClass(kActivity);
}

JavaObject* JavaBridge::FindClass(std::string_view name) {
    for (const auto& [standInName, define] : kStandIns) {
        if (standInName != name || IsMissing(name)) continue;
        // The key is the table's name and not the argument, whose characters may be gone once the
        // caller returns.
        const auto [entry, isNew] = objects.try_emplace(standInName);
        if (isNew) define(entry->second);
        return &entry->second;
    }
    return nullptr;
}

// Ends the life of each object handed out so far, so callers must ask for them again. The new ones
// have their first methods back and no listeners.
void JavaBridge::Reset() {
    objects.clear();
}

}  // namespace tf
