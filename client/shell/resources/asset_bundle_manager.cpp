#include "client/shell/resources/asset_bundle_manager.h"

#include <algorithm>

#include <fmt/core.h>

#include "client/shell/app_const.h"
#include "client/shell/files/file_system.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/resource_mgr.h"
#include "client/shell/resources/sprite_mgr.h"
#include "platform/assets/bundle.h"
#include "platform/assets/manifest.h"
#include "platform/base/text.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"

namespace {

tf::Handle<AssetBundleManager> current;

// Texts and sprites are never in the ResourceMgr's cache, so whatever has their name there is something else.
bool IsCachedByName(const tf::AssetType& type) {
    return &type != &tf::kAssetType<tf::TextAsset> && &type != &tf::kAssetType<tf::Sprite>;
}

}  // namespace

AssetBundleManager& AssetBundleManager::Current() {
    return *current;
}

void AssetBundleManager::OnCreate() {
    current = this;
    BundleSource::SetCurrent(*this, *this);
}

void AssetBundleManager::Initialize(const std::string& manifestName) {
    if (std::exchange(isInitialized_, true)) return;
    manifestName_ = manifestName;
    manifest_ = LoadAsset<tf::BundleManifest>(manifestName, std::string(tf::BundleManifest::kAssetName), true);
}

bool AssetBundleManager::CheckInitialized() const {
    if (!isInitialized_) Log::LogWarning("[res] res mgr not initialize before load!");
    return isInitialized_;
}

void AssetBundleManager::AddExternalAssetBundle(const std::string& name) {
    externBundleNames_.emplace(tf::ToLower(name), name);
}

std::optional<std::string> AssetBundleManager::GetRealAssetPath(const std::string& abName) const {
    if (abName == manifestName_) return abName;
    const std::string name =
        abName.ends_with(AppConst::AssetBundleExtName) ? abName : abName + AppConst::AssetBundleExtName;
    if (const auto external = externBundleNames_.find(tf::ToLower(name)); external != externBundleNames_.end())
        return external->second;
    if (name.find('/') != std::string::npos) return name;
    if (manifest_) {
        for (const std::string& listed : manifest_->BundleNames()) {
            if (tf::EqualsIgnoringCase(FileNameOf(listed), name)) return listed;
        }
    }
    Log::LogError("[res] ab asset bundle name not found: " + name);
    return std::nullopt;
}

std::shared_ptr<tf::Bundle> AssetBundleManager::LoadAssetBundle(const std::string& abName) {
    // Also for an open bundle: its assets are decoded late, and a dependency may have been closed by name meanwhile.
    HoldDependencies(abName);
    if (loadedAssetBundles_.contains(abName)) return loadedAssetBundles_[abName].assetBundle;

    std::shared_ptr<tf::Bundle> bundle = OpenBundle(abName);
    if (bundle) {
        loadedAssetBundles_[abName] = {bundle};
    } else {
        ReleaseDependencies(abName, false);
    }
    return bundle;
}

// A patched copy that cannot be opened gives way to the one that it replaced.
std::shared_ptr<tf::Bundle> AssetBundleManager::OpenBundle(const std::string& name) {
    for (;;) {
        try {
            return std::make_shared<tf::Bundle>(FileSystem::Current()->GetFilePath(name));
        } catch (const std::exception& error) {
            Log::LogError(std::string("[res] ") + error.what());
            if (!FileSystem::Current()->DropPatchOf(name, error.what())) return nullptr;
        }
    }
}

// The manifest lists all that a bundle needs, through others too, so the needs of one opened for another are not
// walked: a patched manifest could chain them deeper than the stack goes, or branch them so that the walk never ends.
void AssetBundleManager::HoldDependencies(const std::string& name) {
    if (!manifest_ || !opening_.empty()) return;
    opening_.insert(name);
    // A patched manifest may name a million needs, so each is looked up among those held rather than searched for.
    std::set<std::string> holding(dependencies_[name].begin(), dependencies_[name].end());
    for (const std::string& dependency : manifest_->Dependencies(name)) {
        if (opening_.contains(dependency)) continue;
        const bool held = !holding.insert(dependency).second;
        if (!held) dependencies_[name].push_back(dependency);
        if (!loadedAssetBundles_.contains(dependency)) {
            LoadAssetBundle(dependency);
            // A need that fails to open gives up what it held, and so may close this bundle and give up all of its.
            if (!dependencies_.contains(name)) holding.clear();
        } else if (!held) {
            ++loadedAssetBundles_[dependency].referencedCount;
        }
    }
    opening_.erase(name);
}

bool AssetBundleManager::IsUsable(const std::string& name) const {
    const auto isOpen = [&](const std::string& bundle) { return loadedAssetBundles_.contains(bundle); };
    return isOpen(name) && (!dependencies_.contains(name) || std::ranges::all_of(dependencies_.at(name), isOpen));
}

std::shared_ptr<tf::Asset> AssetBundleManager::LoadAsset(const std::string& abName, const std::string& assetName,
                                                         bool dontrelease, const tf::AssetType& type) {
    if (auto cached = IsCachedByName(type) ? ResourceMgr::Current().Get(assetName) : nullptr) return cached;
    const std::optional<std::string> name = GetRealAssetPath(abName);
    if (!name) return nullptr;
    for (;;) {
        const std::shared_ptr<tf::Bundle> bundle = LoadAssetBundle(*name);
        if (!bundle) {
            Log::LogError(fmt::format("[res] ab: [{}] sync load error!", *name));
            return nullptr;
        }
        Damage damage;
        std::shared_ptr<tf::Asset> asset = TakeAsset(*bundle, assetName, dontrelease, type, &damage);
        // A damaged asset of a patched bundle, or of one that it needs, is read again from the copy that the patch
        // replaced.
        if (asset || !DropPatchFor(damage)) {
            if (!asset)
                Log::LogError(fmt::format("[res] ab: [{}] sync load asset: [{}] load error!", *name, assetName));
            return asset;
        }
    }
}

bool AssetBundleManager::LoadAssets(const std::string& abName, bool dontrelease, const tf::AssetType& type,
                                    std::shared_ptr<tf::Asset>* first) {
    const std::optional<std::string> name = GetRealAssetPath(abName);
    if (!name) return false;
    for (;;) {
        const std::shared_ptr<tf::Bundle> bundle = LoadAssetBundle(*name);
        if (!bundle) {
            Log::LogError(fmt::format("[res] ab: [{}] sync load sprites error!", *name));
            return false;
        }
        Damage damage;
        std::shared_ptr<tf::Asset> taken = TakeAssets(*bundle, dontrelease, type, &damage);
        if (GiveWay(*bundle, type, damage)) continue;
        if (!taken) Log::LogError(fmt::format("[res] ab: [{}] sync load all assets error!", *name));
        if (first) *first = std::move(taken);
        return true;
    }
}

bool AssetBundleManager::DropPatchFor(const Damage& damage) {
    return damage && FileSystem::Current()->DropPatchOf(damage->bundle.filename(), damage->what());
}

bool AssetBundleManager::GiveWay(const tf::Bundle& bundle, const tf::AssetType& type, const Damage& damage) {
    // Read before the patch goes, which closes the bundle.
    const std::vector<std::string> taken = bundle.AssetNames(type);
    if (!DropPatchFor(damage)) return false;
    // What came from the patch goes with it; a sprite takes its whole atlas along.
    for (const std::string& assetName : taken) ResourceMgr::Current().Remove(assetName);
    return true;
}

std::shared_ptr<tf::Asset> AssetBundleManager::TakeAsset(tf::Bundle& bundle, const std::string& assetName,
                                                         bool dontrelease, const tf::AssetType& type, Damage* damage) {
    std::shared_ptr<tf::Asset> asset;
    try {
        asset = bundle.Load(assetName, type);
    } catch (const tf::DamagedAsset& error) {
        Log::LogError(std::string("[res] ") + error.what());
        if (damage && !*damage) *damage = error;
    } catch (const std::exception& error) {
        Log::LogError(std::string("[res] ") + error.what());
        if (damage && !*damage) *damage = tf::DamagedAsset(bundle.File(), error.what());
    }
    // The rest of an atlas may be loaded after some of its sprites.
    const bool isCached =
        &type == &tf::kAssetType<tf::Sprite> && SpriteMgr::Instance().IsSpriteCached(tf::ToLower(assetName));
    if (!isCached) ResourceMgr::Current().Add(assetName, asset, dontrelease);
    return asset;
}

std::shared_ptr<tf::Asset> AssetBundleManager::TakeAssets(tf::Bundle& bundle, bool dontrelease,
                                                          const tf::AssetType& type, Damage* damage) {
    std::shared_ptr<tf::Asset> first;
    for (const std::string& assetName : bundle.AssetNames(type)) {
        std::shared_ptr<tf::Asset> asset = TakeAsset(bundle, assetName, dontrelease, type, damage);
        if (!first) first = std::move(asset);
    }
    return first;
}

std::shared_ptr<tf::Template> AssetBundleManager::LoadTemplate(const std::string& abName, const std::string& assetName,
                                                               bool dontrelease) {
    return CheckInitialized() ? LoadAsset<tf::Template>(abName, assetName, dontrelease) : nullptr;
}

bool AssetBundleManager::LoadSprites(const std::string& abName, bool dontrelease) {
    return CheckInitialized() && LoadAssets<tf::Sprite>(abName, dontrelease);
}

void AssetBundleManager::UnloadAssetBundle(const std::string& abName, bool force) {
    if (const auto name = GetRealAssetPath(abName)) Release(*name, force);
}

void AssetBundleManager::Release(const std::string& name, bool force) {
    const auto open = loadedAssetBundles_.find(name);
    if (open == loadedAssetBundles_.end()) return;
    const int count = --open->second.referencedCount;
    if (count > 0) return;
    if (loadingRequests_.contains(name)) {
        Log::LogWarning(
            fmt::format("[res] unload ab:[{}] ref_count:{} failed for the load request processing...", name, count));
        return;
    }
    open->second.assetBundle->Close(force);
    loadedAssetBundles_.erase(open);
    ReleaseDependencies(name, force);
}

void AssetBundleManager::ReleaseDependencies(const std::string& name, bool force) {
    const auto record = dependencies_.extract(name);
    if (!record) return;
    for (const std::string& dependency : record.mapped()) Release(dependency, force);
}

std::vector<std::string> AssetBundleManager::CloseBundlesAt(const std::vector<std::string>& files) {
    std::vector<std::string> closed;
    for (const auto& [name, info] : loadedAssetBundles_) {
        if (std::ranges::count(files, info.assetBundle->File().native()) == 0) continue;
        info.assetBundle->Close(false);
        closed.push_back(name);
    }
    for (const std::string& name : closed) {
        loadedAssetBundles_.erase(name);
        // The routine that served them stops at its next step, for its bundle is closed; a new one opens the file
        // that serves the name now. One that has not opened the bundle yet does so itself.
        const auto pending = loadingRequests_.find(name);
        if (pending != loadingRequests_.end() && std::exchange(pending->second.isServed, false))
            requestQueue_.push_back(pending->second.load);
    }
    return closed;
}

void AssetBundleManager::Dispose() {
    for (const auto& [name, info] : loadedAssetBundles_) info.assetBundle->Close(true);
    loadedAssetBundles_.clear();
    dependencies_.clear();
    while (!loadingRequests_.empty()) AbandonRequests(loadingRequests_.begin()->first);
    requestQueue_.clear();
    manifest_ = nullptr;
    isInitialized_ = false;
}
