/*
 * Runs the launch as a small state machine. OnCreate requests the advertising identifier and waits
 * for the scene "start" to load; Launch then sets up the app, runs the Lua launch helper and
 * enters the first state. From there OnUpdate polls the state each frame and swaps it for the
 * successor it returns.
 */
#include "client/shell/launch/launcher.h"

#include "client/shell/device/ads_identifier_helper.h"
#include "client/shell/launch/launch_ui.h"
#include "client/shell/log/log.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"
#include "platform/host/application.h"
#include "platform/scene/fields.h"
#include "platform/scene/routine.h"

namespace {

struct LauncherEvents final : tf::System {
    tf::Event<> created;
};

// Control comes back to the caller even after Quit, so Launch has to stop itself when this returns
// false.
template <class Step>
bool OrGiveUp(Step step) {
    const bool succeeded = LoggingFailure("[launch] the game cannot start: ", step);
    if (!succeeded) tf::Application::Quit(1);
    return succeeded;
}

}  // namespace

void Launcher::OnCreate() {
    Log::SetLogLevel(Log::LL_Info);
    Log::DisableLogStackTrace(true);
    tf::World::Current().sceneLoaded.Add(this, [this](const std::string& scene) {
        if (scene == "start") StartRoutine(Launch());
    });
    AdsIdentifierHelper::RequestIndentifier([](const AdsIdentifierHelper::Identifier& identifier) {
        GameApp& app = GameApp::App();
        app.SetAdsIdentifier(identifier);
        Log::LogInfo("[launch] setup advertising identifier: " + app.AdsIdentifier().value_or(""));
        // The launch waits for an identifier, so one is made up where the device gives none.
        if (!app.AdsIdentifier()) {
            AdsIdentifierHelper::SetAdvertisingId(AdsIdentifierHelper::GenCustomIdentifier());
            app.SetAdsIdentifier(AdsIdentifierHelper::AdvertisingId());
        }
    });
    ui_ = node().GetOrAdd<LaunchUI>();
    Created()();
}

tf::Event<>& Launcher::Created() {
    return tf::Use<LauncherEvents>().created;
}

void Launcher::OnUpdate() {
    if (!state_) return;
    OrGiveUp([this] {
        if (std::unique_ptr<LaunchState> next = state_->CheckTransition()) Enter(std::move(next));
    });
}

void Launcher::OnDestroy() {
    // state_ is emptied before OnExit runs, while the state itself lives until the end of the
    // statement.
    if (state_) std::exchange(state_, nullptr)->OnExit();
}

tf::Routine Launcher::Launch() {
    // Loading the first scene again brings a second launcher, which has nothing left to do.
    if (GameApp::App().GameRoot) co_return;
    ui_->speed = 0.5f;
    ui_->SetLoading(1.0f, "", LaunchUI::LaunchStep::InitRes);
    // The waits between the blocking steps give the panel a frame in which to show.
    co_await tf::NextFrame();

    Log::LogInfo("[launch] setup game");
    if (!OrGiveUp([] { GameApp::App().Init(); })) co_return;
    co_await tf::NextFrame();

    Log::LogInfo("[launch] run lua launcher");
    // Has to run before the first state is entered, because the states look up their texts in the
    // launch script.
    if (!OrGiveUp([] { GameApp::App().LuaMgr->RunLaunchHelper(); })) co_return;
    co_await tf::NextFrame();

    OrGiveUp([this] { Enter(LaunchState::Create(*ui_)); });
}

void Launcher::Enter(std::unique_ptr<LaunchState> next) {
    if (state_) state_->OnExit();
    // Destroys the old state before the new one starts, so replies still under way for the old one
    // find their handle empty.
    state_ = std::move(next);
    state_->OnEnter();
}

void LaunchOptions::Fields(tf::FieldList& fields) {
    fields("EnableSimulateAdsIndentifier", EnableSimulateAdsIndentifier)("AdsIndentifier", AdsIndentifier);
    fields("ServerList", ServerList)("ServerEnv", ServerEnv)("EnableDBG", EnableDBG);
}
