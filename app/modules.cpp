/*
 * Joins the program's layers through three functions that App's constructor uses: it registers the
 * component types, hands BindModules over as a function pointer and, once a world exists, calls
 * ComposeWorld. What ComposeWorld leaves behind are hooks, listeners and a log sink for other code
 * to call later.
 */
#include "app/modules.h"

#include <string_view>

#include "client/battle/battle.h"
#include "client/services/ads/ads_manager.h"
#include "client/services/billing/iap_manager.h"
#include "client/services/phone/ai_help.h"
#include "client/services/phone/analytics.h"
#include "client/services/phone/notification.h"
#include "client/services/services.h"
#include "client/services/social/sns_manager.h"
#include "client/shell/launch/launcher.h"
#include "client/shell/log/log.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"
#include "client/shell/root/game_options.h"
#include "client/shell/shell.h"
#include "client/town/town.h"
#include "client/ui/client_ui.h"
#include "client/ui/forms/dirty_words_manager.h"
#include "client/ui/panels/android_back.h"
#include "client/views/views.h"
#include "engine/board/support/log.h"
#include "platform/host/device.h"
#include "platform/host/lua_host.h"
#include "platform/media/media.h"
#include "platform/motion/motion.h"
#include "platform/physics/physics.h"
#include "platform/render/lua_render.h"
#include "platform/render/render_system.h"
#include "platform/scene/component_types.h"
#include "platform/scene/lua_scene.h"
#include "platform/ui/ui.h"

// This list and the one in BindModules are kept by hand and do not match one to one: the views
// have components but no bindings here, and the host has bindings but no components. A new layer
// needs its line in each list that applies to it.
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

namespace {

// Each case returns and there is no default, so a level outside these three would leave no line.
void LogEngineLine(MatchThree::LogLevel level, std::string_view text) {
    switch (level) {
        case MatchThree::LogLevel::Error: return Log::LogError(text);
        case MatchThree::LogLevel::Warning: return Log::LogWarning(text);
        case MatchThree::LogLevel::Info: return Log::LogInfo(text);
    }
}

// Installed as the sdks hook instead of running in ComposeWorld, because it needs the GameRoot and
// GameOptions of the app it is given. Notification is added on mobile devices only; the tracker
// and AIHelp start everywhere.
void StartSdks(GameApp& app) {
    if (tf::Device::IsMobile()) app.GameRoot->Add<Notification>();
    StartAttributionTracker(app.GameOptions->UseSDKSandbox());
    app.GameRoot->Add<AIHelp>();
}

}  // namespace

void ComposeWorld() {
    // Assigning the whole set replaces the hooks of an earlier App in the same process instead of
    // adding to them.
    GameApp::managers = {
        .afterLua = [](GameApp& app) { app.SnsMgr = app.GameRoot->Add<SNS::SNSManager>(); },
        .afterContentPacks = [](GameApp& app) { app.DirtyWordsMgr = app.GameRoot->Add<DirtyWordsManager>(); },
        .afterInput = [](GameApp& app) { app.GameRoot->Add<AndroidBack>(); },
        .sdks = StartSdks,
    };
    // The lambdas ask for the singletons when the event fires, so these two lines create neither
    // manager.
    Launcher::Created().Add([] { Ads::AdsManager::getInstance().LoadRewardVedio(); });
    LuaMananger::Closing().Add([] { Billing::IAPManager::getInstance().Dispose(); });
    RegisterBattleViews();
    MatchThree::setLogSink(&LogEngineLine);
}
