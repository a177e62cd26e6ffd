/*
 * Runs the resource update as one step of the launch. OnEnter hands GameResMgr three callbacks,
 * which turn its states, progress and errors into what the launch UI shows. CheckTransition has to
 * be called repeatedly: it drives the manager, starts the cleanup once the update is complete, and
 * gives the next state after the cleanup has called back.
 */
#include "client/shell/launch/update_res.h"

#include <fmt/core.h>

#include "client/shell/http/http.h"
#include "client/shell/launch/launch_game.h"
#include "client/shell/launch/launch_ui.h"
#include "client/shell/log/log.h"
#include "client/shell/lua/localizers.h"
#include "client/shell/root/game_app.h"
#include "client/shell/root/game_options.h"

namespace {

constexpr LaunchUI::LaunchStep kStep = LaunchUI::LaunchStep::UpdateRes;

std::string SizeText(uint64_t bytes) {
    return HTTPHelper::HumanReadableFilesize(static_cast<double>(bytes), true);
}

}  // namespace

void UpdateRes::OnEnter() {
    Log::LogInfo("[launch] start update res");
    // The update may still report while the program ends, after this state has gone.
    const auto whileAlive = [self = tf::Handle(this)](auto show) {
        // The lambdas passed in capture a bare `this`, so they run only after the handle and ui_
        // have both been tested.
        return [self, show](const auto&... arguments) {
            if (self && self->ui_) show(arguments...);
        };
    };
    GameResMgr::Instance().StartUpdateRes(
        whileAlive([this](auto state) { ShowState(state); }), whileAlive([this](auto& info) { ShowProgress(info); }),
        whileAlive([this](auto code, auto& retry, auto&) { ShowError(code, retry); }));
    ui_->speed = 1000.0f;
}

void UpdateRes::OnExit() {
    if (ui_) ui_->SetDownloadInfoActive(false);
    Log::LogInfo("[launch] complete update res");
}

std::unique_ptr<LaunchState> UpdateRes::CheckTransition() {
    GameResMgr::Instance().Update();
    // The exchange is reached only when the update is complete, and answers false just once, so
    // later calls do not start a second cleanup.
    if (GameResMgr::Instance().IsCompleteResUpdate() && !std::exchange(isProcessingClean_, true)) {
        Clearup([self = tf::Handle(this)] {
            if (!self) return;
            self->isFinishedUpdateRes_ = true;
            GameApp::App().InitBundleResource();
            GameApp::App().GameOptions->Serialize();
        });
    }
    // The flag is set in the cleanup's callback, so LaunchGame is not made before the cleanup has
    // called back.
    if (!isFinishedUpdateRes_) return nullptr;
    return std::make_unique<LaunchGame>(*ui_, /*isLaunchAfterUpdate=*/true);
}

void UpdateRes::ShowState(GameResMgr::ResUpdateState state) {
    using enum GameResMgr::ResUpdateState;
    if (state == Complete) ui_->SetLoading(1.0f, "", kStep);
    if (state == DownloadRes) ui_->SetLoading(0.0f, Localize("progress_updating"), kStep, /*forceZero=*/true);
    if (state == GetResManifest) ui_->SetLoading(0.0f, Localize("login_resource"), kStep);
    Log::LogInfo("[launch] update res state: " + std::string(GameResMgr::NameOf(state)));
}

void UpdateRes::ShowProgress(const GameResMgr::DownloadingInfo& info) {
    // The file count is shown from one: with 0 of 5 files done it reads 1/5.
    ui_->SetDwonloadInfo(fmt::format("{0}/{1} (<color=#c3f737>{2}</color>/{3})", SizeText(info.downloadedBytes),
                                     SizeText(info.downloadLength), info.downloadedCount + 1, info.totalDownloadCount));
    const auto length = static_cast<float>(info.downloadLength);
    // The count starts at -1, so the first report is a new file too: counts of 0, 0, 1 give true,
    // false, true.
    const bool isNewFile = std::exchange(lastDownloadedCount_, info.downloadedCount) != info.downloadedCount;
    // A length of zero, as before the size is known, gives 0 and not a division by zero.
    ui_->SetLoading(length > 0.0f ? static_cast<float>(info.downloadedBytes) / length : 0.0f, std::nullopt, kStep,
                    isNewFile);
}

void UpdateRes::ShowError(GameResMgr::ErrorCode code, const GameResMgr::Action& retry) {
    // A code that neither test below matches keeps this text.
    const char* content = "update_internet_error";
    if (code == GameResMgr::Error_DownloadFile) content = "update_download_error";
    if (code == GameResMgr::Error_NotEnoughAvailableSpace) content = "update_disk_error";
    ShowUpdateTipPopup("update_error_title", content, "continue_again", retry, /*autoClose=*/true);
}
