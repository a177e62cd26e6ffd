/*
 * Lists the files and folders of a source tree without those whose names start with a dot, and
 * turns text into JSON, words and numbers. A parse error leaves ReadJson through Within, so its
 * text begins with the file's path. The word and number helpers know of no file and leave it to
 * their callers to add one.
 */
#include "tools/pack/source.h"

#include <charconv>
#include <cmath>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/storage/files.h"

namespace pack {
namespace {

// Sources are expanded recursively, so the stack bounds how deep they may nest.
constexpr int kDeepestNesting = 128;

bool IsHidden(const Path& path) {
    return path.filename().string().starts_with('.');
}

}  // namespace

std::vector<Path> FilesUnder(const Path& folder) {
    if (!tf::files::IsFolder(folder)) return {};
    std::vector<Path> files = tf::files::ListFilesDeep(folder);
    std::erase_if(files, IsHidden);
    return files;
}

std::vector<Path> FoldersIn(const Path& folder) {
    if (!tf::files::IsFolder(folder)) return {};
    std::vector<Path> folders = tf::files::List(folder);
    std::erase_if(folders, [](const Path& path) { return IsHidden(path) || !tf::files::IsFolder(path); });
    return folders;
}

Json ReadJson(const Path& file) {
    const std::string text = tf::files::Read(file);
    // Throwing from the callback stops the parser on the way down, before anything recursive sees
    // the value. Returning true keeps each value that was parsed.
    const auto limitDepth = [](int depth, Json::parse_event_t, const Json&) {
        if (depth > kDeepestNesting) throw std::runtime_error("nested too deeply");
        return true;
    };
    return Within(file,
                  [&] { return Json::parse(text, limitDepth, /*allow_exceptions=*/true, /*ignore_comments=*/true); });
}

std::vector<std::string> Words(std::string_view text) {
    std::istringstream stream{std::string(text)};
    return {std::istream_iterator<std::string>(stream), {}};
}

std::optional<double> ParseNumber(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up: "12px" stops at the p and gives nothing. "inf" does parse,
    // and only the last test turns it away.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

double Number(std::string_view text) {
    if (const auto number = ParseNumber(text)) return *number;
    throw std::runtime_error("\"" + std::string(text) + "\" is not a number");
}

}  // namespace pack
