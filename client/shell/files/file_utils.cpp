#include "client/shell/files/file_utils.h"

#include <algorithm>

#include "platform/host/application.h"

namespace {

std::string Under(const std::filesystem::path& folder, std::string_view path, bool asUrl = false) {
    return std::string(asUrl ? kFileUrlPrefix : "") + JoinPath(folder.native(), path);
}

}  // namespace

std::string FileUtils::GetStreamingAssetsPath(std::string_view path, bool /*isWWW*/) {
    return Under(tf::Application::ContentFolder(), path);
}

std::string FileUtils::GetPersistentDataPath(std::string_view path, bool isWWW) {
    return Under(tf::Application::PersistentFolder(), path, isWWW);
}

std::string FileUtils::GetDataPath(std::string_view path, bool isWWW) {
    return Under(tf::Application::ContentFolder(), path, isWWW);
}

std::string FileUtils::GetCachePath(std::string_view path) {
    return Under(tf::Application::CacheFolder(), path);
}

std::string FileUtils::GetGameDataFilePath(std::string_view path) {
    return GetPersistentDataPath(path);
}

std::string JoinPath(std::string_view folder, std::string_view path) {
    return path.empty() ? std::string(folder) : (std::filesystem::path(folder) / path).string();
}

std::string FileNameOf(std::string_view path) {
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string ExtensionOf(std::string_view path) {
    const std::string name = FileNameOf(path);
    return name.substr(std::min(name.rfind('.'), name.size()));
}
