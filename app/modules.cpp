#include "app/modules.h"

#include "client/battle/battle.h"
#include "client/services/services.h"
#include "client/shell/shell.h"
#include "client/town/town.h"
#include "client/ui/client_ui.h"
#include "client/views/views.h"
#include "platform/host/lua_host.h"
#include "platform/media/media.h"
#include "platform/motion/motion.h"
#include "platform/physics/physics.h"
#include "platform/render/lua_render.h"
#include "platform/render/render_system.h"
#include "platform/scene/component_types.h"
#include "platform/scene/lua_scene.h"
#include "platform/ui/ui.h"

void RegisterComponents() {
    tf::RegisterSceneComponents();
    tf::RegisterRenderComponents();
    tf::RegisterUiComponents();
    tf::RegisterMotionComponents();
    tf::RegisterMediaComponents();
    tf::RegisterPhysicsComponents();

    RegisterShellComponents();
    RegisterServiceComponents();
    RegisterClientUiComponents();
    RegisterTownComponents();
    RegisterBattleComponents();
    RegisterViewComponents();
}

void BindModules(tf::LuaModule& lua) {
    tf::BindHost(lua);
    tf::BindScene(lua);
    tf::BindRender(lua);
    tf::BindUi(lua);
    tf::BindMotion(lua);
    tf::BindMedia(lua);
    tf::BindPhysics(lua);

    BindShell(lua);
    BindServices(lua);
    BindClientUi(lua);
    BindTown(lua);
    BindBattle(lua);
}

void ComposeWorld() {
    RegisterBattleViews();
}
