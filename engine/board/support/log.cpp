/*
 * Keeps one sink for the whole program and hands each line to it within the call.
 */
#include "engine/board/support/log.h"

#include <utility>

namespace MatchThree {

namespace {

LogSink currentSink;

}  // namespace

void setLogSink(LogSink sink) {
    currentSink = std::move(sink);
}

void logLine(LogLevel level, std::string_view text) {
    if (currentSink) currentSink(level, text);
}

}  // namespace MatchThree
