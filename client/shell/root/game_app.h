// The application root: it builds the node that carries the managers, and is the way to them from anywhere.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/shell/timing/global_routine.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

class AssetBundleManager;
class AudioManager;
class DirtyWordsManager;
class EventManager;
class FileSystem;
class GameOptions;
class LuaMananger;
class ResourceMgr;
class TouchManager;

namespace SNS {
class SNSManager;
}

class GameApp final : public tf::System {
public:
    // The managers of the layers above the shell, which the program gives. Init adds each group at its place among
    // the shell's own. Any may be unset.
    struct Managers {
        std::function<void(GameApp&)> afterLua;
        std::function<void(GameApp&)> afterContentPacks;
        std::function<void(GameApp&)> afterInput;
        // Last, once the files, the bundles and the options are ready.
        std::function<void(GameApp&)> sdks;
    };
    static inline Managers managers;

    static GameApp& App() { return tf::Use<GameApp>(); }
    // The one file lookup. After QuitGame it is an empty one, which finds nothing.
    static std::shared_ptr<FileSystem> Fs();
    static void SetFs(std::shared_ptr<FileSystem> fileSystem);

    void Init();
    // Mounts patches, bundle lists, fonts, shaders and content packs; again after a resource update.
    void InitBundleResource();
    // Starts the main scripts. Throws when they cannot run.
    void StartGame();
    void QuitGame();

    // Null until Init, and again once the root node is gone.
    tf::Handle<tf::Node> GameRoot;
    tf::Handle<::GlobalRoutine> GlobalRoutine;
    tf::Handle<EventManager> Emg;
    tf::Handle<LuaMananger> LuaMgr;
    // Set by the program's managers.
    tf::Handle<SNS::SNSManager> SnsMgr;
    tf::Handle<AssetBundleManager> AssetBundleMgr;
    tf::Handle<ResourceMgr> ResMgr;
    tf::Handle<TouchManager> TouchMgr;
    tf::Handle<AudioManager> AudioMgr;
    tf::Handle<::GameOptions> GameOptions;
    // Set by the program's managers.
    tf::Handle<DirtyWordsManager> DirtyWordsMgr;

    // The setters ignore a missing or empty value.
    using Text = std::optional<std::string>;
    const Text& AdsIdentifier() const { return adsIdentifier_; }
    void SetAdsIdentifier(const Text& value) { SetUnlessEmpty(adsIdentifier_, value); }
    const Text& CountryCode() const { return countryCode_; }
    void SetCountryCode(const Text& value) { SetUnlessEmpty(countryCode_, value); }
    const Text& OneSignalId() const { return oneSignalId_; }
    void SetOneSignalId(const Text& value) { SetUnlessEmpty(oneSignalId_, value); }

    void ChangeDeviceAnonymousId();
    void ResetDeviceIndentifier();

    int ResVersion() const;
    bool HasInternetConnection() const;
    // Assets are read on the main thread here, so there is no background loading for a priority to act on.
    void SetHighBGLoadingPriority(bool /*enable*/) {}
    float GetCanvasScaleFactor() const;

    static void SetMultiTouchEnable(bool enable);
    static void SetTargetFrameRate(int rate);
    static bool IsDevelopMode() { return false; }
    static bool IsDebugMode() { return false; }
    static bool IsEditorMode() { return false; }
    static int64_t GetSystemUpSeconds();
    static std::string GetCurrentPlatformString();
    static std::string GetChannelName();

private:
    static void SetUnlessEmpty(Text& field, const Text& value);
    static void DontDestroyOnLoad(const std::string& name);
    void AddManagers();
    void Join(const std::function<void(GameApp&)>& group);
    void InitFileSystem();

    Text adsIdentifier_;
    Text countryCode_;
    Text oneSignalId_ = "";
};
