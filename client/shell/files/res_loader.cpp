#include "client/shell/files/res_loader.h"

#include <algorithm>

#include "client/shell/files/bundle_source.h"
#include "client/shell/files/file_system.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/log/log.h"
#include "platform/assets/asset.h"
#include "platform/assets/shipped.h"
#include "platform/host/application.h"

std::optional<std::string> ResLoader::LoadText(const std::string& filename) const {
    return AsText(LoadBytes(filename));
}

std::optional<std::string> ResResourceLoader::LoadBytes(const std::string& filename) const {
    std::string_view name = filename;
    const auto suffix =
        std::ranges::find_if(TextAssetSupportFormats, [&](std::string_view s) { return name.ends_with(s); });
    if (suffix != TextAssetSupportFormats.end()) name.remove_suffix(suffix->size());
    std::optional<std::string> bytes;
    LoggingFailure("[res] ", [&] { bytes = tf::BuiltinText(tf::Application::ContentFolder(), name); });
    return bytes;
}

std::optional<std::string> ResAssetLoader::LoadBytes(const std::string& filename) const {
    const std::optional<std::string> bundle = fileSystem_.GetAssetBundleNameFromBundleList(filename);
    if (!bundle) return std::nullopt;
    const auto text = BundleSource::Current().LoadTextAsset(*bundle, FileNameOf(filename));
    return text ? std::optional(std::move(text->bytes)) : std::nullopt;
}

std::optional<std::string> ResFileLoader::LoadBytes(const std::string& filename) const {
    return FileSystem::ReadFileBytes(filename);
}

std::optional<std::string> AsText(std::optional<std::string> bytes) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes && bytes->starts_with(kByteOrderMark)) bytes->erase(0, kByteOrderMark.size());
    return bytes;
}
