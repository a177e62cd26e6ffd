// What the file system asks of whoever opens bundles: it mounts their lists, reads texts out of them, and closes those
// of a patch that it drops. The AssetBundleManager, which sits above the files, is the one.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tf {
class Bundle;
class Object;
class TextAsset;
}  // namespace tf

class BundleSource {
public:
    // The one that registered last, while its owner lives. Throws when there is none.
    static BundleSource& Current();
    // `owner` is the object whose end ends the registration.
    static void SetCurrent(BundleSource& source, tf::Object& owner);

    // Makes a bundle known that the manifest may not list.
    virtual void AddExternalAssetBundle(const std::string& name) = 0;
    // Null when it cannot be opened.
    virtual std::shared_ptr<tf::Bundle> LoadAssetBundle(const std::string& abName) = 0;
    // Null when the bundle or the text cannot be read.
    virtual std::shared_ptr<tf::TextAsset> LoadTextAsset(const std::string& abName, const std::string& assetName) = 0;
    // Closes the open bundles read from these files, and answers their names.
    virtual std::vector<std::string> CloseBundlesAt(const std::vector<std::string>& files) = 0;

protected:
    ~BundleSource() = default;
};
