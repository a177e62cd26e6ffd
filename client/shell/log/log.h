// The client's log: a level filter and a one-letter tag in front of the platform's log. Any thread may write.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/enum_names.h"
#include "platform/base/log.h"

class Log {
public:
    enum LogLevel : int32_t { LL_Error = 1, LL_Assert, LL_Warning, LL_Info, LL_Debug };

    // By convention a message starts with its area, such as "[launch]".
    static void LogError(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogInfo(std::string_view message);
    static void LogDebug(std::string_view message);

    static std::string LogMessage(std::string_view tag, std::string_view message);

    // The process starts at LL_Debug.
    static void SetLogLevel(LogLevel level);

    // The platform's log takes no stack traces of its own, so there is nothing to turn off. The traceback of a script
    // error belongs to its message and stays.
    static void DisableLogStackTrace(bool /*all*/) {}

    // These two are meant to do nothing.
    static void Asset(bool /*condition*/, std::string_view /*message*/) {}
    static void OnLogMessageReceived(std::string_view /*condition*/, std::string_view /*stackTrace*/, tf::LogKind) {}
};

constexpr auto NamesOf(Log::LogLevel) {
    return std::to_array<tf::EnumName<Log::LogLevel>>({{"LL_Error", Log::LL_Error},
                                                       {"LL_Assert", Log::LL_Assert},
                                                       {"LL_Warning", Log::LL_Warning},
                                                       {"LL_Info", Log::LL_Info},
                                                       {"LL_Debug", Log::LL_Debug}});
}

// Runs `action`, and answers whether it got to its end. An exception is logged as an error, with `lead` before it.
template <class Action>
bool LoggingFailure(std::string_view lead, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        Log::LogError(std::string(lead) + failure.what());
        return false;
    }
}
