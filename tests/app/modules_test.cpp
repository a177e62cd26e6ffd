/*
 * Starts the bare app and checks how its parts are joined: which components the root carries, what
 * the launch asks of the Java side, what closing the scripts releases, and where the engine's log
 * lines end up.
 */
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include <gmock/gmock.h>

#include "client/services/billing/iap_manager.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"
#include "client/shell/singleton/singleton.h"
#include "engine/board/support/log.h"
#include "platform/host/phone/java_bridge.h"
#include "tests/client/fixtures/client_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;

using Composition = testing_support::ClientTest;

TEST_F(Composition, TheRootHasTheManagersOfTheShellUiAndServicesInTheirOrder) {
    StartBare();
    std::vector<std::string> names;
    for (const tf::Component& component : GameApp::App().GameRoot->Components()) {
        names.push_back(ClassName(typeid(component)));
    }
    // ElementsAre compares the whole list in order, so adding, removing or moving a component on
    // the root fails here.
    EXPECT_THAT(names,
                ElementsAre("GlobalRoutine", "EventManager", "LuaMananger", "SNSManager", "AssetBundleManager",
                            "ResourceMgr", "TouchManager", "GameOptions", "HTTPComponent", "DownloadMgr", "DLCManager",
                            "DirtyWordsManager", "AdaptingEventSystemDragThreshold", "AndroidBack", "AIHelp"));
}

TEST_F(Composition, TheLaunchPreloadsARewardedVideoAndClosingTheScriptsDropsThePurchaseCallbacks) {
    std::vector<std::string> calls;
    const tf::Scope listening;
    // Listens before StartBare, because the preload is requested during the launch and would
    // otherwise be missed.
    tf::JavaBridge::Activity()->called.Add(
        &listening, [&calls](std::string_view method, const tf::JavaArguments&) { calls.emplace_back(method); });
    StartBare();
    EXPECT_THAT(calls, Contains("loadADRewardVideo"));

    Billing::IAPManager& store = Billing::IAPManager::getInstance();
    // Both callbacks are set first, or the check at the end would pass without anything having
    // been dropped.
    store.OnIAPSDKRequestSuccess([](const std::string&) {});
    store.OnIAPSDKRequestFail([](const std::string&) {});
    GameApp::App().LuaMgr->Destroy();
    Frames(1);
    // Fails if either of the two callbacks is left.
    EXPECT_FALSE(store.IAPSDKSuccess || store.IAPSDKFail);
}

TEST_F(Composition, TheEnginesLogLinesReachTheClientsLog) {
    StartBare();
    MatchThree::logLine(MatchThree::LogLevel::Warning, "[match] a gift stays empty");
    // The warning level arrives as the "[W]" prefix, and the text follows unchanged.
    EXPECT_THAT(log.problems, Contains("[W] [match] a gift stays empty"));
}

}  // namespace
