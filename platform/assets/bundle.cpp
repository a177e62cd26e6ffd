/*
 * Opening a bundle indexes its entries by lower-case file name and adds it to a list of open
 * bundles; nothing is unpacked until Load asks for it. Load keeps what it decodes in the entry, so
 * later calls share one object. During a decode the bundle is noted as the one to search first, so
 * a decoder that calls FindAsset gets neighbours before namesakes in other bundles.
 */
#include "platform/assets/bundle.h"

#include <ranges>
#include <stdexcept>
#include <utility>

#include "platform/base/text.h"

namespace tf {
namespace {

using Path = std::filesystem::path;

// Never destroyed, because a bundle that a static object holds may close at any point of the exit.
std::vector<Bundle*>& OpenBundles() {
    static auto& bundles = *new std::vector<Bundle*>;
    return bundles;
}

Bundle* decodingBundle = nullptr;

// Sets a variable for one scope and puts the earlier value back, even when a decoder throws.
// Decodes nest, so resetting to null would lose the outer bundle.
template <class T>
class ValueForNow {
public:
    ValueForNow(T& variable, T value) : variable_(variable), before_(std::exchange(variable, value)) {}
    ~ValueForNow() { variable_ = before_; }
    ValueForNow(const ValueForNow&) = delete;
    ValueForNow& operator=(const ValueForNow&) = delete;

private:
    T& variable_;
    T before_;
};

std::string AssetName(const Path& path, const AssetType& type) {
    return type.extension.empty() ? path.filename() : path.stem();
}

}  // namespace

std::shared_ptr<TextAsset> TextAsset::Decode(const AssetSource& source) {
    auto text = std::make_shared<TextAsset>();
    text->bytes = source.bytes;
    return text;
}

Bundle::Bundle(const Path& file) : file_(file), archive_(file) {
    name = file.stem();
    size_t index = 0;
    for (const std::string& path : archive_->Paths()) {
        // Of two entries with the same file name the first wins, but the index still advances, so
        // it stays in step with Paths().
        entries_.emplace(ToLower(Path(path).filename().native()), Entry{index++});
    }
    // Comes last, since a constructor that throws runs no destructor to take the pointer out
    // again.
    OpenBundles().push_back(this);
}

Bundle::~Bundle() {
    Close(false);
}

void Bundle::Close(bool unloadAssets) {
    std::erase(OpenBundles(), this);
    for (const auto& [fileName, entry] : entries_) {
        if (entry.asset && unloadAssets) entry.asset->unloaded = true;
    }
    entries_.clear();
    archive_.reset();
    unloaded = true;
}

std::vector<std::string> Bundle::AssetPaths() const {
    return archive_ ? archive_->Paths() : std::vector<std::string>();
}

std::vector<std::string> Bundle::AssetNames(const AssetType& type) const {
    std::vector<std::string> names;
    for (const std::string& path : AssetPaths()) {
        if (ToLower(path).ends_with(type.extension)) names.push_back(AssetName(path, type));
    }
    return names;
}

std::shared_ptr<Asset> Bundle::Load(std::string_view assetName, const AssetType& type) {
    const std::string key = ToLower(assetName);
    // For the extension ".template", "Hero" finds "hero.template" here; "Hero.template" misses as
    // "hero.template.template" and is found by the next line.
    auto found = entries_.find(key + std::string(type.extension));
    if (found == entries_.end() && key.ends_with(type.extension)) found = entries_.find(key);
    if (found == entries_.end()) return nullptr;

    Entry& entry = found->second;
    // Any entry may be asked for as a text, which must not fill the slot, because the typed Load
    // casts the cached asset without a check.
    if (type.extension.empty()) return Decode(entry, type);
    if (!entry.asset) entry.asset = Decode(entry, type);
    return entry.asset;
}

std::shared_ptr<Asset> Bundle::Decode(Entry& entry, const AssetType& type) {
    const std::string& path = archive_->Paths()[entry.index];
    const std::string place = file_.filename().string() + "/" + path;
    if (entry.decoding) throw DamagedAsset(file_, place + " refers to itself");
    const ValueForNow busy(entry.decoding, true);
    const ValueForNow searchedFirst(decodingBundle, this);
    std::shared_ptr<Asset> asset;
    try {
        asset = type.decode({place, archive_->Read(entry.index)});
    } catch (const DamagedAsset&) {
        // A DamagedAsset is a runtime_error too, so it is caught first to keep the name of the
        // bundle that holds the damage.
        throw;
    } catch (const std::runtime_error& error) {
        throw DamagedAsset(file_, error.what());
    }
    asset->name = AssetName(path, type);
    return asset;
}

void DropUnusedAssets() {
    // Dropping a sprite may leave its texture unused.
    for (bool dropped = true; std::exchange(dropped, false);) {
        for (Bundle* bundle : OpenBundles()) {
            for (auto& [fileName, entry] : bundle->entries_) {
                // 0 means not decoded, 1 means held by this slot alone, and more means still in
                // use.
                if (entry.asset.use_count() != 1) continue;
                entry.asset = nullptr;
                dropped = true;
            }
        }
    }
}

std::shared_ptr<Asset> FindAsset(std::string_view name, const AssetType& type) {
    if (decodingBundle) {
        if (auto asset = decodingBundle->Load(name, type)) return asset;
    }
    for (Bundle* bundle : OpenBundles() | std::views::reverse) {
        if (auto asset = bundle->Load(name, type)) return asset;
    }
    return nullptr;
}

}  // namespace tf
