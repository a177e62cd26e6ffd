// The first launch state: asks the server for the versions, and stops the launch when the app must be updated.
#pragma once

#include "client/shell/launch/launch_state.h"

class InitRes final : public LaunchState {
public:
    // The stored setting that holds the app version which the server last required.
    static constexpr const char* k_ForceUpdateAppVersion = "k_forceupdateappversion";

    using LaunchState::LaunchState;

    void OnEnter() override;
    void OnExit() override;
    std::unique_ptr<LaunchState> CheckTransition() override;

private:
    // Also forgets a requirement that is met.
    static bool CheckForceUpdateApp();
    void PassGate();
    void CheckVersion();
    // Throws when the reply cannot be read.
    void ReadReply(const std::string& text);

    bool willUpdateRes_ = false;
    bool isInitResdone_ = false;
};
