/*
 * Serves as the game's front door for loading, caching and releasing assets. Loads go to the
 * AssetBundleManager, which puts what it reads into the caches; sprites are kept by SpriteMgr and
 * other kinds in cache_ under lower-case names, with a flag for those that outlive an ordinary
 * ClearCache. Raw files take another path, through the FileSystem and, when encrypted, a decoder
 * made at first need. OnCreate must have run before Current is used.
 */
#include "client/shell/resources/resource_mgr.h"

#include <fmt/core.h>

#include "client/shell/app_const.h"
#include "client/shell/files/file_system.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/sprite_mgr.h"
#include "platform/assets/bundle.h"
#include "platform/base/text.h"
#include "platform/media/audio_clip.h"
#include "platform/motion/animator/animator_controller.h"
#include "platform/render/sprite.h"
#include "platform/scene/routine.h"
#include "platform/scene/template.h"

namespace {

// Empty until OnCreate; the ResourceMgr created last is the one answered.
tf::Handle<ResourceMgr> current;

AssetBundleManager& Bundles() {
    return AssetBundleManager::Current();
}

// The callback is taken by value because it is used after the wait. What is let go during the rest
// of the calling frame is no longer in use when the assets are dropped.
tf::Routine UnloadUnusedThen(std::function<void()> callback) {
    co_await tf::NextFrame();
    tf::DropUnusedAssets();
    if (callback) callback();
}

}  // namespace

// Needs a ResourceMgr to exist; CurrentOrNull is for callers that may run without one.
ResourceMgr& ResourceMgr::Current() {
    return *current;
}

ResourceMgr* ResourceMgr::CurrentOrNull() {
    return current;
}

void ResourceMgr::OnCreate() {
    current = this;
}

std::shared_ptr<tf::Asset> ResourceMgr::Get(const std::string& assetName) {
    // "Icon" and "icon" are one entry.
    const std::string name = tf::ToLower(assetName);
    const auto entry = cache_.find(name);
    if (entry == cache_.end()) return nullptr;
    if (!entry->second.obj->unloaded) return entry->second.obj;
    // An asset can be unloaded while the cache still points to it. Dropping the entry lets the
    // next load read it afresh. Remove invalidates `entry`, so only `name` is used after it.
    Remove(name);
    Log::LogError(fmt::format("[res] cached asset: [{}] is null! it has been unloaded before!", name));
    return nullptr;
}

void ResourceMgr::Add(const std::string& assetName, const std::shared_ptr<tf::Asset>& value, bool dontrelease) {
    // Texts are left out along with null and unloaded values, so Get does not find them.
    if (!value || value->unloaded || std::dynamic_pointer_cast<tf::TextAsset>(value)) return;
    const std::string name = tf::ToLower(assetName);
    if (auto sprite = std::dynamic_pointer_cast<tf::Sprite>(value)) {
        // A sprite goes into SpriteMgr instead of cache_, so Get does not find it either.
        return SpriteMgr::Instance().CacheSprite(name, std::move(sprite), dontrelease);
    }
    CacheValue& entry = cache_[name];
    // The first live asset under a name stays, with its flag: adding another "hero" with
    // dontrelease true changes nothing. Only a new or unloaded entry is filled.
    if (!entry.obj || entry.obj->unloaded) entry = {value, dontrelease};
}

void ResourceMgr::Remove(const std::string& assetName) {
    SpriteMgr::Instance().RemoveCachedSprites(assetName);
    cache_.erase(tf::ToLower(assetName));
}

void ResourceMgr::ClearCache(bool dispose) {
    // Bundles are given up before the erase below, while cache_ still tells which templates there
    // are. Without force their assets are not unloaded. UnloadAssetBundle must not change cache_
    // during this loop.
    for (const auto& [name, entry] : cache_) {
        // A template is alone in a bundle of its own name.
        if (!entry.dontRelease && std::dynamic_pointer_cast<tf::Template>(entry.obj)) UnloadAssetBundle(name, false);
    }
    // With one flagged and one unflagged entry, ClearCache(false) keeps the flagged one and
    // ClearCache(true) keeps neither.
    std::erase_if(cache_, [dispose](const auto& entry) { return dispose || !entry.second.dontRelease; });
    SpriteMgr::Instance().ClearSprites(dispose);
}

void ResourceMgr::Dispose() {
    // The cache goes first, because clearing it still gives up references through the manager that
    // the next line shuts down.
    ClearCache(true);
    Bundles().Dispose();
}

void ResourceMgr::AsyncUnloadUnusedAssets(std::function<void()> callback) {
    StartRoutine(UnloadUnusedThen(std::move(callback)));
}

std::shared_ptr<tf::Template> ResourceMgr::LoadTemplate(const std::string& abName, const std::string& assetName,
                                                        bool dontrelease) {
    return Bundles().LoadAsset<tf::Template>(abName, assetName, dontrelease);
}

std::shared_ptr<tf::AudioClip> ResourceMgr::LoadAudioClip(const std::string& abName, const std::string& assetName,
                                                          bool dontrelease) {
    return Bundles().LoadAsset<tf::AudioClip>(abName, assetName, dontrelease);
}

std::shared_ptr<tf::AnimatorController> ResourceMgr::LoadAnimatorController(const std::string& abName,
                                                                            const std::string& assetName,
                                                                            bool dontrelease) {
    return Bundles().LoadAsset<tf::AnimatorController>(abName, assetName, dontrelease);
}

void ResourceMgr::LoadSprites(const std::string& abName, bool dontrelease) {
    // A complete atlas is not read again, and dontrelease then has no effect.
    if (!SpriteMgr::Instance().IsAtlasComplete(abName)) Bundles().LoadAssets<tf::Sprite>(abName, dontrelease);
}

std::shared_ptr<tf::Sprite> ResourceMgr::LoadSprite(const std::string& abName, const std::string& spriteName) {
    const SpriteMgr& sprites = SpriteMgr::Instance();
    // The first sprite asked of an atlas is read alone. Once the atlas has one loaded, a miss
    // reads all of it: asking "ui" for "ok" reads one sprite, asking it for "close" next reads the
    // whole atlas. A sprite that is still missing after that gives null.
    if (!sprites.HasAtlasSpriteLoaded(abName)) return Bundles().LoadAsset<tf::Sprite>(abName, spriteName, false);
    if (!sprites.IsSpriteCached(spriteName)) LoadSprites(abName);
    return sprites.GetCachedSprite(spriteName);
}

std::shared_ptr<tf::Sprite> ResourceMgr::GetSprite(const std::string& name) {
    const SpriteMgr& sprites = SpriteMgr::Instance();
    if (auto sprite = sprites.GetCachedSprite(name)) return sprite;
    // The caller knows only the sprite, so its atlas is looked up and loaded whole. If no atlas is
    // known for the name, the second lookup fails too and the warning follows.
    if (const auto atlas = sprites.GetSpriteAtlasName(name)) LoadSprites(*atlas);
    std::shared_ptr<tf::Sprite> sprite = sprites.GetCachedSprite(name);
    if (!sprite) Log::LogWarning("[res] missing sprite : " + name);
    return sprite;
}

ResourceMgr::Request ResourceMgr::AsyncLoad(const std::string& abName, const std::string& assetName, bool dontrelease,
                                            LuaCallback luaCallback, AssetCallback shapCallback) {
    return Bundles().AsyncLoad<tf::Template>(abName, assetName, dontrelease, std::move(luaCallback),
                                             std::move(shapCallback));
}

ResourceMgr::Request ResourceMgr::AsyncLoadSprites(const std::string& abName, const std::string& assetName,
                                                   bool dontrelease, LuaCallback luaCallback,
                                                   AssetCallback shapCallback) {
    // The request completes with the first sprite of the atlas, while the others are found through
    // SpriteMgr. assetName has to be the atlas's name for the cache to answer.
    return Bundles().AsyncLoad<tf::Sprite>(abName, assetName, dontrelease, std::move(luaCallback),
                                           std::move(shapCallback));
}

ResourceMgr::Request ResourceMgr::AsyncLoadAudioClip(const std::string& abName, const std::string& assetName,
                                                     bool dontrelease, LuaCallback luaCallback,
                                                     AssetCallback shapCallback) {
    return Bundles().AsyncLoad<tf::AudioClip>(abName, assetName, dontrelease, std::move(luaCallback),
                                              std::move(shapCallback));
}

ResourceMgr::Request ResourceMgr::AsyncLoadAssetBundle(const std::string& abName, LuaCallback luaCallback,
                                                       AssetCallback shapCallback) {
    return Bundles().AsyncLoadAssetBundle(abName, std::move(luaCallback), std::move(shapCallback));
}

// The names are values because the routine reads them after the caller may have gone.
tf::Routine ResourceMgr::CoAsyncLoad(std::string abName, std::string assetName, bool dontrelease,
                                     LuaCallback luaCallback, AssetCallback shapCallback) {
    // A null request ends the routine at once, without a callback. A cached asset ends it without
    // waiting, as the request is done on return. A failed load is also marked done, so the loop
    // does not hang on it.
    const Request request =
        Bundles().AsyncLoad(abName, assetName, dontrelease, std::move(luaCallback), std::move(shapCallback));
    while (request && !request->isDone) co_await tf::NextFrame();
}

bool ResourceMgr::HasAllAssetLoadDone() const {
    return Bundles().HasAllAssetLoadDone();
}

void ResourceMgr::UnloadAssetBundle(const std::string& abName, bool force) {
    Bundles().UnloadAssetBundle(abName, force);
}

void ResourceMgr::PrintAllAssetBundleNames() const {
    Bundles().PrintAllAssetBundleNames();
}

std::optional<std::string> ResourceMgr::LoadText(const std::string& filename, bool crypted) {
    // Texts thus get the same decoding and the same way back from a bad patch as bytes do.
    return AsText(LoadBytes(filename, crypted));
}

std::optional<std::string> ResourceMgr::LoadBytes(const std::string& filename, bool crypted) {
    // Both the flag and the extension are needed; a name without the extension is read as it is,
    // even with crypted true.
    if (!crypted || !filename.ends_with(AppConst::CryptDataExtension))
        return FileSystem::Current()->LoadBytes(filename);
    // Made once and then kept, so the key is read only for the first encrypted file.
    if (!decoder_) decoder_.emplace().Create(AppConst::PublicKeyFileName, AppConst::AES());
    // Another pass follows only after a patch was dropped, so the loop ends when there is none
    // left to drop. A patched copy that fails its check takes two passes: the first drops the
    // patch, the second reads and decodes the copy that it had replaced.
    for (;;) {
        const std::optional<std::string> bytes = FileSystem::Current()->LoadBytes(filename);
        // A patched bundle without a file that its shipped copy holds would leave the game without, say, its scripts.
        if (!bytes && FileSystem::Current()->DropPatchHiding(filename)) continue;
        // Absent bytes are passed on to the decoder too, and the test below then returns its
        // answer without touching a patch. When the key itself may be patched, a failed check does
        // not prove the file bad, so its patch stays.
        std::optional<std::string> plain = decoder_->Decode(filename, bytes);
        // A patched copy that fails its check gives way to the one that it replaced. A key that came with it counts
        // only from the next start.
        if (plain || !bytes || FileDecoder::KeyMayBePatched() ||
            !FileSystem::Current()->DropPatchOf(filename, "not signed with the trusted key"))
            return plain;
    }
}
