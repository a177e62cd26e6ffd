// Things that are decoded from the entries of bundles, and how they find each other by name.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/base/object.h"

namespace tf {

// One entry of a bundle, as a decoder gets it.
struct AssetSource {
    std::string file;  // bundle and entry, for error messages
    std::string bytes;
};

// Assets are shared and, once decoded, seldom changed. A kind of asset T provides:
//
//     static constexpr std::string_view kExtension = ".template";
//     static std::shared_ptr<T> Decode(const AssetSource& source);  // throws when the bytes are damaged
class Asset : public Object {
public:
    std::string name;  // without folder and extension; set by whoever loads the asset
    // Its bundle was closed with its assets. It still works for those who hold it, but caches must let it go.
    bool unloaded = false;
};

// Any entry of a bundle, as it is. It is asked for by its whole file name.
class TextAsset final : public Asset {
public:
    static constexpr std::string_view kExtension = "";
    static std::shared_ptr<TextAsset> Decode(const AssetSource& source);

    std::string bytes;
};

// An entry that cannot be read or decoded. An asset that refers to others fails with the error of the first of them
// that is damaged, so `bundle` is the file that holds the damaged entry, which need not be the one that was asked.
class DamagedAsset : public std::runtime_error {
public:
    DamagedAsset(std::filesystem::path bundle, const std::string& what)
        : std::runtime_error(what), bundle(std::move(bundle)) {}

    std::filesystem::path bundle;
};

struct AssetType {
    std::string_view extension;
    std::shared_ptr<Asset> (*decode)(const AssetSource&);
};

template <class T>
inline constexpr AssetType kAssetType = {
    T::kExtension, [](const AssetSource& source) -> std::shared_ptr<Asset> { return T::Decode(source); }};

// The asset of that name (in any case) and kind, or null: from the bundle whose asset is being decoded, or else from
// the open bundle that was opened last. Throws when it is damaged. Main thread only.
std::shared_ptr<Asset> FindAsset(std::string_view name, const AssetType& type);

template <class T>
std::shared_ptr<T> FindAsset(std::string_view name) {
    return std::static_pointer_cast<T>(FindAsset(name, kAssetType<T>));
}

}  // namespace tf
