/*
 * Decides whether the app may go on and whether resources need an update. OnEnter either posts the
 * local versions to the server or goes straight to PassGate, and the reply handler ends in
 * PassGate too, even after an error code or an unreadable reply. ReadReply leaves its findings in
 * a stored setting and in willUpdateRes_. PassGate turns the stored setting into isInitResdone_,
 * and CheckTransition reads both flags to choose the next state.
 */
#include "client/shell/launch/init_res.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "client/shell/http/http.h"
#include "client/shell/launch/launch_game.h"
#include "client/shell/launch/launch_ui.h"
#include "client/shell/launch/update_res.h"
#include "client/shell/log/log.h"
#include "client/shell/lua/localizers.h"
#include "client/shell/root/game_app.h"
#include "client/shell/root/game_channel.h"
#include "client/shell/root/game_options.h"
#include "client/shell/util/util.h"
#include "client/shell/versions/version_control.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/host/application.h"
#include "platform/storage/preferences.h"

namespace {

// Seconds.
constexpr int kTimeout = 3;
constexpr int kDebugTimeout = 5;

// The ordered JSON type keeps the keys in the order written here. The device id is empty when the
// identifier has not arrived yet.
std::string LocalVersionData() {
    const GameApp& app = GameApp::App();
    const nlohmann::ordered_json request = {{"platform", GameApp::GetCurrentPlatformString()},
                                            {"package", tf::Application::Identifier()},
                                            {"app_version", tf::Application::Version()},
                                            {"res_version", std::to_string(app.ResVersion())},
                                            {"device_id", app.AdsIdentifier().value_or("")}};
    return request.dump();
}

void ForgetRequiredVersion() {
    tf::Prefs().DeleteKey(InitRes::k_ForceUpdateAppVersion);
    tf::Prefs().Save();
}

}  // namespace

void InitRes::OnEnter() {
    Log::LogInfo("[launch] start init res");
    ui_->speed = 0.5f;
    // Launcher has already shown this step, so the bar is not restarted here; the call only adds
    // the tip.
    ui_->SetLoading(1.0f, Localize("progress_loading"), LaunchUI::LaunchStep::InitRes);
    ui_->SetInfoText(Localize("version_current") + ":" + tf::Application::Version());
    const GameApp& app = GameApp::App();
    // Skipping the request does not skip the gate: a requirement stored by an earlier run still
    // blocks an outdated app without a connection.
    app.HasInternetConnection() && app.GameOptions->EnableResUpdate() ? CheckVersion() : PassGate();
}

void InitRes::CheckVersion() {
    const GameOptions& options = *GameApp::App().GameOptions;
    const Http::Text url = options.GetUpdateCheckUrl();
    const std::string request = LocalVersionData();
    // The reply arrives later, so url and request are captured by value for the log, and the
    // handle tells whether this state still exists.
    const auto onReply = [self = tf::Handle(this), url = url.value_or(""), request](auto code,
                                                                                    const std::string& text) {
        if (!self) return;
        try {
            // A failed request leaves the stored requirement alone, so losing the connection does
            // not lift a block. An unreadable reply does erase it, in the handler below.
            if (code == Http::HttpResultCode::Success) {
                self->ReadReply(text);
            } else {
                Log::LogWarning(fmt::format("[Launch] check update request error! code:[{0}] url[{1}] data:[{2}]",
                                            tf::NameOf(code), url, request));
            }
        } catch (const tf::JsonError& error) {
            Log::LogWarning(
                fmt::format("[Launch] check update url[{0}], parse response exception:\n{1}", url, error.what()));
            ForgetRequiredVersion();
        }
        // Must follow the reading, because the gate looks at the setting that ReadReply has just
        // written or erased.
        self->PassGate();
        if (!self->isInitResdone_) return;
        Log::LogInfo(fmt::format("[launch] init res done. pkg:{0} app_ver:{1} res_ver:{2}",
                                 tf::Application::Identifier(), tf::Application::Version(),
                                 GameApp::App().ResVersion()));
    };
    Http::GamePost(url, request, options.EnableDBG() ? kDebugTimeout : kTimeout, onReply);
}

void InitRes::ReadReply(const std::string& text) {
    const tf::Json reply = tf::Json::Parse(text, "the reply");
    if (reply["is_force_update"].AsBool()) {
        const std::string required = reply["forceupdate_app_version"].AsString();
        Log::LogInfo("[Launch] App will update! " + tf::Application::Version() + " -> " + required);
        // Returns before the resource version is read, so willUpdateRes_ stays false. The gate
        // then decides by comparing the app's version with the stored one.
        return Util::SetString(k_ForceUpdateAppVersion, required);
    }
    if (!reply.Raw().contains("res_version")) reply.Fail("\"res_version\" is missing");
    const auto textOf = [&](const char* key) { return reply.Find(key) ? reply[key].AsString() : ""; };
    // Text that is not a number becomes 0, which counts as no update below.
    const int remote = tf::ParseInt(textOf("res_version")).value_or(0);
    const std::string url = textOf("url");
    ForgetRequiredVersion();

    // An older version is an update too: that is how a server takes one back.
    const int local = GameApp::App().ResVersion();
    // Remote 11 against local 12 is an update if a url came with it; 12 against 12, a remote 0 or
    // an empty url is not.
    willUpdateRes_ = remote != 0 && remote != local && !url.empty();
    if (!willUpdateRes_) return;
    GameResMgr::Instance().RemoteResUrl = url;
    Log::LogInfo(fmt::format("[Launch] res will update! remote/local res ver:{0}/{1}", remote, local));
}

void InitRes::OnExit() {
    Log::LogInfo("[launch] complete init res");
}

std::unique_ptr<LaunchState> InitRes::CheckTransition() {
    // Null keeps the launcher in this state, both while the reply is pending and while the update
    // dialog blocks the launch.
    if (!isInitResdone_) return nullptr;
    if (willUpdateRes_) return std::make_unique<UpdateRes>(*ui_);
    return std::make_unique<LaunchGame>(*ui_, /*isLaunchAfterUpdate=*/false);
}

bool InitRes::CheckForceUpdateApp() {
    const tf::Preferences& stored = tf::Prefs();
    if (!stored.HasKey(k_ForceUpdateAppVersion)) return false;
    const std::string required = stored.GetString(k_ForceUpdateAppVersion);
    // Negative means the app is older than required. An equal or newer version, or an empty
    // requirement, falls through and erases the setting, so it cannot block later launches.
    if (!required.empty() && VersionControl::CompareVersion(tf::Application::Version(), required) < 0) return true;
    ForgetRequiredVersion();
    return false;
}

void InitRes::PassGate() {
    isInitResdone_ = !CheckForceUpdateApp();
    if (isInitResdone_) return;
    // The dialog stays open after its button is pressed, and nothing in this state runs the gate
    // again, so the launch remains stopped for the rest of this run.
    ShowUpdateTipPopup("force_update_title", "force_update_tips", "force_update_button", &GameChannel::OpenGPMarket,
                       /*autoClose=*/false);
}
