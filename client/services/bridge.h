// What the bridges to the phone's services have in common.
#pragma once

#include <optional>
#include <string>

#include "platform/host/phone/java_bridge.h"

// A text that scripts and the phone may leave out.
using OptionalText = std::optional<std::string>;

// Both throw when the device lacks it.
const tf::JavaObject& RequireActivity();
const tf::JavaObject& RequireJavaClass(const std::string& name);
// Null, after an error line, when there is none.
const tf::JavaObject* ActivityOrComplain();

// How the services' log lines spell a flag.
inline const char* TrueOrFalse(bool flag) {
    return flag ? "True" : "False";
}
