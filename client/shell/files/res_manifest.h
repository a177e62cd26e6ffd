// The file "res_manifest", which lists the files of a patch set.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

struct ResManifest {
    struct Asset {
        std::string key;  // its path inside the patch set
        std::string md5;
        bool compressed = false;
        int64_t size = 0;
    };

    // These log why, and answer nothing, when the text is not a manifest, `packageUrl` names another folder than
    // "patches", or a key leaves its folder.
    static std::optional<ResManifest> LoadFromJson(std::string_view text);
    static std::optional<ResManifest> LoadFromFile(const std::string& path);

    // Replaces the file in one step. A failure is logged.
    bool WriteToFile(const std::string& path) const;

    // The folder that `packageUrl` names under the persistent one: "patches", also when it names none.
    std::string PatchFolder() const;
    std::vector<std::string> GetSearchPaths() const;
    // Whether a key has this as its last part.
    bool HasAsset(std::string_view fileName) const;
    // The last parts of the keys, for asking HasAsset of many names.
    std::unordered_set<std::string> FileNames() const;

    std::string packageUrl;
    std::string remoteVersionUrl;
    std::string remoteManifestUrl;
    std::string version = "1";
    std::string searchPaths;
    std::vector<std::optional<Asset>> assets;  // empty where the file has a null
};
