#include "client/shell/files/sprite_map.h"

#include <stdexcept>

#include <fmt/core.h>

#include "client/shell/files/file_system.h"
#include "platform/base/text.h"

void ReadAtlasSpritesMap(const std::string& filename, std::string_view text, const TakeAtlasRecord& take) {
    constexpr size_t kLinesPerRecord = 3;
    const std::vector<std::string> lines = SplitLines(text);
    for (size_t line = 0; line < lines.size(); line += kLinesPerRecord) {
        const auto fault = [&](const char* what) {
            return std::runtime_error(fmt::format("{}:{}: {}", filename, line + 1, what));
        };
        const std::vector<std::string> heading = tf::Split(lines[line], ':');
        if (heading.size() < 2) throw fault("the atlas's name must follow a \":\"");
        if (line + kLinesPerRecord > lines.size()) throw fault("the record is cut short");
        if (!take(std::string(tf::Trim(heading[1])), tf::Split(lines[line + 2], ';')))
            throw fault("the atlas is named twice");
    }
}
