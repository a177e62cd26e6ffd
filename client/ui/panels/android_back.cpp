/*
 * Polls the key on every update and hands its release to the Lua manager.
 */
#include "client/ui/panels/android_back.h"

#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"
#include "platform/host/input.h"

void AndroidBack::OnUpdate() {
    if (tf::Input::KeyReleased(tf::Key::Escape)) GameApp::App().LuaMgr->ProcessBackPressed();
}
