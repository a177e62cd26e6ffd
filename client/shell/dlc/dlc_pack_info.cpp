/*
 * Turns a pack's JSON description into a checked record and back, and tests files and app versions
 * against such a record. LoadFromFile reads the text, LoadFromJson parses it, and Read refuses
 * names and sizes that the later path and size arithmetic could not bear. The helpers in DLCUtils
 * keep no state of their own; they work on the install folder and on the paths they are given.
 */
#include "client/shell/dlc/dlc_pack_info.h"

#include <nlohmann/json.hpp>

#include "client/shell/app_const.h"
#include "client/shell/files/file_system.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/log/log.h"
#include "client/shell/util/util.h"
#include "client/shell/versions/version_control.h"
#include "platform/base/text.h"
#include "platform/crypto/md5.h"
#include "platform/host/application.h"
#include "platform/storage/files.h"

namespace DLC {

DLCPackInfo DLCPackInfo::Read(const tf::Json& json) {
    // Only `version` may be missing, and then reads as empty text. `available` stays false here,
    // whatever the record says.
    DLCPackInfo info = {json["alias"].AsString(), json.Find("version") ? json["version"].AsString() : "",
                        json["app_version_min"].AsString(), json["app_version_max"].AsString()};
    // The alias becomes a folder directly under the install path, so it must be a single plain
    // name, and the index's own name is reserved.
    if (!tf::files::IsPlainName(info.alias) || info.alias == InstalledDLCIndexFileName)
        json["alias"].Fail("not a folder name");
    for (const tf::Json& item : json["assets"].Items()) {
        info.assets.push_back({item["asset"].AsString(), item["md5"].AsString(), item["size"].AsInt64()});
        if (!tf::files::IsPathInside(info.assets.back().asset)) item["asset"].Fail("not a path inside the pack");
        // GetTotalAssetSize adds sizes as unsigned numbers, where a negative one would wrap round
        // to a huge value.
        if (info.assets.back().size < 0) item["size"].Fail("negative");
    }
    return info;
}

std::optional<DLCPackInfo> DLCPackInfo::LoadFromJson(const std::string& text) {
    std::optional<DLCPackInfo> info;
    // `info` is assigned only once Read has returned, so a failure halfway leaves it empty rather
    // than partly filled.
    LoggingFailure("", [&] { info = Read(tf::Json::Parse(text, OnlineDLCPackInfoFileName)); });
    return info;
}

std::optional<DLCPackInfo> DLCPackInfo::LoadFromFile(const std::string& packInfoPath) {
    const std::optional<std::string> text = FileSystem::ReadFile(JoinPath(packInfoPath, OnlineDLCPackInfoFileName));
    return text ? LoadFromJson(*text) : std::nullopt;
}

nlohmann::ordered_json DLCPackInfo::ToJson() const {
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    for (const DLCAsset& file : assets)
        files.push_back({{"asset", file.asset}, {"md5", file.md5}, {"size", file.size}});
    return {{"available", available},
            {"alias", alias},
            {"version", version},
            {"app_version_min", app_version_min},
            {"app_version_max", app_version_max},
            {"assets", files}};
}

uint64_t DLCPackInfo::GetTotalAssetSize() const {
    uint64_t total = 0;
    for (const DLCAsset& file : assets) total += file.size;
    return total;
}

bool DLCPackInfo::SuitsThisApp() const {
    return DLCUtils::IsAvailableForAppVersion(app_version_min, app_version_max, tf::Application::Version());
}

std::string DLCUtils::GetLocalInstallDLCPath() {
    return FileUtils::GetPersistentDataPath(AppConst::ResDLCDirName);
}

std::string DLCUtils::GetLocalInstallDLCPackPath(const std::string& dlcName) {
    std::string folder = JoinPath(GetLocalInstallDLCPath(), dlcName);
    FileSystem::MakeDirectory(folder);
    return folder;
}

void DLCUtils::DeleteLocalInstallDLCDirectory() {
    FileSystem::DeleteDirectory(GetLocalInstallDLCPath());
}

void DLCUtils::DeleteDLCPackAsset(const std::string& assetFilePath) {
    if (FileSystem::IsExistsFile(assetFilePath)) FileSystem::DeleteFile(assetFilePath);
}

bool DLCUtils::CheckDLCLocalAssetAvailable(const DLCPackInfo::DLCAsset& asset, const std::string& localAssetPath,
                                           bool checkMD5, const std::stop_token& stop) {
    bool available = false;
    // The cheap tests come first: a missing file or a wrong size settles the answer without
    // hashing. If anything throws, `available` keeps its false.
    LoggingFailure("[DLC] ", [&] {
        available = FileSystem::IsExistsFile(localAssetPath) && Util::GetFileSize(localAssetPath) == asset.size &&
                    (!checkMD5 || VerifyFileMD5Hash(asset.md5, localAssetPath, stop));
    });
    return available;
}

// A file of gigabytes takes seconds to hash, so that one check of a pack on the worker may be given up in the middle.
bool DLCUtils::VerifyFileMD5Hash(const std::string& md5, const std::string& filePath, const std::stop_token& stop) {
    // A device or a pipe would be read without end.
    if (!tf::files::IsFile(filePath)) throw tf::files::Error("read", filePath, "not a plain file");
    const std::optional<std::string> hash = tf::Md5HexOfFile(filePath, stop);
    // False means either a different hash or a check that was stopped; a caller that must tell
    // them apart has to look at its stop token.
    return hash && tf::EqualsIgnoringCase(md5, *hash);
}

bool DLCUtils::IsAvailableForAppVersion(const std::string& minApplicationVersion,
                                        const std::string& maxApplicationVerison,
                                        const std::string& applicationVersion) {
    // A missing bound compares as 0, which passes both tests below. With minimum "1.2.0", maximum
    // "*" and application "1.3.0", the first comparison is positive and the second 0, so the pack
    // suits.
    const auto against = [&](const std::string& bound) {
        return bound.empty() || bound == "*" ? 0 : VersionControl::CompareVersion(applicationVersion, bound);
    };
    return against(minApplicationVersion) >= 0 && against(maxApplicationVerison) <= 0;
}

}  // namespace DLC
