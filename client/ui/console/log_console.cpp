/*
 * Takes the lines that the platform's log writes, keeps the newest in a queue and draws them as a
 * filtered list with the chosen line's details below. Lines are shared pointers, so a selected
 * line, or one handed to a caller, outlives its place in the queue. A draw refreshes the counts,
 * then shows the switches, the list and the details in that order, because the list settles which
 * line the details belong to. Row heights are cached by line address, so whatever takes a line out
 * of the queue must drop its height too.
 */
#include "client/ui/console/log_console.h"

#include <limits>

#include <fmt/core.h>

#include "client/shell/log/log.h"
#include "client/ui/console/console_skin.h"
#include "platform/base/event.h"
#include "platform/host/screen.h"

namespace DBG {
namespace {

LogKind KindOf(const tf::LogLine& line) {
    switch (line.kind) {
        case tf::LogKind::Debug:
        case tf::LogKind::Info: return LogKind::Log;
        case tf::LogKind::Warning: return LogKind::Warning;
        case tf::LogKind::Exception: return LogKind::Exception;
        default: return LogKind::Error;
    }
}

}  // namespace

void LogConsole::Initialize() {
    contentRect_ = {300.0f, 200.0f, tf::Screen::Size().x - 300.0f, tf::Screen::Size().y - 250.0f};
    // `this` is both what the lambda captures and the key that Shutdown removes the handler by, so
    // the console must stay in place until then.
    tf::LogWritten().Add(
        this, [this](const tf::LogLine& line) { OnLogMessageReceived(line.text, line.trace, KindOf(line)); });
    LockScroll = InfoFilter = WarningFilter = ErrorFilter = FatalFilter = true;
    onlineFilter_ = false;
}

void LogConsole::Shutdown() {
    tf::LogWritten().Remove(this);
    Clear();
}

void LogConsole::OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace, LogKind logType) {
    const bool online = logMessage.find("[online]") != std::string::npos;
    // Assert is folded into Error here, so the counts and colours need no case for it.
    logNodes_.push_back(std::make_shared<LogNode>(
        LogNode{std::chrono::system_clock::now(), logType == LogKind::Assert ? LogKind::Error : logType, logMessage,
                stackTrace, online ? LogNode::GameTag::Online : LogNode::GameTag::None}));
    // A loop, as MaxLine may have been lowered: with 150 lines kept and a limit of 100, the next
    // message drops 51. A negative limit counts as 0, or the loop would go on to pop an empty
    // queue.
    while (std::ssize(logNodes_) > std::max(MaxLine, 0)) {
        rowHeights_.erase(logNodes_.front().get());
        logNodes_.pop_front();
    }
}

void LogConsole::Clear() {
    logNodes_.clear();
    rowHeights_.clear();
}

void LogConsole::GetRecentLogs(std::vector<Line>* results) const {
    GetRecentLogs(results, std::numeric_limits<int>::max());
}

void LogConsole::GetRecentLogs(std::vector<Line>* results, int count) const {
    if (!results) return Log::LogError("Results is invalid.");
    if (count <= 0) return Log::LogError("Count is invalid.");
    // A count above the number of lines takes them all: 10 asked of 3 gives min(10, 3) = 3.
    results->assign(logNodes_.end() - std::min<std::ptrdiff_t>(count, std::ssize(logNodes_)), logNodes_.end());
}

void LogConsole::RefreshCount() {
    infoCount_ = warningCount_ = errorCount_ = fatalCount_ = onlineCount_ = 0;
    // An online line counts twice, under its kind and under its tag.
    for (const Line& line : logNodes_) {
        infoCount_ += line->LogType == LogKind::Log;
        warningCount_ += line->LogType == LogKind::Warning;
        errorCount_ += line->LogType == LogKind::Error;
        fatalCount_ += line->LogType == LogKind::Exception;
        onlineCount_ += line->gameTag == LogNode::GameTag::Online;
    }
}

tf::Color32 LogConsole::GetLogStringColor(LogKind logType) const {
    switch (logType) {
        case LogKind::Log: return InfoColor;
        case LogKind::Warning: return WarningColor;
        case LogKind::Error: return ErrorColor;
        case LogKind::Exception: return FatalColor;
        default: return {};
    }
}

std::string LogConsole::Colored(const std::string& text, LogKind logType) const {
    // The default WarningColor of 255, 235, 4, 255 is written as #ffeb04ff.
    const tf::Color32 color = GetLogStringColor(logType);
    return fmt::format("<color=#{:02x}{:02x}{:02x}{:02x}>{}</color>", color.r, color.g, color.b, color.a, text);
}

bool LogConsole::IsListed(const LogNode& line) const {
    // The online switch narrows what the kinds let through: an online warning needs WarningFilter
    // as well.
    if (onlineFilter_ && line.gameTag != LogNode::GameTag::Online) return false;
    switch (line.LogType) {
        case LogKind::Log: return InfoFilter;
        case LogKind::Warning: return WarningFilter;
        case LogKind::Exception: return FatalFilter;
        default: return ErrorFilter;
    }
}

void LogConsole::OnDraw(tf::Gui& gui) {
    RefreshCount();
    gui.Window("log", "", contentRect_, [&] {
        DrawFilters(gui);
        if (LockScroll) logScrollPosition_.y = std::numeric_limits<float>::max();
        // With the bar always there, the rows keep their width, and so their height, as the list grows.
        gui.ScrollArea("lines", -kDetailHeight - tf::Gui::kGap, logScrollPosition_, true, [&] { DrawLines(gui); });
        gui.ScrollArea("details", kDetailHeight, stackScrollPosition_, false, [&] { DrawDetails(gui); });
    });
}

void LogConsole::DrawFilters(tf::Gui& gui) {
    struct Switch {
        std::string label;
        bool& on;
        float width;
    };
    const Switch switches[] = {
        {"Lock", LockScroll, 100.0f},
        {fmt::format("O({})", onlineCount_), onlineFilter_, 120.0f},
        {fmt::format("D({})", infoCount_), InfoFilter, 120.0f},
        {fmt::format("W({})", warningCount_), WarningFilter, 90.0f},
        {fmt::format("E({})", errorCount_), ErrorFilter, 90.0f},
        {fmt::format("F({})", fatalCount_), FatalFilter, 90.0f},
    };
    if (gui.Button("Clear", {150.0f, kButtonHeight}, kNormalButton)) Clear();
    // Starts one gap short, as six switches have five gaps between them: 610 plus five gaps in
    // all. Only the first SameLine gets this width, the others get 0.
    float widthLeft = -tf::Gui::kGap;
    for (const Switch& entry : switches) widthLeft += entry.width + tf::Gui::kGap;
    for (const Switch& entry : switches) {
        gui.SameLine(std::exchange(widthLeft, 0.0f));
        // `on` is a reference, so this writes to the console's own switch although the entry is
        // const.
        entry.on = gui.Toggle(entry.label, entry.on, entry.width);
    }
}

float LogConsole::RowHeight(const Line& line, float width) {
    // Another width wraps the text anew, so all the heights are stale.
    if (width != std::exchange(rowWidth_, width)) rowHeights_.clear();
    const auto [kept, added] = rowHeights_.try_emplace(line.get());
    if (added) kept->second = tf::Gui::RowHeight(GetLogString(*line), width);
    return kept->second;
}

void LogConsole::DrawLines(tf::Gui& gui) {
    bool anyOn = false;
    const float width = gui.Room().x;
    // A copy, as drawing may write to the log.
    for (const Line& line : std::deque(logNodes_)) {
        if (!IsListed(*line)) continue;
        // The row is compared with the selection as it is now, so once an earlier row has been
        // picked, the old one further down is drawn as off.
        if (!gui.RowToggle(GetLogString(*line), line == selectedNode_, RowHeight(line, width))) continue;
        anyOn = true;
        if (std::exchange(selectedNode_, line) != line) stackScrollPosition_ = tf::Vec2(0.0f);
    }
    // The selection ends when its row is switched off, filtered out or no longer kept.
    if (!anyOn) selectedNode_ = nullptr;
}

void LogConsole::DrawDetails(tf::Gui& gui) const {
    if (!selectedNode_) return;
    const LogNode& line = *selectedNode_;
    DrawCopyRow(gui, Colored("<b>" + line.LogMessage + "</b>", line.LogType),
                line.LogMessage + "\n\n" + line.StackTrack);
    gui.Label(line.StackTrack);
}

}  // namespace DBG
