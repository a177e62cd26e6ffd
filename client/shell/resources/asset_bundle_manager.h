// Opens and closes bundles with their dependencies, and loads assets out of them into the ResourceMgr's cache. It is
// the file system's BundleSource.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "client/shell/files/bundle_source.h"
#include "client/shell/resources/async_load.h"
#include "platform/assets/asset.h"
#include "platform/scene/component.h"

namespace tf {
class Bundle;
class BundleManifest;
class Template;
}  // namespace tf

// Bundles are named bare ("font"), unless a comment says otherwise. Failures are logged, and give null or false.
class AssetBundleManager final : public tf::Component, public BundleSource {
public:
    using Request = std::shared_ptr<AsyncAssetLoadRequest>;
    using LuaCallback = std::shared_ptr<LoadResourceBack>;

    // The one on the application's root node, which is GameApp::AssetBundleMgr. Throws when there is none.
    static AssetBundleManager& Current();

    void Initialize(const std::string& manifestName);
    // Makes a bundle known that the manifest may not list.
    void AddExternalAssetBundle(const std::string& name) override;
    // The name under which a bundle is opened.
    std::optional<std::string> GetRealAssetPath(const std::string& abName) const;

    // `abName` is what GetRealAssetPath gave. Opening an open bundle does not count as another reference.
    std::shared_ptr<tf::Bundle> LoadAssetBundle(const std::string& abName) override;

    // Null too when something of another kind is cached under the name.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& abName, const std::string& assetName, bool dontrelease) {
        return std::dynamic_pointer_cast<T>(LoadAsset(abName, assetName, dontrelease, tf::kAssetType<T>));
    }
    std::shared_ptr<tf::TextAsset> LoadTextAsset(const std::string& abName, const std::string& assetName) override {
        return LoadAsset<tf::TextAsset>(abName, assetName, false);
    }
    // True when the bundle could be opened, even if it has no T.
    template <class T>
    bool LoadAssets(const std::string& abName, bool dontrelease) {
        return LoadAssets(abName, dontrelease, tf::kAssetType<T>);
    }

    // Null, and no callback, for an unknown bundle. A cached asset completes the request inside the call. Requests for
    // one bundle are served in order, all with the kind and the flag of the first. When the bundle cannot be opened,
    // or an atlas is empty, they become done without a callback. A bundle whose patch is dropped while they wait
    // serves them from the file that it comes from then.
    template <class T>
    Request AsyncLoad(const std::string& abName, const std::string& assetName, bool dontrelease,
                      LuaCallback luaCallback, AssetCallback shapCallback) {
        return Enqueue(RequestLoadData{abName, dontrelease, &tf::kAssetType<T>}, assetName, std::move(luaCallback),
                       std::move(shapCallback));
    }
    // Completes with the open tf::Bundle.
    Request AsyncLoadAssetBundle(const std::string& abName, LuaCallback luaCallback, AssetCallback shapCallback);

    // These five refuse, with a warning, before Initialize.
    std::shared_ptr<tf::Template> LoadTemplate(const std::string& abName, const std::string& assetName,
                                               bool dontrelease = false);
    bool LoadSprites(const std::string& abName, bool dontrelease = false);
    Request AsyncLoad(const std::string& abName, const std::string& assetName, bool dontrelease,
                      LuaCallback luaCallback, AssetCallback shapCallback);
    Request AsyncLoadSprites(const std::string& abName, const std::string& assetName, bool dontrelease,
                             LuaCallback luaCallback, AssetCallback shapCallback);
    Request AsyncLoadAudioClip(const std::string& abName, const std::string& assetName, bool dontrelease,
                               LuaCallback luaCallback, AssetCallback shapCallback);

    bool HasAllAssetLoadDone() const { return loadingRequests_.empty(); }

    // Gives up one reference. With the last the bundle closes and gives up those that it holds on its dependencies;
    // `force` then also unloads its assets.
    void UnloadAssetBundle(const std::string& abName, bool force);
    // Closes everything, abandons what is pending, and needs Initialize again. External names stay known.
    void Dispose();
    // Closes, whatever holds them, the open bundles read from these files; what they have handed out stays usable.
    // Their waiting requests are served again from scratch. Answers their names.
    std::vector<std::string> CloseBundlesAt(const std::vector<std::string>& files) override;
    // Meant to do nothing.
    void PrintAllAssetBundleNames() const {}

private:
    static constexpr int kMostLoadsAtOnce = 5;

    struct AssetBundleInfo {
        std::shared_ptr<tf::Bundle> assetBundle;
        int referencedCount = 1;
    };

    struct RequestLoadData {
        std::string abName;
        bool dontRelease = false;
        const tf::AssetType* assetType = nullptr;  // null for the bundle itself
    };

    // The requests for one bundle, and the load that serves them.
    struct Pending {
        RequestLoadData load;
        std::deque<Request> requests;
        bool isServed = false;  // by a routine that has opened the bundle
    };

    void OnCreate() override;
    void OnUpdate() override;

    bool CheckInitialized() const;
    std::shared_ptr<tf::Asset> LoadAsset(const std::string& abName, const std::string& assetName, bool dontrelease,
                                         const tf::AssetType& type);
    // `first` gets the first asset of the bundle.
    bool LoadAssets(const std::string& abName, bool dontrelease, const tf::AssetType& type,
                    std::shared_ptr<tf::Asset>* first = nullptr);
    // These two put what they load into the cache. The second answers the first asset, or null when there is none.
    // `damage` gets the first damaged asset that could not be read, which may lie in a bundle that the asked one needs.
    using Damage = std::optional<tf::DamagedAsset>;
    static std::shared_ptr<tf::Asset> TakeAsset(tf::Bundle& bundle, const std::string& assetName, bool dontrelease,
                                                const tf::AssetType& type, Damage* damage = nullptr);
    static std::shared_ptr<tf::Asset> TakeAssets(tf::Bundle& bundle, bool dontrelease, const tf::AssetType& type,
                                                 Damage* damage = nullptr);
    // Drops the patch that serves the damaged bundle, so that the copy that it replaced is read instead.
    static bool DropPatchFor(const Damage& damage);
    // After all assets of a kind were taken from the bundle: drops the damaged patch as DropPatchFor does, and
    // removes from the caches what the bundle gave.
    static bool GiveWay(const tf::Bundle& bundle, const tf::AssetType& type, const Damage& damage);

    static std::shared_ptr<tf::Bundle> OpenBundle(const std::string& name);
    void HoldDependencies(const std::string& name);
    void ReleaseDependencies(const std::string& name, bool force);
    void Release(const std::string& name, bool force);
    bool IsUsable(const std::string& name) const;

    Request Enqueue(RequestLoadData load, const std::string& assetName, LuaCallback luaCallback,
                    AssetCallback shapCallback);
    tf::Routine OnLoadAsset(RequestLoadData load);
    std::shared_ptr<tf::Bundle> OpenForRequests(const std::string& name);
    Request NextRequest(const std::string& name) const;
    void Serve(AsyncAssetLoadRequest& request, const std::shared_ptr<tf::Bundle>& bundle, const RequestLoadData& load);
    void AbandonRequests(const std::string& name);

    bool isInitialized_ = false;
    std::string manifestName_;
    std::shared_ptr<tf::BundleManifest> manifest_;
    // By lower-case name, the first spelling added: a patch or a pack registers every one of its files.
    std::unordered_map<std::string, std::string> externBundleNames_;
    std::map<std::string, AssetBundleInfo> loadedAssetBundles_;
    std::map<std::string, std::vector<std::string>> dependencies_;  // those that each bundle holds a reference on
    std::set<std::string> opening_;                                 // bundles may need each other
    std::map<std::string, Pending> loadingRequests_;
    std::deque<RequestLoadData> requestQueue_;
    int working_ = 0;
};
