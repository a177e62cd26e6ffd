// Hosts the one Lua state: first the launch script's, then that of the main scripts, which run the game.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/event.h"
#include "platform/scene/component.h"
#include "platform/script/lua_state.h"

namespace tf {
class Sprite;
}

class LuaMananger final : public tf::Component {
public:
    // Makes the program's classes visible in each new state. The program sets it before the launch.
    static inline std::function<void(tf::LuaModule&)> bindModules;
    // The host is going, and its state with it: what holds the scripts' callbacks lets them go now.
    static tf::Event<>& Closing();
    // The world's one, which is GameApp::LuaMgr: null before it is made, and again once it is gone.
    static LuaMananger* Current();

    // Both throw when the script cannot be loaded, lacks a global that it must define, or fails in it.
    void RunLaunchHelper();
    void RunLua();
    void ShutdownLuaEnv();
    void DisposeLaunchHelper() { ShutdownLuaEnv(); }

    // The source of a module; `name` becomes that of its file.
    static std::optional<std::string> LuaScriptLoader(std::string& name);

    // The id itself, or no sprite, while the scripts offer no lookup.
    std::string getLocalizeText(const std::string& id) const;
    std::shared_ptr<tf::Sprite> getLocalizeImage(const std::string& id) const;
    void ProcessBackPressed() const;
    void AwardIntoAccount(const std::string& award) const;

    // Null while none is open.
    tf::LuaState* State() const { return state_.get(); }

    // Holds the collector's housekeeping for the next frame: called each frame in which the screen shows play that a
    // slow frame would break, such as a battle's board in motion. The ticks still come every 5 s; the round of
    // collection that a tick asks for waits for a frame that none holds, 25 s at most.
    static void HoldHousekeeping();

    bool OnMessage(std::string_view method, const std::string& argument) override;

private:
    struct Globals {
        tf::LuaValue Update;
        tf::LuaValue LateUpdate;
        tf::LuaValue OnDestroy;
        tf::LuaValue GetLocalizeText;
        tf::LuaValue GetLocalizeImage;
        tf::LuaValue RewardFromServer;
        tf::LuaValue OnBackPress;
    };

    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

    // Calls one of the scripts' functions of each frame with the frame's time.
    void CallEachFrame(tf::LuaValue& function, std::string_view name);
    void Require(const std::string& chunk);
    void CallRequired(const std::string& name);

    Globals globals_;
    float sinceHousekeeping_ = 0.0f;
    bool housekeeping_ = false;  // until the collector ends its round
    float roundHeld_ = 0.0f;     // how long the round has waited for a frame that nothing holds
    std::unique_ptr<tf::LuaState> state_;
};
