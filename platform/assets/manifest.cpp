/*
 * Reads a JSON object that maps each bundle to the list of bundles it needs. Names are given out
 * as written, and only the lookup keys are lower case.
 */
#include "platform/assets/manifest.h"

#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"

namespace tf {

std::shared_ptr<BundleManifest> BundleManifest::Decode(const AssetSource& source) {
    auto manifest = std::make_shared<BundleManifest>();
    for (const auto& [bundle, needs] : Json::Parse(source.bytes, source.file).Members()) {
        if (!files::IsPathInside(bundle)) needs.Fail("not the name of a bundle");
        manifest->names_.push_back(bundle);
        for (const Json& need : needs.Items()) {
            if (!files::IsPathInside(need.AsString())) need.Fail("not the name of a bundle");
            manifest->dependencies_[ToLower(bundle)].push_back(need.AsString());
        }
    }
    return manifest;
}

// The list is returned as written, without following it, so the JSON must name indirect needs too.
std::vector<std::string> BundleManifest::Dependencies(std::string_view bundle) const {
    const auto found = dependencies_.find(ToLower(bundle));
    return found == dependencies_.end() ? std::vector<std::string>() : found->second;
}

}  // namespace tf
