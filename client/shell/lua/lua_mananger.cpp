#include "client/shell/lua/lua_mananger.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "client/shell/app_const.h"
#include "client/shell/files/file_system.h"
#include "client/shell/resources/resource_mgr.h"
#include "platform/base/log.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"
#include "platform/script/marshal.h"

namespace {

// Longer than any turn of the sample's levels, bonus included (about 13 s): with the tick's 5 s, half a minute at most
// from one round to the next.
constexpr float kRoundHeldAtMost = 25.0f;

struct Host final : tf::System {
    tf::Handle<LuaMananger> current;
    tf::Event<> closing;
    bool housekeepingHeld = false;  // for the next frame
};

}  // namespace

void LuaMananger::RunLaunchHelper() {
    Require("require 'lua/launchhelper'");
    CallRequired("loadhelper");
    globals_.GetLocalizeText = state_->Global("GetLocalizeText");
}

void LuaMananger::RunLua() {
    Require("require 'lua/main'");
    CallRequired("Awake");
    CallRequired("Start");
    globals_ = {
        .Update = state_->Global("Update"),
        .LateUpdate = state_->Global("LateUpdate"),
        .OnDestroy = state_->Global("OnDestroy"),
        .GetLocalizeText = state_->Global("GetLocalizeText"),
        .GetLocalizeImage = state_->Global("GetLocalizeImage"),
        .RewardFromServer = state_->Global("RewardFromServer"),
        .OnBackPress = state_->Global("OnBackPress"),
    };
}

void LuaMananger::ShutdownLuaEnv() {
    std::exchange(globals_.OnDestroy, {}).Call();
    globals_ = {};
    state_.reset();
}

std::optional<std::string> LuaMananger::LuaScriptLoader(std::string& name) {
    // Such a module carries no signature, so nothing that was downloaded may supply it.
    if (name.ends_with(".lua")) return FileSystem::Current()->LoadShippedBytes(name);
    name += ".lua.bytes";
    ResourceMgr* resources = ResourceMgr::CurrentOrNull();
    return resources ? resources->LoadBytes(name, /*crypted=*/true) : std::nullopt;
}

std::string LuaMananger::getLocalizeText(const std::string& id) const {
    return globals_.GetLocalizeText.CallFor<std::optional<std::string>>(id).value_or(id).value_or("");
}

std::shared_ptr<tf::Sprite> LuaMananger::getLocalizeImage(const std::string& id) const {
    return globals_.GetLocalizeImage.CallFor<std::shared_ptr<tf::Sprite>>(id).value_or(nullptr);
}

void LuaMananger::ProcessBackPressed() const {
    globals_.OnBackPress.Call();
}

void LuaMananger::AwardIntoAccount(const std::string& award) const {
    globals_.RewardFromServer.Call(award);
}

bool LuaMananger::OnMessage(std::string_view method, const std::string& argument) {
    if (method != "AwardIntoAccount") return false;
    AwardIntoAccount(argument);
    return true;
}

void LuaMananger::OnCreate() {
    tf::Use<Host>().current = this;
}

void LuaMananger::OnUpdate() {
    const float delta = tf::Time().delta;
    sinceHousekeeping_ += delta;
    if (sinceHousekeeping_ > AppConst::LuaTickTime) {
        sinceHousekeeping_ = 0.0f;
        housekeeping_ = true;
    }
    // The collector ends its round of collection, a step a frame; its step of 8 kB most often ends it in the tick's
    // own frame (platform/script/lua_state.cpp). A round sweeps the whole heap, which the frames between have left
    // cold: it costs as much as 20 ordinary frames of a battle, so it waits while something holds it, for a while at
    // most. Lua's own steps, paced by allocation, go on meanwhile.
    const bool held = std::exchange(tf::Use<Host>().housekeepingHeld, false) && housekeeping_;
    roundHeld_ = held ? roundHeld_ + delta : 0.0f;
    if (housekeeping_ && (!held || roundHeld_ > kRoundHeldAtMost)) housekeeping_ = state_ && !state_->Tick();
    CallEachFrame(globals_.Update, "Update");
}

void LuaMananger::OnLateUpdate() {
    CallEachFrame(globals_.LateUpdate, "LateUpdate");
}

// One that had to be stopped would most likely loop again in the next frame, and cost each frame the whole time that
// a call may take, so that the game would go on in name only: so too where a pcall at its end caught the stop, and it
// returned. One that fails otherwise is called again.
void LuaMananger::CallEachFrame(tf::LuaValue& function, std::string_view name) {
    if (!function) return;
    function.Call(tf::Time().delta);
    if (!state_ || !state_->LastCallStopped()) return;
    function = {};
    tf::LogError("the scripts' " + std::string(name) + " was stopped, and is called no more");
}

void LuaMananger::OnDestroy() {
    Closing()();
    ShutdownLuaEnv();
}

tf::Event<>& LuaMananger::Closing() {
    return tf::Use<Host>().closing;
}

LuaMananger* LuaMananger::Current() {
    return tf::Use<Host>().current;
}

void LuaMananger::HoldHousekeeping() {
    tf::Use<Host>().housekeepingHeld = true;
}

void LuaMananger::Require(const std::string& chunk) {
    if (!state_) {
        state_ = std::make_unique<tf::LuaState>(&LuaScriptLoader);
        if (bindModules) bindModules(state_->Module());
    }
    if (!state_->Run(chunk, "chunk")) throw std::runtime_error(state_->LastError());
}

void LuaMananger::CallRequired(const std::string& name) {
    const tf::LuaValue function = state_->Global(name);
    if (!function.IsFunction()) throw std::runtime_error("the script does not define " + name);
    if (!function.Call()) throw std::runtime_error(state_->LastError());
}
