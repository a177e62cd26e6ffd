/*
 * Holds what the launch states share: creating the first one, showing at most one dialog per
 * state, and dropping cached resources on request.
 */
#include "client/shell/launch/launch_state.h"

#include "client/shell/launch/init_res.h"
#include "client/shell/launch/launch_ui.h"
#include "client/shell/log/log.h"
#include "client/shell/lua/localizers.h"
#include "client/shell/resources/resource_mgr.h"
#include "client/shell/root/game_app.h"

std::unique_ptr<LaunchState> LaunchState::Create(LaunchUI& ui) {
    return std::make_unique<InitRes>(ui);
}

LaunchState::LaunchState(LaunchUI& ui) : ui_(ui) {}

void LaunchState::ShowUpdateTipPopup(const std::string& titleId, const std::string& contentId, const std::string& okId,
                                     std::function<void()> onOK, bool autoClose) {
    ClosePopup();
    // The handle makes a late press harmless once the state is gone.
    const auto confirm = [self = tf::Handle(this), onOK = std::move(onOK), autoClose] {
        if (!self) return;
        // Closing comes before onOK, since onOK may open a new dialog in popup_, which a later
        // close would shut instead.
        if (autoClose) self->ClosePopup();
        tf::CallCopy(onOK);
    };
    popup_.emplace(Localize(titleId), Localize(contentId), Localize(okId), confirm);
    popup_->Open();
}

void LaunchState::Clearup(std::function<void()> onComplete) {
    Log::LogInfo("[launch] res clearup!");
    GameApp::App().ResMgr->Dispose();
    GameApp::App().ResMgr->AsyncUnloadUnusedAssets(std::move(onComplete));
}

void LaunchState::ClosePopup() {
    if (popup_) popup_->Close();
}
