#include "client/shell/lua/lua_shell.h"
#include "client/shell/resources/app_const.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/file_system.h"
#include "client/shell/resources/file_utils.h"
#include "client/shell/resources/resource_mgr.h"
#include "platform/assets/bundle.h"
#include "platform/media/audio_clip.h"
#include "platform/motion/animator/animator_controller.h"
#include "platform/render/sprite.h"
#include "platform/scene/routine.h"
#include "platform/scene/template.h"
#include "platform/script/binder.h"

namespace {

// Scripts call even the operations that need no state on the object: GameApp.Fs:ReadFile(path).
template <class Result, class... Args>
auto OnFileSystem(Result (*operation)(Args...)) {
    return [operation](FileSystem&, Args... args) { return operation(args...); };
}

// Scripts may leave out the flag that comes last, which is then false.
auto WithOptionalUrlFlag(std::string (*join)(std::string_view, bool)) {
    return [join](std::string_view path, std::optional<bool> isWWW) { return join(path, isWWW.value_or(false)); };
}

template <class Result>
auto WithOptionalFlag(Result (ResourceMgr::*load)(const std::string&, bool)) {
    return [load](ResourceMgr& self, const std::string& name, std::optional<bool> flag) {
        return (self.*load)(name, flag.value_or(false));
    };
}

template <class Result>
auto WithOptionalFlag(Result (ResourceMgr::*load)(const std::string&, const std::string&, bool)) {
    return [load](ResourceMgr& self, const std::string& abName, const std::string& assetName,
                  std::optional<bool> flag) { return (self.*load)(abName, assetName, flag.value_or(false)); };
}

void BindConstants(tf::LuaModule& lua) {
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

void BindFiles(tf::LuaModule& lua) {
    lua.Table("FileUtils")
        .Static("GetStreamingAssetsPath", WithOptionalUrlFlag(&FileUtils::GetStreamingAssetsPath))
        .Static("GetPersistentDataPath", WithOptionalUrlFlag(&FileUtils::GetPersistentDataPath))
        .Static("GetDataPath", WithOptionalUrlFlag(&FileUtils::GetDataPath))
        .Static("GetCachePath", &FileUtils::GetCachePath)
        .Static("GetGameDataFilePath", &FileUtils::GetGameDataFilePath);

    lua.Class<FileSystem>("FileSystem")
        .Constructor<>()
        .Method("Init", &FileSystem::Init)
        .Method("SetupPath", &FileSystem::SetupPath)
        .Method("NormalizePath", OnFileSystem(&FileSystem::NormalizePath))
        .Method("AddPath", &FileSystem::AddPath)
        .Method("AddFirstPath", &FileSystem::AddFirstPath)
        .Method("RemovePath", &FileSystem::RemovePath)
        .Method("AddResList", &FileSystem::AddResList)
        .Method("RemoveResList", &FileSystem::RemoveResList)
        .Method("AddPatchResList", &FileSystem::AddPatchResList)
        .Method("AddBundleResList", &FileSystem::AddBundleResList)
        .Method("GetAssetBundleNameFromBundleList", &FileSystem::GetAssetBundleNameFromBundleList)
        .Method("GetFilePath", &FileSystem::GetFilePath)
        .Method("GetFileLocation", &FileSystem::GetFileLocation)
        .Method("IsInPath", &FileSystem::IsInPath)
        .Method("GetWWWPath", &FileSystem::GetWWWPath)
        .Method("LoadText", &FileSystem::LoadText)
        .Method("LoadBytes", &FileSystem::LoadBytes)
        .Method("IsExistsFile", OnFileSystem(&FileSystem::IsExistsFile))
        .Method("IsExistsDir", OnFileSystem(&FileSystem::IsExistsDir))
        .Method("ReadFileBytes", OnFileSystem(&FileSystem::ReadFileBytes))
        .Method("ReadFile", OnFileSystem(&FileSystem::ReadFile))
        .Method("ReadAllLines", OnFileSystem(&FileSystem::ReadAllLines))
        .Method("WriteBytes", OnFileSystem(&FileSystem::WriteBytes))
        .Method("WriteFile", OnFileSystem(&FileSystem::WriteFile))
        .Method("MakeDirectory", OnFileSystem(&FileSystem::MakeDirectory))
        .Method("DeleteDirectory", OnFileSystem(&FileSystem::DeleteDirectory))
        .Method("DeleteFile", OnFileSystem(&FileSystem::DeleteFile))
        .Method("CopyFile", OnFileSystem(&FileSystem::CopyFile))
        .Method("GetFiles",
                [](FileSystem&, const std::string& directory, const std::optional<std::string>& files,
                   std::string_view filters) { return FileSystem::GetFiles(directory, files.value_or(""), filters); });
    lua.Enum<FileSystem::LocPath>("FileSystem.LocPath", {{"Loc_None", FileSystem::Loc_None},
                                                         {"Loc_StreamingAssets", FileSystem::Loc_StreamingAssets},
                                                         {"Loc_Persistent", FileSystem::Loc_Persistent},
                                                         {"Loc_Custom", FileSystem::Loc_Custom},
                                                         {"Loc_Count", FileSystem::Loc_Count}});

    // What AddResList takes.
    lua.Class<IResList>("IResList")
        .Method("GetPackName", &IResList::GetPackName)
        .Method("HasFile", &IResList::HasFile)
        .Method("GetFilePath", &IResList::GetFilePath);
    lua.Class<PatchResList, IResList>("PatchResList")
        .Constructor<std::string>()
        .Method("AddFile", &PatchResList::AddFile);
    lua.Class<BundleResList, IResList>("BundleResList")
        .Constructor<std::string>()
        .Method("AddFile", &BundleResList::AddFile);
}

void BindRequests(tf::LuaModule& lua) {
    lua.Class<tf::Bundle, tf::Asset>("AssetBundle").Method("GetAllAssetNames", &tf::Bundle::AssetPaths);
    lua.Class<LoadResourceBack>("LoadResourceBack").Method("Call", &LoadResourceBack::Call);
    lua.Class<ResourceLoadCallBackBridge, LoadResourceBack>("ResourceLoadCallBackBridge").Constructor<tf::LuaValue>();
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
    return self.StartRoutine(
        self.CoAsyncLoad(abName, assetName, dontrelease, std::move(luaCallback), std::move(shapCallback)));
}

void BindResourceMgr(tf::LuaModule& lua) {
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

void BindResources(tf::LuaModule& lua) {
    BindConstants(lua);
    BindFiles(lua);
    BindRequests(lua);
    BindResourceMgr(lua);
}
