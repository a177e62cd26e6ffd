// Joins relative paths to the platform's folders.
#pragma once

#include <string>
#include <string_view>

// With `isWWW` the result starts with "file://".
class FileUtils {
public:
    // `isWWW` has no effect here.
    static std::string GetStreamingAssetsPath(std::string_view path, bool isWWW = false);
    static std::string GetPersistentDataPath(std::string_view path, bool isWWW = false);
    static std::string GetDataPath(std::string_view path, bool isWWW = false);
    static std::string GetCachePath(std::string_view path);
    static std::string GetGameDataFilePath(std::string_view path);
};

inline constexpr std::string_view kFileUrlPrefix = "file://";

// An empty `path` gives the folder as it is, and an absolute one replaces it.
std::string JoinPath(std::string_view folder, std::string_view path);
// What follows the last "/".
std::string FileNameOf(std::string_view path);
// Of the file name, from its last dot on; empty without one.
std::string ExtensionOf(std::string_view path);
