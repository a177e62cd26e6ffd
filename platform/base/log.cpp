/*
 * Every line is printed first, on whichever thread wrote it, and then goes to the listeners. Lines
 * of the main thread reach them at once; those of other threads wait in a queue under a mutex
 * until DeliverQueuedLog hands them over.
 */
#include "platform/base/log.h"

#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

#include <fmt/core.h>

#include "platform/base/event.h"

namespace tf {
namespace {

// Set while globals are initialised, so the thread that does that counts as the main one.
const std::thread::id kMainThread = std::this_thread::get_id();

std::mutex queueMutex;
std::vector<LogLine> queue;
bool delivering = false;

void Print(const LogLine& line) {
    if (line.kind == LogKind::Debug) return;
    // Built whole and written in one call, so that a line and its trace stay together.
    std::string text = line.text + '\n';
    if (!line.trace.empty()) text += line.trace + '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void Deliver(const LogLine& line) {
    // What a listener itself logs is only printed, or a failing listener would never stop.
    if (delivering) return;
    delivering = true;
    LogWritten()(line);
    delivering = false;
}

}  // namespace

void WriteLog(LogLine line) {
    Print(line);
    if (std::this_thread::get_id() == kMainThread) {
        Deliver(line);
        return;
    }
    const std::lock_guard lock(queueMutex);
    queue.push_back(std::move(line));
}

void LogDebug(std::string_view text) {
    WriteLog({LogKind::Debug, std::string(text)});
}

void LogInfo(std::string_view text) {
    WriteLog({LogKind::Info, std::string(text)});
}

void LogWarning(std::string_view text) {
    WriteLog({LogKind::Warning, std::string(text)});
}

void LogError(std::string_view text) {
    WriteLog({LogKind::Error, std::string(text)});
}

void LogException(std::string_view where, const std::exception& error) {
    WriteLog({LogKind::Exception, fmt::format("exception in {}: {}", where, error.what())});
}

Event<const LogLine&>& LogWritten() {
    static Event<const LogLine&> event;
    return event;
}

void DeliverQueuedLog() {
    std::vector<LogLine> lines;
    {
        // The lock covers only the swap, so other threads can go on writing while listeners run;
        // what they add then waits for the next call.
        const std::lock_guard lock(queueMutex);
        lines.swap(queue);
    }
    for (const LogLine& line : lines) Deliver(line);
}

}  // namespace tf
