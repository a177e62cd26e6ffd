// The platform's log: lines go to standard error and to whoever listens. Any thread may write. Debugging lines go
// only to the listeners, so that a player's terminal shows what the game reports and not what it traces.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace tf {

template <class... Args>
class Event;

enum class LogKind { Debug, Info, Warning, Error, Exception };

struct LogLine {
    LogKind kind = LogKind::Info;
    std::string text;
    std::string trace;  // a script's traceback, where there is one
};

void WriteLog(LogLine line);
void LogDebug(std::string_view text);
void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);
void LogException(std::string_view where, const std::exception& error);

// Raised on the main thread: at once for its own lines, in DeliverQueuedLog for those of other threads.
Event<const LogLine&>& LogWritten();
void DeliverQueuedLog();

// Runs `action`; an exception is logged and goes no further. Answers whether there was none.
template <class Action>
bool Guarded(std::string_view where, Action&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        LogException(where, error);
        return false;
    }
}

}  // namespace tf
