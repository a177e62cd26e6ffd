/*
 * Opens bundles straight from a content folder, after asking the manifest bundle there what else
 * must be open. Those needs stay open beside the wanted bundle, because FindAsset searches only
 * open bundles. Built-in texts are plain files in a folder of their own and need no bundle.
 */
#include "platform/assets/shipped.h"

#include "platform/assets/manifest.h"
#include "platform/base/text.h"
#include "platform/storage/files.h"

namespace tf {
namespace {

std::shared_ptr<Asset> Require(Bundle& bundle, std::string_view name, const AssetType& type) {
    if (auto asset = bundle.Load(name, type)) return asset;
    throw files::Error("use", bundle.File(), "it has no " + std::string(name) + std::string(type.extension));
}

}  // namespace

std::vector<std::shared_ptr<Bundle>> OpenShipped(const files::Path& content, std::string_view bundleName) {
    const files::Path folder = content / kManifestBundleName;
    // Closes on return; the manifest read from it lives on through its own pointer.
    Bundle manifestBundle(folder / kManifestBundleName);
    const auto manifest = std::static_pointer_cast<BundleManifest>(
        Require(manifestBundle, BundleManifest::kAssetName, kAssetType<BundleManifest>));

    const std::string fileName = std::string(bundleName) += kBundleExtension;
    std::vector<std::shared_ptr<Bundle>> bundles;
    for (const std::string& need : manifest->Dependencies(fileName))
        bundles.push_back(std::make_shared<Bundle>(folder / need));
    bundles.push_back(std::make_shared<Bundle>(folder / fileName));
    return bundles;
}

std::shared_ptr<Asset> LoadShipped(const files::Path& content, std::string_view name, const AssetType& type) {
    // The opened bundles live until this statement ends, so they are open during the decode and
    // then close without marking the asset as unloaded.
    return Require(*OpenShipped(content, name).back(), name, type);
}

std::optional<std::string> BuiltinText(const files::Path& content, std::string_view name) {
    const files::Path folder = content / kBuiltinFolderName;
    if (!files::IsFolder(folder)) return std::nullopt;
    for (const files::Path& file : files::ListFilesDeep(folder)) {
        files::Path path = file.lexically_relative(folder);
        // The second test cuts the extension from `path` itself, so the whole name must be
        // compared first: "a/b.json" is tried as "a/b.json" and then as "a/b".
        if (EqualsIgnoringCase(path.native(), name) || EqualsIgnoringCase(path.replace_extension().native(), name)) {
            return files::Read(file);
        }
    }
    return std::nullopt;
}

}  // namespace tf
