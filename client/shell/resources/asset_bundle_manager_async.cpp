/*
 * Queues asynchronous loads by bundle and serves them over several frames. A call enters through
 * Enqueue, which answers from the caches at once or files the request in loadingRequests_ under
 * the bundle's real name; the first request for a bundle also puts a load into requestQueue_.
 * OnUpdate turns the front of that queue into a routine, which opens the bundle and passes its
 * requests one by one to Serve. After a wait the routine looks everything up by name again,
 * because the shared maps may have changed in between.
 */
#include <fmt/core.h>

#include "client/shell/files/file_system.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/resource_mgr.h"
#include "client/shell/resources/sprite_mgr.h"
#include "platform/assets/bundle.h"
#include "platform/media/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/scene/routine.h"
#include "platform/scene/template.h"

namespace {

using Request = AssetBundleManager::Request;

// Kinds are told apart by the address of their kAssetType object. Null, which stands for the
// bundle itself, is no atlas.
bool IsAtlas(const tf::AssetType* type) {
    return type == &tf::kAssetType<tf::Sprite>;
}

// What a request can be completed with, without its bundle.
std::shared_ptr<tf::Asset> CachedAnswer(const std::string& assetName, const tf::AssetType* type) {
    // Requests for a bundle itself carry an empty name, so no cache answers them.
    if (assetName.empty()) return nullptr;
    if (!IsAtlas(type)) return ResourceMgr::Current().Get(assetName);
    const SpriteMgr& sprites = SpriteMgr::Instance();
    // For sprites assetName is looked up as the name of an atlas. An atlas that is only partly
    // cached gives null here, and so is loaded in full.
    return sprites.IsAtlasComplete(assetName) ? sprites.GetFirstAtlasSprite(assetName) : nullptr;
}

}  // namespace

Request AssetBundleManager::AsyncLoadAssetBundle(const std::string& abName, LuaCallback luaCallback,
                                                 AssetCallback shapCallback) {
    // The other fields keep their defaults; the null assetType makes Serve complete the request
    // with the open bundle.
    return Enqueue({abName}, "", std::move(luaCallback), std::move(shapCallback));
}

Request AssetBundleManager::AsyncLoad(const std::string& abName, const std::string& assetName, bool dontrelease,
                                      LuaCallback luaCallback, AssetCallback shapCallback) {
    if (!CheckInitialized()) return nullptr;
    return AsyncLoad<tf::Template>(abName, assetName, dontrelease, std::move(luaCallback), std::move(shapCallback));
}

Request AssetBundleManager::AsyncLoadSprites(const std::string& abName, const std::string& assetName, bool dontrelease,
                                             LuaCallback luaCallback, AssetCallback shapCallback) {
    if (!CheckInitialized()) return nullptr;
    return AsyncLoad<tf::Sprite>(abName, assetName, dontrelease, std::move(luaCallback), std::move(shapCallback));
}

Request AssetBundleManager::AsyncLoadAudioClip(const std::string& abName, const std::string& assetName,
                                               bool dontrelease, LuaCallback luaCallback, AssetCallback shapCallback) {
    if (!CheckInitialized()) return nullptr;
    return AsyncLoad<tf::AudioClip>(abName, assetName, dontrelease, std::move(luaCallback), std::move(shapCallback));
}

Request AssetBundleManager::Enqueue(RequestLoadData load, const std::string& assetName, LuaCallback luaCallback,
                                    AssetCallback shapCallback) {
    // This comes before the cache lookup, so an unknown bundle gives null even when the asset is
    // cached.
    const std::optional<std::string> name = GetRealAssetPath(load.abName);
    if (!name) return nullptr;
    auto request = std::make_shared<AsyncAssetLoadRequest>(assetName, std::move(luaCallback), std::move(shapCallback));
    if (auto cached = CachedAnswer(assetName, load.assetType)) {
        request->OnComplete(std::move(cached));
        return request;
    }
    // From here on the real name is the key, so spellings that resolve to the same name share one
    // Pending.
    load.abName = *name;
    // Three requests for one bundle make one entry in requestQueue_ and three in its Pending. One
    // that arrives while the routine is already serving joins the same list and is reached by the
    // same loop.
    if (!loadingRequests_.contains(*name)) {
        requestQueue_.push_back(load);
        loadingRequests_[*name].load = std::move(load);
    }
    loadingRequests_[*name].requests.push_back(request);
    return request;
}

void AssetBundleManager::OnUpdate() {
    if (requestQueue_.empty() || working_ >= kMostLoadsAtOnce) return;
    // Copied, because pop_front destroys the element.
    const RequestLoadData load = requestQueue_.front();
    requestQueue_.pop_front();
    StartRoutine(OnLoadAsset(load));
}

// Opening the bundle and reading each asset take a frame each. Every step is whole within its frame, so that nothing
// else ever meets a half-open bundle; between them a callback or Dispose may change anything.
tf::Routine AssetBundleManager::OnLoadAsset(RequestLoadData load) {
    // Refers to the routine's own copy of the load, so it stays valid when the Pending is erased.
    const std::string& name = load.abName;
    ++working_;
    if (!IsUsable(name)) co_await tf::NextFrame();
    const std::shared_ptr<tf::Bundle> bundle = OpenForRequests(name);
    // Asked again after waits and callbacks, since the bundle can be closed while this pointer
    // still keeps the object.
    const auto isOpen = [&] { return bundle && !bundle->unloaded; };
    while (isOpen() && NextRequest(name)) {
        // Only a request that has to read something waits for a frame. Of three requests with the
        // second one cached, two wait.
        if (load.assetType && !CachedAnswer(NextRequest(name)->assetName, load.assetType)) {
            co_await tf::NextFrame();
            if (!isOpen() || !NextRequest(name)) break;
        }
        // A dependency whose patch was dropped meanwhile opens again, from the file that serves it now. That may
        // drop a patch in turn.
        if (!IsUsable(name)) LoadAssetBundle(name);
        // Opening again may have closed this very bundle. The request is then still in the list,
        // for the load that follows.
        if (!isOpen()) break;
        const Request request = NextRequest(name);
        // Taken off before Serve, whose callbacks may add requests for this bundle or empty the
        // map. The local pointer keeps the request alive meanwhile.
        loadingRequests_[name].requests.pop_front();
        Serve(*request, bundle, load);
    }
    // With the bundle open the loop ends only on an empty list. If the entry stayed, a later
    // Enqueue would find it, queue no load and leave its request waiting. For a closed bundle the
    // entry is left alone, as it may belong to a new load.
    if (isOpen()) loadingRequests_.erase(name);
    --working_;
}

std::shared_ptr<tf::Bundle> AssetBundleManager::OpenForRequests(const std::string& name) {
    // The list can be gone by now, for instance when Dispose ran during the wait.
    if (!loadingRequests_.contains(name)) {
        Log::LogError(fmt::format("[res] ab: [{}] async load reqeust list not found!", name));
        return nullptr;
    }
    std::shared_ptr<tf::Bundle> bundle = LoadAssetBundle(name);
    if (IsUsable(name)) {
        loadingRequests_[name].isServed = true;
        return bundle;
    }
    // A bundle that was opened but is not usable fails as well; it gets only the second message.
    if (!bundle)
        Log::LogError(fmt::format("[res] ab: [{}] async loading error", FileSystem::Current()->GetFilePath(name)));
    Log::LogError(fmt::format("[res] ab: [{}] async loaded error!", name));
    AbandonRequests(name);
    return nullptr;
}

// Looks at the front request without taking it. It uses find, because operator[] would create an
// entry and Enqueue would take that for a load under way.
Request AssetBundleManager::NextRequest(const std::string& name) const {
    const auto pending = loadingRequests_.find(name);
    const bool none = pending == loadingRequests_.end() || pending->second.requests.empty();
    return none ? nullptr : pending->second.requests.front();
}

void AssetBundleManager::Serve(AsyncAssetLoadRequest& request, const std::shared_ptr<tf::Bundle>& bundle,
                               const RequestLoadData& load) {
    if (!load.assetType) return request.OnComplete(bundle);
    // An earlier request may have brought the asset in since this one was queued.
    if (auto cached = CachedAnswer(request.assetName, load.assetType)) return request.OnComplete(std::move(cached));
    // As for a load that waits, a damaged asset of a patched bundle, or of one that it needs, is read again from the
    // copy that the patch replaced.
    Damage damage;
    if (IsAtlas(load.assetType)) {
        std::shared_ptr<tf::Asset> first = TakeAssets(*bundle, load.dontRelease, *load.assetType, &damage);
        // What `first` points to came from the dropped patch and has left the caches, so the whole
        // atlas is loaded again.
        if (GiveWay(*bundle, *load.assetType, damage)) {
            first = nullptr;
            LoadAssets(load.abName, load.dontRelease, *load.assetType, &first);
        }
        if (first) return request.OnComplete(std::move(first));
        Log::LogError(fmt::format("[res] ab: [{}] async load all assets error!", load.abName));
        return request.Abandon();
    }
    std::shared_ptr<tf::Asset> asset =
        TakeAsset(*bundle, request.assetName, load.dontRelease, *load.assetType, &damage);
    if (!asset && DropPatchFor(damage))
        asset = LoadAsset(load.abName, request.assetName, load.dontRelease, *load.assetType);
    if (!asset)
        Log::LogError(fmt::format("[res] ab: [{}] async load asset: [{}] error!", load.abName, request.assetName));
    // Unlike an empty atlas, a missing asset still calls the callbacks, with null.
    request.OnComplete(std::move(asset));
}

void AssetBundleManager::AbandonRequests(const std::string& name) {
    // The name must have an entry, since an empty node has no mapped().
    const auto pending = loadingRequests_.extract(name);
    for (const Request& request : pending.mapped().requests) request->Abandon();
}
