// The launch state that runs the hot update, shows its progress, and mounts the result.
#pragma once

#include "client/shell/launch/launch_state.h"
#include "client/shell/update/game_res_mgr.h"

class UpdateRes final : public LaunchState {
public:
    using LaunchState::LaunchState;

    void OnEnter() override;
    void OnExit() override;
    std::unique_ptr<LaunchState> CheckTransition() override;

private:
    void ShowState(GameResMgr::ResUpdateState state);
    void ShowProgress(const GameResMgr::DownloadingInfo& info);
    void ShowError(GameResMgr::ErrorCode code, const GameResMgr::Action& retry);

    bool isFinishedUpdateRes_ = false;
    bool isProcessingClean_ = false;
    int lastDownloadedCount_ = -1;
};
