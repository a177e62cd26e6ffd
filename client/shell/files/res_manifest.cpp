#include "client/shell/files/res_manifest.h"

#include <algorithm>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "client/shell/app_const.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/log/log.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"

namespace {

constexpr std::pair<const char*, std::string ResManifest::*> kTexts[] = {
    {"packageUrl", &ResManifest::packageUrl},
    {"remoteVersionUrl", &ResManifest::remoteVersionUrl},
    {"remoteManifestUrl", &ResManifest::remoteManifestUrl},
    {"version", &ResManifest::version},
    {"searchPaths", &ResManifest::searchPaths},
};

// "./patches/" gives "patches". An absolute path stays absolute.
// In one pass, as a key's length is the server's to choose.
std::string WithoutIdleParts(std::string_view path) {
    std::string result = path.starts_with('/') ? "/" : "";
    for (const std::string& part : tf::Split(path, '/')) {
        if (part.empty() || part == ".") continue;
        if (!result.empty() && !result.ends_with('/')) result += '/';
        result += part;
    }
    return result;
}

ResManifest::Asset ReadAsset(const tf::Json& json) {
    ResManifest::Asset asset{.key = json["key"].AsString()};
    const bool namesFile = tf::files::IsPlainName(FileNameOf(asset.key));
    if (!namesFile || !tf::files::IsPathInside(WithoutIdleParts(asset.key)))
        json["key"].Fail("not a file of the patch set");
    if (const auto md5 = json.Find("md5")) asset.md5 = md5->AsString();
    if (const auto compressed = json.Find("compressed")) asset.compressed = compressed->AsBool();
    if (const auto size = json.Find("size")) asset.size = size->AsInt64();
    if (asset.size < 0) json["size"].Fail("below zero");
    return asset;
}

// Two keys of which one names a folder of the other can never both be in place. Sorted, the keys inside a folder come
// after its name, among the first that begin with it and a slash.
void CheckNoFileIsAFolder(const ResManifest& manifest, const tf::Json& assets) {
    std::set<std::string> files;
    for (const auto& asset : manifest.assets) {
        if (asset) files.insert(WithoutIdleParts(asset->key));
    }
    for (const std::string& file : files) {
        const std::string folder = file + '/';
        const auto inside = files.lower_bound(folder);
        if (inside != files.end() && inside->starts_with(folder)) {
            assets.Fail("a folder of " + *inside + " is a file of the set");
        }
    }
}

ResManifest ReadManifest(const tf::Json& json) {
    if (!json.IsObject()) json.Fail("expected an object");
    ResManifest manifest;
    for (const auto& [key, field] : kTexts) {
        if (const auto text = json.Find(key)) manifest.*field = text->AsString();
    }
    // Only that folder is mounted, and the clean-up would delete the files of any other.
    if (manifest.PatchFolder() != AppConst::ResPatchDirName) json["packageUrl"].Fail("not the patch folder");
    if (const auto assets = json.Find("assets")) {
        for (const tf::Json& asset : assets->Items()) {
            manifest.assets.push_back(asset.IsNull() ? std::nullopt : std::optional(ReadAsset(asset)));
        }
        CheckNoFileIsAFolder(manifest, *assets);
    }
    return manifest;
}

nlohmann::ordered_json ToJson(const std::optional<ResManifest::Asset>& asset) {
    if (!asset) return nullptr;
    return {{"key", asset->key}, {"md5", asset->md5}, {"compressed", asset->compressed}, {"size", asset->size}};
}

}  // namespace

std::optional<ResManifest> ResManifest::LoadFromJson(std::string_view text) {
    std::optional<ResManifest> manifest;
    LoggingFailure("", [&] { manifest = ReadManifest(tf::Json::Parse(text, AppConst::ResManifestFileName)); });
    return manifest;
}

std::optional<ResManifest> ResManifest::LoadFromFile(const std::string& path) {
    std::optional<ResManifest> manifest;
    LoggingFailure("", [&] { manifest = LoadFromJson(tf::files::Read(path)); });
    return manifest;
}

bool ResManifest::WriteToFile(const std::string& path) const {
    nlohmann::ordered_json json;
    for (const auto& [key, field] : kTexts) json[key] = this->*field;
    json["assets"] = nlohmann::ordered_json::array();
    for (const auto& asset : assets) json["assets"].push_back(ToJson(asset));
    return LoggingFailure("", [&] { tf::files::Write(path, json.dump()); });
}

std::string ResManifest::PatchFolder() const {
    const std::string folder = WithoutIdleParts(packageUrl);
    return folder.empty() ? AppConst::ResPatchDirName : folder;
}

std::vector<std::string> ResManifest::GetSearchPaths() const {
    return tf::Split(searchPaths, ';');
}

bool ResManifest::HasAsset(std::string_view fileName) const {
    return std::ranges::any_of(assets, [&](const auto& asset) { return asset && FileNameOf(asset->key) == fileName; });
}

std::unordered_set<std::string> ResManifest::FileNames() const {
    std::unordered_set<std::string> names;
    for (const auto& asset : assets) {
        if (asset) names.insert(FileNameOf(asset->key));
    }
    return names;
}
