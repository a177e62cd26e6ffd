// A content pack's description, as the server publishes it and the install index keeps it, and checks against it.
#pragma once

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/base/json.h"

namespace DLC {

inline constexpr const char* InstalledDLCIndexFileName = "install";

struct DLCPackInfo {
    static constexpr const char* OnlineDLCPackInfoFileName = "dlcpack.json";

    struct DLCAsset {
        std::string asset;  // its path inside the pack's folder
        std::string md5;
        int64_t size = 0;

        bool operator==(const DLCAsset&) const = default;
    };

    // Throws for a record that lacks a member, or whose names would lead out of its folder.
    static DLCPackInfo Read(const tf::Json& json);
    // These log why, and answer nothing, in that case.
    static std::optional<DLCPackInfo> LoadFromJson(const std::string& text);
    static std::optional<DLCPackInfo> LoadFromFile(const std::string& packInfoPath);

    nlohmann::ordered_json ToJson() const;
    uint64_t GetTotalAssetSize() const;
    bool SuitsThisApp() const;

    std::string alias;
    std::string version;
    // "*" or the empty text is no bound.
    std::string app_version_min;
    std::string app_version_max;
    std::vector<DLCAsset> assets;
    bool available = false;  // what SuitsThisApp answered when it was installed or loaded
};

class DLCUtils {
public:
    static std::string GetLocalInstallDLCPath();
    // Makes the folder when it is missing.
    static std::string GetLocalInstallDLCPackPath(const std::string& dlcName);
    static void DeleteLocalInstallDLCDirectory();

    // These three may be used from any thread. A file that cannot be read is not available. Once `stop` is requested,
    // a hash reads no further piece of the file, which then does not match.
    static void DeleteDLCPackAsset(const std::string& assetFilePath);
    static bool CheckDLCLocalAssetAvailable(const DLCPackInfo::DLCAsset& asset, const std::string& localAssetPath,
                                            bool checkMD5, const std::stop_token& stop = {});
    static bool VerifyFileMD5Hash(const std::string& md5, const std::string& filePath,
                                  const std::stop_token& stop = {});

    static bool IsAvailableForAppVersion(const std::string& minApplicationVersion,
                                         const std::string& maxApplicationVerison,
                                         const std::string& applicationVersion);
};

}  // namespace DLC
