// Reads a folder of packed content directly, for what is needed before or apart from any downloaded patch.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/bundle.h"

namespace tf {

inline constexpr std::string_view kBuiltinFolderName = "builtin";

// Opens the bundle of that bare name ("start") and all that it needs; it comes last. Throws, naming the file, when
// one cannot be opened.
std::vector<std::shared_ptr<Bundle>> OpenShipped(const std::filesystem::path& content, std::string_view bundleName);

// The asset of that name from the bundle of the same name. Throws when it is missing or damaged.
std::shared_ptr<Asset> LoadShipped(const std::filesystem::path& content, std::string_view name, const AssetType& type);

template <class T>
std::shared_ptr<T> LoadShipped(const std::filesystem::path& content, std::string_view name) {
    return std::static_pointer_cast<T>(LoadShipped(content, name, kAssetType<T>));
}

// The built-in text whose path is `name`, with or without its extension.
std::optional<std::string> BuiltinText(const std::filesystem::path& content, std::string_view name);

}  // namespace tf
