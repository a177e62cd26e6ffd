/*
 * Carries out the static file operations of FileSystem on top of tf::files, without touching any
 * object's state. Most of them run inside LoggingFailure, which turns an exception into a log line
 * and a false result; GetFiles does not, so its caller must expect a throw. The readers share
 * ReadIfThere, and those that give text pass its bytes through AsText.
 */
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "client/shell/files/file_system.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/log/log.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"

namespace files = tf::files;

namespace {

// A missing file and a failed read both give nothing, but only the second is logged. An empty file
// gives an empty string, so callers can tell it from a missing one.
std::optional<std::string> ReadIfThere(const std::string& path, std::string_view failureLead) {
    std::optional<std::string> bytes;
    if (files::IsFile(path)) LoggingFailure(failureLead, [&] { bytes = files::Read(path); });
    return bytes;
}

// Only the file's extension is put in lower case, so both texts must be lower-case already. The
// match is by plain occurrence: a wanted "json" lets "js" through as well.
bool IsChosen(const std::string& path, std::string_view wanted, std::string_view filters) {
    const std::string extension = tf::ToLower(ExtensionOf(path));
    const auto occursIn = [&](std::string_view text) { return text.find(extension) != std::string_view::npos; };
    return (wanted.empty() || occursIn(wanted)) && !occursIn(filters) && FileNameOf(path) != ".DS_Store";
}

}  // namespace

bool FileSystem::IsExistsFile(const std::string& path) {
    return files::IsFile(path);
}

bool FileSystem::IsExistsDir(const std::string& dirpath) {
    return files::IsFolder(dirpath);
}

std::optional<std::string> FileSystem::ReadFileBytes(const std::string& path) {
    return ReadIfThere(path, "read file bytes error: ");
}

std::optional<std::string> FileSystem::ReadFile(const std::string& path) {
    return AsText(ReadFileBytes(path));
}

std::optional<std::vector<std::string>> FileSystem::ReadAllLines(const std::string& path) {
    const std::optional<std::string> text = AsText(ReadIfThere(path, "read file all lines error: "));
    return text ? std::optional(SplitLines(*text)) : std::nullopt;
}

bool FileSystem::WriteBytes(const std::string& path, std::string_view bytes) {
    return LoggingFailure("write bytes error: ", [&] { files::Write(path, bytes); });
}

bool FileSystem::WriteFile(const std::string& path, std::string_view content) {
    return LoggingFailure("write file error: ", [&] { files::Write(path, content); });
}

bool FileSystem::MakeDirectory(const std::string& pathdir) {
    return LoggingFailure("make directory error: ", [&] { files::MakeFolder(pathdir); });
}

bool FileSystem::DeleteDirectory(const std::string& pathdir) {
    return LoggingFailure("delete directory error: ", [&] { files::RemoveFolder(pathdir); });
}

// A file that is not there counts as deleted, so the result is false only when the removal itself
// failed.
bool FileSystem::DeleteFile(const std::string& filepath) {
    return !IsExistsFile(filepath) || LoggingFailure("delete file error: ", [&] { files::Remove(filepath); });
}

bool FileSystem::CopyFile(const std::string& srcFile, const std::string& destFile) {
    return IsExistsFile(srcFile) && LoggingFailure("copy file error: ", [&] { files::Copy(srcFile, destFile); });
}

// Walks with a stack instead of recursion, so the result is not sorted: the files of a folder come
// first, then those of its last listed subfolder. The parameter `files` does not get in the way of
// files::List, since a name before :: is looked up only among namespaces and types.
std::vector<std::string> FileSystem::GetFiles(const std::string& directory, std::string_view files,
                                              std::string_view filters) {
    std::vector<std::string> found;
    for (std::vector<files::Path> folders = {directory}; !folders.empty();) {
        const std::vector<files::Path> entries = files::List(folders.back());
        folders.pop_back();
        for (const files::Path& entry : entries) {
            if (files::IsFolder(entry)) {
                // A link may lead back above its folder, and the walk would never end.
                std::error_code unknown;
                // When the test itself fails it gives false, and the folder is walked like any
                // other.
                if (!std::filesystem::is_symlink(entry, unknown)) folders.push_back(entry);
            } else if (IsChosen(entry, files, filters)) {
                found.push_back(entry);
            }
        }
    }
    return found;
}

std::vector<std::string> SplitLines(std::string_view text) {
    // The pairs must go first, or "\r\n" would turn into two line ends and add an empty line.
    // "a\r\nb\rc\n" becomes "a", "b", "c" and an empty piece.
    std::vector<std::string> lines = tf::Split(tf::ReplaceAll(tf::ReplaceAll(text, "\r\n", "\n"), "\r", "\n"), '\n');
    // Only the piece after the final line end is dropped, so "a\n\n" keeps one empty line. back()
    // relies on Split giving at least one piece, even for an empty text.
    if (lines.back().empty()) lines.pop_back();
    return lines;
}
