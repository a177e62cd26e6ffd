#include "client/shell/launch/launch_game.h"

#include "client/shell/launch/launch_ui.h"
#include "client/shell/log/log.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"

void LaunchGame::OnEnter() {
    GameApp::App().LuaMgr->ShutdownLuaEnv();
    Log::LogInfo("[launch] start launch game");
    if (isLaunchAfterUpdate_) ui_->SetLoading(0.3f, "", LaunchUI::LaunchStep::LoadingGame);
}

void LaunchGame::OnExit() {
    Log::LogInfo("[launch] complete launch game");
}

std::unique_ptr<LaunchState> LaunchGame::CheckTransition() {
    // Marked first, so that a start that fails is not tried again every frame.
    if (GameApp::App().AdsIdentifier() && !std::exchange(hasLaunch_, true)) GameApp::App().StartGame();
    return nullptr;
}
