/*
 * Hands a message to the platform's log if the set level is at least the message's own: at
 * LL_Warning (3), errors (1) pass and infos (4) are dropped.
 */
#include "client/shell/log/log.h"

#include <atomic>

#include <fmt/core.h>

namespace {

std::atomic<Log::LogLevel> levelSet = Log::LL_Debug;

}  // namespace

void Log::LogError(std::string_view message) {
    if (levelSet >= LL_Error) tf::LogError(LogMessage("E", message));
}

void Log::LogWarning(std::string_view message) {
    if (levelSet >= LL_Warning) tf::LogWarning(LogMessage("W", message));
}

void Log::LogInfo(std::string_view message) {
    if (levelSet >= LL_Info) tf::LogInfo(LogMessage("I", message));
}

void Log::LogDebug(std::string_view message) {
    // Goes out as a platform info; the tag D tells it apart.
    if (levelSet >= LL_Debug) tf::LogInfo(LogMessage("D", message));
}

std::string Log::LogMessage(std::string_view tag, std::string_view message) {
    return fmt::format("[{}] {}", tag, message);
}

void Log::SetLogLevel(LogLevel level) {
    levelSet = level;
    LogInfo(fmt::format("Enable log level:{}", tf::NameOf(level)));
}
