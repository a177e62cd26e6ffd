// The one way in which the client and the scripts load resources, and the cache of what they have loaded.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "client/shell/files/file_decoder.h"
#include "client/shell/resources/async_load.h"
#include "platform/scene/component.h"

namespace tf {
class AnimatorController;
class AudioClip;
class Sprite;
class Template;
}  // namespace tf

// A load that fails logs why and gives null. See AssetBundleManager for how bundles are named and requests served.
class ResourceMgr final : public tf::Component {
public:
    using Request = std::shared_ptr<AsyncAssetLoadRequest>;
    using LuaCallback = std::shared_ptr<LoadResourceBack>;

    // The one on the application's root node, which is GameApp::ResMgr. Throws when there is none.
    static ResourceMgr& Current();
    // The same, or null when there is none.
    static ResourceMgr* CurrentOrNull();

    // Names that differ only in case or in their last extension are the same. Texts are not kept, and sprites go to
    // the SpriteMgr. A name that is cached already keeps its entry.
    std::shared_ptr<tf::Asset> Get(const std::string& assetName);
    void Add(const std::string& assetName, const std::shared_ptr<tf::Asset>& value, bool dontrelease);
    // For the name of a sprite, drops its whole atlas.
    void Remove(const std::string& assetName);
    // Drops what was not loaded with `dontrelease`, and closes the bundles of those templates; `dispose` drops the
    // rest.
    void ClearCache(bool dispose);
    void ClearUp(bool dispose) { ClearCache(dispose); }
    // Drops everything, and closes every bundle.
    void Dispose();
    // In the next frame, frees what only its open bundle still holds, and then calls back.
    void AsyncUnloadUnusedAssets(std::function<void()> callback);

    std::shared_ptr<tf::Template> LoadTemplate(const std::string& abName, const std::string& assetName,
                                               bool dontrelease = false);
    std::shared_ptr<tf::AudioClip> LoadAudioClip(const std::string& abName, const std::string& assetName,
                                                 bool dontrelease = false);
    std::shared_ptr<tf::AnimatorController> LoadAnimatorController(const std::string& abName,
                                                                   const std::string& assetName,
                                                                   bool dontrelease = false);
    void LoadSprites(const std::string& abName, bool dontrelease = false);
    std::shared_ptr<tf::Sprite> LoadSprite(const std::string& abName, const std::string& spriteName);
    // Loads the sprite's atlas when it must.
    std::shared_ptr<tf::Sprite> GetSprite(const std::string& name);

    // A template, an atlas (whose name is also `assetName`), a clip, and the bundle itself.
    Request AsyncLoad(const std::string& abName, const std::string& assetName, bool dontrelease,
                      LuaCallback luaCallback, AssetCallback shapCallback);
    Request AsyncLoadSprites(const std::string& abName, const std::string& assetName, bool dontrelease,
                             LuaCallback luaCallback, AssetCallback shapCallback);
    Request AsyncLoadAudioClip(const std::string& abName, const std::string& assetName, bool dontrelease,
                               LuaCallback luaCallback, AssetCallback shapCallback);
    Request AsyncLoadAssetBundle(const std::string& abName, LuaCallback luaCallback, AssetCallback shapCallback);
    // Asks for a template, and ends when the request is done.
    tf::Routine CoAsyncLoad(std::string abName, std::string assetName, bool dontrelease, LuaCallback luaCallback,
                            AssetCallback shapCallback);

    bool HasAllAssetLoadDone() const;
    void UnloadAssetBundle(const std::string& abName, bool force);
    void PrintAllAssetBundleNames() const;

    // With `crypted`, a name that ends in ".bytes" is a protected file; one that fails its check counts as missing,
    // unless a patch supplied it: then that patch is dropped, and the file read from where it came before.
    std::optional<std::string> LoadText(const std::string& filename, bool crypted = false);
    std::optional<std::string> LoadBytes(const std::string& filename, bool crypted = false);
    // Scripts are read with LoadBytes; this is meant to find nothing.
    std::optional<std::string> LoadLuaScript(const std::string& /*filename*/) const { return std::nullopt; }

private:
    struct CacheValue {
        std::shared_ptr<tf::Asset> obj;
        bool dontRelease = false;
    };

    struct NameComparer {
        static std::string_view WithoutExtention(std::string_view name) { return name.substr(0, name.rfind('.')); }
        bool operator()(std::string_view a, std::string_view b) const {
            return WithoutExtention(a) < WithoutExtention(b);
        }
    };

    void OnCreate() override;

    std::optional<FileDecoder> decoder_;                     // made at the first protected read; it outlasts Dispose
    std::map<std::string, CacheValue, NameComparer> cache_;  // by lower-case name
};
