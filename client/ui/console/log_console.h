// Keeps the latest lines of the log, and draws the console's view of them.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/object.h"
#include "platform/render/color32.h"

namespace tf {
class Gui;
}

namespace DBG {

enum class LogKind : int32_t { Error, Assert, Warning, Log, Exception };

struct LogNode {
    enum class GameTag : int32_t { None = 10, Online, Resource };

    std::chrono::system_clock::time_point LogTime;
    LogKind LogType = LogKind::Log;
    std::string LogMessage;
    std::string StackTrack;
    GameTag gameTag = GameTag::None;
};

class LogConsole : private tf::Object {
public:
    using Line = std::shared_ptr<const LogNode>;

    // Keeps the list scrolled to its end.
    bool LockScroll = true;
    int MaxLine = 150;
    // For callers; the view shows no times.
    std::string DateTimeFormat = "[HH:mm:ss.fff] ";
    // Whether lines of that kind are listed.
    bool InfoFilter = true;
    bool WarningFilter = true;
    bool ErrorFilter = true;
    bool FatalFilter = true;
    tf::Color32 InfoColor{255, 255, 255, 255};
    tf::Color32 WarningColor{255, 235, 4, 255};
    tf::Color32 ErrorColor{255, 0, 0, 255};
    tf::Color32 FatalColor{178, 51, 51, 255};

    // Lines are kept from Initialize to Shutdown, whether the view is drawn or not.
    void Initialize();
    void Shutdown();
    void OnLogMessageReceived(const std::string& logMessage, const std::string& stackTrace, LogKind logType);
    void Clear();

    // Both replace `results` with lines, oldest first. Without a list or a positive count they only log an error.
    void GetRecentLogs(std::vector<Line>* results) const;
    void GetRecentLogs(std::vector<Line>* results, int count) const;

    // The counts are those of the last RefreshCount, which drawing calls.
    void RefreshCount();
    int InfoCount() const { return infoCount_; }
    int WarningCount() const { return warningCount_; }
    int ErrorCount() const { return errorCount_; }
    int FatalCount() const { return fatalCount_; }
    int OnlineCount() const { return onlineCount_; }

    // The message in its colour, as rich text.
    std::string GetLogString(const LogNode& logNode) const { return Colored(logNode.LogMessage, logNode.LogType); }
    tf::Color32 GetLogStringColor(LogKind logType) const;

    void OnDraw(tf::Gui& gui);

private:
    std::string Colored(const std::string& text, LogKind logType) const;
    bool IsListed(const LogNode& line) const;
    void DrawFilters(tf::Gui& gui);
    void DrawLines(tf::Gui& gui);
    // Of the line's row in the list, which wraps it to the list's width.
    float RowHeight(const Line& line, float width);
    void DrawDetails(tf::Gui& gui) const;

    std::deque<Line> logNodes_;
    // Measured once for each line at the width that they were measured for, as the list is drawn in every frame.
    std::unordered_map<const LogNode*, float> rowHeights_;
    float rowWidth_ = 0.0f;
    Line selectedNode_;
    tf::Rect contentRect_;
    tf::Vec2 logScrollPosition_{0.0f};
    tf::Vec2 stackScrollPosition_{0.0f};
    int infoCount_ = 0;
    int warningCount_ = 0;
    int errorCount_ = 0;
    int fatalCount_ = 0;
    int onlineCount_ = 0;
    bool onlineFilter_ = false;  // lists only the lines tagged Online
};

}  // namespace DBG
