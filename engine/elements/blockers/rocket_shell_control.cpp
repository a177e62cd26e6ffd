/*
 * Takes a rocket shell through two countdowns: at the end of the first it posts the launch, at the
 * end of the second it gets its level back. `handleComplete` stays false until the recorded shells
 * are all normal again.
 */
#include "engine/elements/blockers/rocket_shell_control.h"

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"

namespace MatchThree {

namespace {

constexpr int kRecoveredLevel = 3;

}  // namespace

void RocketShellControl::updateShells(float dTime) {
    for (ItemRocketShell* shell : level.elements<ItemRocketShell>(Ele_RocketShell)) {
        if (shell->RocketShellState == RS_State_Normal || shell->decreaseCDTime(dTime)) continue;
        if (shell->RocketShellState == RS_State_WaitLaunch) {
            strikeLuanch(shell);
            shell->RocketShellState = Rs_State_Recovering;
            // The wait and the recovery use the same countdown, so the recovery needs its own time
            // set here, together with the new state.
            shell->CutDownTime = MatchConfig::Cof_RocketShellRecoverTime;
        } else {
            shell->SetItemLevel(kRecoveredLevel);
            shell->RocketShellState = RS_State_Normal;
        }
    }
}

bool RocketShellControl::handleComplete() {
    return !anyRecorded<ItemRocketShell>(
        level, Ele_RocketShell, [](const ItemRocketShell& shell) { return shell.RocketShellState != RS_State_Normal; });
}

void RocketShellControl::strikeLuanch(ItemRocketShell* rocketShell) {
    post(MsgStrikeLuanchRocketShell(rocketShell));
}

}  // namespace MatchThree
