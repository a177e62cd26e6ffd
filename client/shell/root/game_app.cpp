#include "client/shell/root/game_app.h"

#include <fmt/core.h>

#include "client/shell/app_const.h"
#include "client/shell/device/ads_identifier_helper.h"
#include "client/shell/device/device_utils.h"
#include "client/shell/dlc/dlc_manager.h"
#include "client/shell/events/event_manager.h"
#include "client/shell/files/file_system.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/http/download_mgr.h"
#include "client/shell/http/http_manager.h"
#include "client/shell/input/adapting_event_system_drag_threshold.h"
#include "client/shell/input/touch_manager.h"
#include "client/shell/log/log.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/media/audio_manager.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/resource_mgr.h"
#include "client/shell/resources/sprite_mgr.h"
#include "client/shell/root/game_options.h"
#include "client/shell/update/game_res_mgr.h"
#include "platform/host/application.h"
#include "platform/host/device.h"
#include "platform/host/screen.h"
#include "platform/render/shader.h"
#include "platform/render/text/font.h"
#include "platform/ui/canvas.h"

namespace {

void LogEnvironment(const std::string& country) {
    const int width = tf::Screen::Width();
    const int height = tf::Screen::Height();
    const tf::Rect safe = tf::Screen::SafeArea();
    Log::LogInfo(fmt::format("App Env={0} Country={1} Screen={2},{3} SafeArea={4} Resolution={5}", "release", country,
                             width, height, fmt::format("({}, {}, {}, {})", safe.x, safe.y, safe.width, safe.height),
                             fmt::format("{}x{}", width, height)));
}

}  // namespace

std::shared_ptr<FileSystem> GameApp::Fs() {
    return FileSystem::Current();
}

void GameApp::SetFs(std::shared_ptr<FileSystem> fileSystem) {
    FileSystem::SetCurrent(std::move(fileSystem));
}

void GameApp::Init() {
    // The launch begins anew whenever the first scene is loaded.
    if (GameRoot || GameRoot.Expired()) return;
    GameRoot = tf::Node::Create("GameApp");
    GameRoot->KeepAcrossScenes();
    for (const char* name : {"UICamera", "Canvas", "CanvasTop", "EventSystem", "AudioRoot", "SpawnPool", "launcher"}) {
        DontDestroyOnLoad(name);
    }
    AddManagers();

    tf::Device::SetKeepAwake(true);
    SetCountryCode(DeviceUtils::GetLocaleCountryCode());
    SetOneSignalId(OneSignalInterface::getOneSignalId());
    SetMultiTouchEnable(false);
    SetTargetFrameRate(AppConst::GameFrameRate);

    InitFileSystem();
    LogEnvironment(countryCode_.value_or(""));
    GameResMgr::Instance().Initialize();
    InitBundleResource();
    GameOptions->Serialize();
    Join(managers.sdks);
}

void GameApp::AddManagers() {
    tf::Node& root = *GameRoot;
    GlobalRoutine = root.Add<::GlobalRoutine>();
    Emg = root.Add<EventManager>();
    LuaMgr = root.Add<LuaMananger>();
    Join(managers.afterLua);
    AssetBundleMgr = root.Add<AssetBundleManager>();
    ResMgr = root.Add<ResourceMgr>();
    TouchMgr = root.Add<TouchManager>();
    AudioMgr = AudioManager::Instance();
    GameOptions = root.Add<::GameOptions>();
    root.Add<HTTPComponent>();
    root.Add<DownloadMgr>();
    root.Add<DLC::DLCManager>();
    Join(managers.afterContentPacks);
    root.Add<AdaptingEventSystemDragThreshold>();
    Join(managers.afterInput);
}

void GameApp::Join(const std::function<void(GameApp&)>& group) {
    if (group) group(*this);
}

void GameApp::InitFileSystem() {
    const std::shared_ptr<FileSystem> fs = Fs();
    fs->Init();
    fs->SetupPath(FileSystem::Loc_StreamingAssets, FileUtils::GetStreamingAssetsPath(""));
    fs->SetupPath(FileSystem::Loc_Persistent, FileUtils::GetPersistentDataPath(""));
    fs->AddPath(FileUtils::GetStreamingAssetsPath(AppConst::ResBundlesDirName), AppConst::AssetBundleExtName);
}

void GameApp::InitBundleResource() {
    const std::string patchManifest = FileUtils::GetPersistentDataPath("patches/res_manifest");
    // Read for its version, at the start or as an update applied it: the manifest of a large set takes long to read.
    const std::optional<ResManifest> manifest = GameResMgr::Instance().TakeLocalManifest();
    if (GameResMgr::Instance().IsPatchesResAvailable()) {
        const auto forget = [] { GameResMgr::Instance().ForgetPatches(); };
        const std::string root = FileUtils::GetPersistentDataPath("");
        manifest ? Fs()->AddParsedPatchResList(root, patchManifest, *manifest, forget)
                 : Fs()->AddPatchResList(root, patchManifest, forget);
    } else {
        // An update may have replaced the files of a list that was mounted before it.
        Fs()->RemoveResList(patchManifest);
    }
    AssetBundleMgr->Initialize("bundles");
    AssetBundleMgr->UnloadAssetBundle("bundles", false);
    Fs()->AddBundleResList(AppConst::LuaScriptAssetBundleName);
    Fs()->AddBundleResList(AppConst::DataResAssetBundleName);
    AssetBundleMgr->LoadAssets<tf::Font>("font", /*dontrelease=*/true);
    AssetBundleMgr->LoadAssets<tf::Shader>("shader", /*dontrelease=*/true);
    const auto variants = AssetBundleMgr->LoadAsset<tf::ShaderCollection>("shader", "MainShaderVariants", true);
    if (variants) variants->WarmUp();
    DLC::DLCManager::Instance().SetupAllDLCPacks();
}

void GameApp::StartGame() {
    SpriteMgr::Instance().LoadAtlasSpritesMap(AppConst::SpriteMapFileName);
    LuaMgr->RunLua();
}

void GameApp::QuitGame() {
    if (ResMgr) ResMgr->Dispose();
    SetFs(nullptr);
    if (GameRoot) GameRoot->Destroy();
    tf::Application::Quit();
}

void GameApp::DontDestroyOnLoad(const std::string& name) {
    if (tf::Node* node = tf::Node::FindInWorld(name)) return node->KeepAcrossScenes();
    Log::LogError("Can not found non-destroy object: " + name);
}

void GameApp::SetUnlessEmpty(Text& field, const Text& value) {
    if (value && !value->empty()) field = value;
}

void GameApp::ChangeDeviceAnonymousId() {
    const std::string id = AdsIdentifierHelper::GenSimulateAnonymousIdentifier();
    SetAdsIdentifier(id);
    AdsIdentifierHelper::SetAdvertisingId(id);
}

void GameApp::ResetDeviceIndentifier() {
    AdsIdentifierHelper::ResetStoredIndentifier();
}

int GameApp::ResVersion() const {
    return GameResMgr::Instance().CurrentResVersion();
}

bool GameApp::HasInternetConnection() const {
    return tf::Device::NetworkReachable();
}

float GameApp::GetCanvasScaleFactor() const {
    const tf::Node* node = tf::Node::FindInWorld("Canvas");
    const tf::Canvas* canvas = node ? node->Get<tf::Canvas>() : nullptr;
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void GameApp::SetMultiTouchEnable(bool enable) {
    tf::Input::SetMultiTouchEnabled(enable);
}

void GameApp::SetTargetFrameRate(int rate) {
    tf::Application::SetTargetFrameRate(rate);
}

int64_t GameApp::GetSystemUpSeconds() {
    return DeviceUtils::GetSystemUpTime();
}

std::string GameApp::GetCurrentPlatformString() {
    switch (tf::Device::RunningPlatform()) {
        case tf::Platform::Android: return "android";
        case tf::Platform::Ios: return "ios";
        default: return "none";
    }
}

std::string GameApp::GetChannelName() {
    return GetCurrentPlatformString() == "ios" ? "AS" : "GP";
}
