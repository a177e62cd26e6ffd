#include "client/shell/launch/init_res.h"

#include "client/shell/common/log.h"
#include "client/shell/common/version_control.h"
#include "client/shell/launch/launch_game.h"
#include "client/shell/launch/launch_ui.h"
#include "client/shell/lua/localizers.h"
#include "client/shell/root/game_channel.h"
#include "platform/host/application.h"
#include "platform/storage/preferences.h"

void InitRes::OnEnter() {
    Log::LogInfo("[launch] start init res");
    ui_->speed = 0.5f;
    ui_->SetLoading(1.0f, Localize("progress_loading"), LaunchUI::LaunchStep::InitRes);
    ui_->SetInfoText(Localize("version_current") + ":" + tf::Application::Version());
    PassGate();
}

void InitRes::OnExit() {
    Log::LogInfo("[launch] complete init res");
}

std::unique_ptr<LaunchState> InitRes::CheckTransition() {
    if (!isInitResdone_) return nullptr;
    return std::make_unique<LaunchGame>(*ui_, /*isLaunchAfterUpdate=*/false);
}

bool InitRes::CheckForceUpdateApp() {
    tf::Preferences& stored = tf::Prefs();
    if (!stored.HasKey(k_ForceUpdateAppVersion)) return false;
    const std::string required = stored.GetString(k_ForceUpdateAppVersion);
    if (!required.empty() && VersionControl::CompareVersion(tf::Application::Version(), required) < 0) return true;
    stored.DeleteKey(k_ForceUpdateAppVersion);
    stored.Save();
    return false;
}

void InitRes::PassGate() {
    isInitResdone_ = !CheckForceUpdateApp();
    if (isInitResdone_) return;
    ShowUpdateTipPopup("force_update_title", "force_update_tips", "force_update_button", &GameChannel::OpenGPMarket,
                       /*autoClose=*/false);
}
