#include "client/shell/events/event_manager.h"
#include "client/shell/files/file_system.h"
#include "client/shell/input/touch_manager.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/lua_shell.h"
#include "client/shell/media/audio_manager.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/resource_mgr.h"
#include "client/shell/root/game_app.h"
#include "client/shell/root/game_channel.h"
#include "client/shell/root/game_options.h"
#include "platform/script/binder.h"

namespace {

void BindGameApp(tf::LuaModule& lua) {
    lua.Class<GameApp>("GameApp")
        .StaticProperty("App", &GameApp::App)
        .StaticProperty("Fs", &GameApp::Fs, &GameApp::SetFs)
        .ReadOnly("GameRoot", &GameApp::GameRoot)
        .ReadOnly("GlobalRoutine", &GameApp::GlobalRoutine)
        .ReadOnly("Emg", &GameApp::Emg)
        .ReadOnly("LuaMgr", &GameApp::LuaMgr)
        .ReadOnly("AssetBundleMgr", &GameApp::AssetBundleMgr)
        .ReadOnly("ResMgr", &GameApp::ResMgr)
        .ReadOnly("TouchMgr", &GameApp::TouchMgr)
        .ReadOnly("AudioMgr", &GameApp::AudioMgr)
        .ReadOnly("GameOptions", &GameApp::GameOptions)
        .Property("AdsIdentifier", &GameApp::AdsIdentifier, &GameApp::SetAdsIdentifier)
        .Property("CountryCode", &GameApp::CountryCode, &GameApp::SetCountryCode)
        .Property("OneSignalId", &GameApp::OneSignalId, &GameApp::SetOneSignalId)
        .Property("ResVersion", &GameApp::ResVersion)
        .Method("Init", &GameApp::Init)
        .Method("InitBundleResource", &GameApp::InitBundleResource)
        .Method("StartGame", &GameApp::StartGame)
        .Method("QuitGame", &GameApp::QuitGame)
        .Method("HasInternetConnection", &GameApp::HasInternetConnection)
        .Method("SetHighBGLoadingPriority", &GameApp::SetHighBGLoadingPriority)
        .Method("GetCanvasScaleFactor", &GameApp::GetCanvasScaleFactor)
        .Method("ChangeDeviceAnonymousId", &GameApp::ChangeDeviceAnonymousId)
        .Method("ResetDeviceIndentifier", &GameApp::ResetDeviceIndentifier)
        .Static("SetMultiTouchEnable", &GameApp::SetMultiTouchEnable)
        .Static("SetTargetFrameRate", &GameApp::SetTargetFrameRate)
        .Static("IsDevelopMode", &GameApp::IsDevelopMode)
        .Static("IsDebugMode", &GameApp::IsDebugMode)
        .Static("IsEditorMode", &GameApp::IsEditorMode)
        .Static("GetSystemUpSeconds", &GameApp::GetSystemUpSeconds)
        .Static("GetCurrentPlatformString", &GameApp::GetCurrentPlatformString)
        .Static("GetChannelName", &GameApp::GetChannelName);
}

void BindGameOptions(tf::LuaModule& lua) {
    lua.Class<GameOptions, tf::Component>("GameOptions")
        .Method("Serialize", &GameOptions::Serialize)
        .Method("ToJson", &GameOptions::ToJson)
        .Property("UseSDKSandbox", &GameOptions::UseSDKSandbox)
        .Property("OpenDebugLogInLua", &GameOptions::OpenDebugLogInLua)
        .Property("EnableDBG", &GameOptions::EnableDBG, &GameOptions::SetEnableDBG)
        .Property("EnableResUpdate", &GameOptions::EnableResUpdate)
        .Property("ServerEnv", &GameOptions::ServerEnv, &GameOptions::SetServerEnv)
        .Property("ServerList", &GameOptions::ServerList)
        .Method("GetRouterUrl", &GameOptions::GetRouterUrl)
        .Method("GetUpdateCheckUrl", &GameOptions::GetUpdateCheckUrl);
}

void BindGameChannel(tf::LuaModule& lua) {
    lua.Table("GameChannel")
        .Static("GetChannelId", &GameChannel::GetChannelId)
        .Static("IsChannelCN", &GameChannel::IsChannelCN)
        .Static("IsChannelGP", &GameChannel::IsChannelGP)
        .Static("GetAppleStoreUrl", &GameChannel::GetAppleStoreUrl)
        .Static("OpenAPPStore", &GameChannel::OpenAPPStore)
        .Static("OpenGPMarket", &GameChannel::OpenGPMarket);
    using enum GameChannel::ChannelId;
    lua.Enum<GameChannel::ChannelId>("GameChannel.ChannelId",
                                     {{"NONE", NONE}, {"CA", CA}, {"CN", CN}, {"GLOBAL", GLOBAL}, {"GP", GP}});
}

}  // namespace

void BindRoot(tf::LuaModule& lua) {
    BindGameApp(lua);
    BindGameOptions(lua);
    BindGameChannel(lua);
}
