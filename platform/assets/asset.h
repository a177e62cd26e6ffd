// Things that are decoded from the entries of bundles, and how they find each other by name.
#pragma once

#include <memory>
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
};

struct AssetType {
    std::string_view extension;
    std::shared_ptr<Asset> (*decode)(const AssetSource&);
};

template <class T>
inline constexpr AssetType kAssetType = {
    T::kExtension, [](const AssetSource& source) -> std::shared_ptr<Asset> { return T::Decode(source); }};

// The asset of that name and kind in any open bundle, or null.
std::shared_ptr<Asset> FindAsset(std::string_view name, const AssetType& type);

template <class T>
std::shared_ptr<T> FindAsset(std::string_view name) {
    return std::static_pointer_cast<T>(FindAsset(name, kAssetType<T>));
}

}  // namespace tf
