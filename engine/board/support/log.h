// Where the engine's few log lines go. It has no logger of its own: the client sets a sink.
#pragma once

#include <functional>
#include <string_view>

namespace MatchThree {

enum class LogLevel { Error, Warning, Info };

using LogSink = std::function<void(LogLevel, std::string_view)>;

// Without a sink the lines are dropped.
void setLogSink(LogSink sink);

void logLine(LogLevel level, std::string_view text);

}  // namespace MatchThree
