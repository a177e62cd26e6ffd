// An open bundle file, which decodes its assets when they are first asked for. Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/archive.h"
#include "platform/assets/asset.h"

namespace tf {

inline constexpr std::string_view kBundleExtension = ".bundle";

// While it is open, FindAsset searches it.
class Bundle final : public Asset {
public:
    // Throws, naming the file, when it is missing or damaged.
    explicit Bundle(const std::filesystem::path& file);
    ~Bundle() override;

    // From now on the bundle is empty. With `unloadAssets`, what it has handed out is marked as unloaded.
    void Close(bool unloadAssets);

    const std::filesystem::path& File() const { return file_; }
    // Of every entry, with folders and extension, in the file's order.
    std::vector<std::string> AssetPaths() const;
    // Of the assets of one kind, in the file's order.
    std::vector<std::string> AssetNames(const AssetType& type) const;

    // The name may be in any case, and may have the extension. Null when there is no such asset; throws DamagedAsset,
    // naming it, when it or an asset that it refers to is damaged. Asking again gives the same object, except for a
    // text.
    std::shared_ptr<Asset> Load(std::string_view assetName, const AssetType& type);

    template <class T>
    std::shared_ptr<T> Load(std::string_view assetName) {
        return std::static_pointer_cast<T>(Load(assetName, kAssetType<T>));
    }

private:
    friend void DropUnusedAssets();

    struct Entry {
        size_t index = 0;
        std::shared_ptr<Asset> asset;
        bool decoding = false;
    };

    std::shared_ptr<Asset> Decode(Entry& entry, const AssetType& type);

    std::filesystem::path file_;
    std::optional<Archive> archive_;
    std::map<std::string, Entry> entries_;  // by lower-case file name
};

// Frees the decoded assets that nothing but their open bundle holds. They are decoded again when asked for.
void DropUnusedAssets();

}  // namespace tf
