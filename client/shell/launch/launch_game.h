// The last launch state: starts the main scripts once the device has an identifier.
#pragma once

#include "client/shell/launch/launch_state.h"

class LaunchGame final : public LaunchState {
public:
    LaunchGame(LaunchUI& ui, bool isLaunchAfterUpdate) : LaunchState(ui), isLaunchAfterUpdate_(isLaunchAfterUpdate) {}

    void OnEnter() override;
    void OnExit() override;
    std::unique_ptr<LaunchState> CheckTransition() override;

private:
    bool hasLaunch_ = false;
    bool isLaunchAfterUpdate_;
};
