// The list of a game's bundles and of what each one needs.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/asset.h"

namespace tf {

// The name of the folder of shipped bundles, and of the manifest's own bundle file in it.
inline constexpr std::string_view kManifestBundleName = "bundles";

// Bundles are named here by their file names.
class BundleManifest final : public Asset {
public:
    static constexpr std::string_view kAssetName = "AssetBundleManifest";
    static constexpr std::string_view kExtension = ".manifest";
    static std::shared_ptr<BundleManifest> Decode(const AssetSource& source);

    const std::vector<std::string>& BundleNames() const { return names_; }
    // Those it needs, directly or through others. None for an unknown bundle.
    std::vector<std::string> Dependencies(std::string_view bundle) const;

private:
    std::vector<std::string> names_;
    std::map<std::string, std::vector<std::string>> dependencies_;  // by lower-case name
};

}  // namespace tf
