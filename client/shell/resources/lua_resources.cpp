/*
 * Makes the resource constants, the load requests and the ResourceMgr known to scripts.
 * BindResources runs the three binding steps on one module. Many entries point straight at a C++
 * member; a lambda or free function stands in where a flag may be left out, an argument has to be
 * checked, or a routine has to be started on the script's behalf.
 */
#include "client/shell/app_const.h"
#include "client/shell/lua_shell.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/resource_mgr.h"
#include "platform/assets/bundle.h"
#include "platform/media/audio_clip.h"
#include "platform/motion/animator/animator_controller.h"
#include "platform/render/sprite.h"
#include "platform/scene/routine.h"
#include "platform/scene/template.h"
#include "platform/script/binder.h"

namespace {

// Lets a script leave out the last argument of a loader. A default argument is not part of a
// member pointer's type, so the wrapper supplies false itself: LoadText("a") calls LoadText("a",
// false). The lambda holds a copy of the member pointer and can outlive this call.
template <class Result>
auto WithOptionalFlag(Result (ResourceMgr::*load)(const std::string&, bool)) {
    return [load](ResourceMgr& self, const std::string& name, std::optional<bool> flag) {
        return (self.*load)(name, flag.value_or(false));
    };
}

// The same for loaders that take a bundle and an asset name. The member's parameters choose the
// overload: LoadSprites, LoadText and LoadBytes use the one above; LoadTemplate, LoadAudioClip and
// LoadAnimatorController use this one.
template <class Result>
auto WithOptionalFlag(Result (ResourceMgr::*load)(const std::string&, const std::string&, bool)) {
    return [load](ResourceMgr& self, const std::string& abName, const std::string& assetName,
                  std::optional<bool> flag) { return (self.*load)(abName, assetName, flag.value_or(false)); };
}

void BindConstants(tf::LuaModule& lua) {
    // AES is bound as a function, by its address, whereas the constants are handed over as values
    // while binding.
    lua.Table("AppConst")
        .Constant("AssetBundleExtName", AppConst::AssetBundleExtName)
        .Constant("GameFrameRate", AppConst::GameFrameRate)
        .Constant("LuaTickTime", AppConst::LuaTickTime)
        .Constant("ResBundlesDirName", AppConst::ResBundlesDirName)
        .Constant("ResJsonDirName", AppConst::ResJsonDirName)
        .Constant("ResLevelDirName", AppConst::ResLevelDirName)
        .Constant("ResPatchDirName", AppConst::ResPatchDirName)
        .Constant("ResDLCDirName", AppConst::ResDLCDirName)
        .Constant("ResPatchTempDirName", AppConst::ResPatchTempDirName)
        .Constant("ResManifestFileName", AppConst::ResManifestFileName)
        .Constant("LuaScriptAssetBundleName", AppConst::LuaScriptAssetBundleName)
        .Constant("DataResAssetBundleName", AppConst::DataResAssetBundleName)
        .Constant("InfinityDataAssetBundleName", AppConst::InfinityDataAssetBundleName)
        .Constant("DEFAULT_RES_VERSION", AppConst::DEFAULT_RES_VERSION)
        .Constant("CryptDataExtension", AppConst::CryptDataExtension)
        .StaticProperty("AES", &AppConst::AES);
}

void BindRequests(tf::LuaModule& lua) {
    // This is what a script finds in `asset`, or gets in its callback, after AsyncLoadAssetBundle.
    lua.Class<tf::Bundle, tf::Asset>("AssetBundle").Method("GetAllAssetNames", &tf::Bundle::AssetPaths);
    // Bound without a constructor: a script makes the derived bridge below and passes it where a
    // LoadResourceBack is expected.
    lua.Class<LoadResourceBack>("LoadResourceBack").Method("Call", &LoadResourceBack::Call);
    // Refused here, where the script's line is known, rather than when the load completes.
    lua.Class<ResourceLoadCallBackBridge, LoadResourceBack>("ResourceLoadCallBackBridge")
        .Constructor([](const tf::LuaValue& callback) {
            // Nil passes and gives a bridge around an empty value; a number, for example, raises
            // the error.
            if (callback && !callback.IsFunction()) throw tf::ScriptError("expected a function or nil");
            return std::make_shared<ResourceLoadCallBackBridge>(callback);
        });
    // No constructor is bound, as scripts get their requests from the AsyncLoad methods. A script
    // that calls OnComplete itself uses up the callbacks, so when the loader completes the request
    // later, it only sets the fields again.
    lua.Class<AsyncAssetLoadRequest>("AsyncAssetLoadRequest")
        .Method("OnComplete", &AsyncAssetLoadRequest::OnComplete)
        .Field("isDone", &AsyncAssetLoadRequest::isDone)
        .Field("assetName", &AsyncAssetLoadRequest::assetName)
        .Field("asset", &AsyncAssetLoadRequest::asset);
}

// A script cannot run a routine, so this starts it. IsNull of the result tells when it has ended.
tf::Handle<tf::RunningRoutine> StartCoAsyncLoad(ResourceMgr& self, const std::string& abName,
                                                const std::string& assetName, bool dontrelease,
                                                ResourceMgr::LuaCallback luaCallback, AssetCallback shapCallback) {
    // CoAsyncLoad takes its names by value, so the routine does not depend on the references
    // passed in here, which may end with this call.
    return self.StartRoutine(
        self.CoAsyncLoad(abName, assetName, dontrelease, std::move(luaCallback), std::move(shapCallback)));
}

void BindResourceMgr(tf::LuaModule& lua) {
    // The names are what scripts call, so renaming one breaks them even if the C++ still builds.
    // CoAsyncLoad is bound to the starter above, because the member alone only makes a routine.
    lua.Class<ResourceMgr, tf::Component>("ResourceMgr")
        .Method("Get", &ResourceMgr::Get)
        .Method("Add", &ResourceMgr::Add)
        .Method("Remove", &ResourceMgr::Remove)
        .Method("ClearCache", &ResourceMgr::ClearCache)
        .Method("ClearUp", &ResourceMgr::ClearUp)
        .Method("Dispose", &ResourceMgr::Dispose)
        .Method("AsyncUnloadUnusedAssets", &ResourceMgr::AsyncUnloadUnusedAssets)
        .Method("LoadTemplate", WithOptionalFlag(&ResourceMgr::LoadTemplate))
        .Method("LoadAudioClip", WithOptionalFlag(&ResourceMgr::LoadAudioClip))
        // resources:LoadScene("battle"):Load()
        .Method("LoadScene",
                [](ResourceMgr&, const std::string& name) {
                    // The bundle and the scene in it share one name, so "battle" is looked for in
                    // the bundle "battle". The result is null when the bundle cannot be opened or
                    // holds no such scene, so a script that chains Load() relies on the scene
                    // being there.
                    return AssetBundleManager::Current().LoadAsset<tf::Scene>(name, name, /*dontrelease=*/false);
                })
        .Method("LoadAnimatorController", WithOptionalFlag(&ResourceMgr::LoadAnimatorController))
        .Method("LoadSprites", WithOptionalFlag(&ResourceMgr::LoadSprites))
        .Method("LoadSprite", &ResourceMgr::LoadSprite)
        .Method("GetSprite", &ResourceMgr::GetSprite)
        .Method("AsyncLoad", &ResourceMgr::AsyncLoad)
        .Method("AsyncLoadSprites", &ResourceMgr::AsyncLoadSprites)
        .Method("AsyncLoadAudioClip", &ResourceMgr::AsyncLoadAudioClip)
        .Method("AsyncLoadAssetBundle", &ResourceMgr::AsyncLoadAssetBundle)
        .Method("CoAsyncLoad", &StartCoAsyncLoad)
        .Method("HasAllAssetLoadDone", &ResourceMgr::HasAllAssetLoadDone)
        .Method("UnloadAssetBundle", &ResourceMgr::UnloadAssetBundle)
        .Method("PrintAllAssetBundleNames", &ResourceMgr::PrintAllAssetBundleNames)
        .Method("LoadText", WithOptionalFlag(&ResourceMgr::LoadText))
        .Method("LoadBytes", WithOptionalFlag(&ResourceMgr::LoadBytes))
        .Method("LoadLuaScript", &ResourceMgr::LoadLuaScript);
}

}  // namespace

// Needs to run on a module before scripts that use these names do.
void BindResources(tf::LuaModule& lua) {
    BindConstants(lua);
    BindRequests(lua);
    BindResourceMgr(lua);
}
