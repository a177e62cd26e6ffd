/*
 * These tests start the whole client and follow its launch until the main scripts run, or until it
 * stops for a reason. Settings and stored preferences are put in place before the start, because
 * the launch acts on them, and a restart separates one case from the next while stored preferences
 * live on. The outcome is read from Lua, the scene, the log and the exit status. The last tests
 * quit from a script and check what still works in that same frame.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/shell/launch/init_res.h"
#include "client/shell/root/game_app.h"
#include "client/shell/util/util.h"
#include "platform/assets/shipped.h"
#include "platform/host/application.h"
#include "platform/host/device.h"
#include "platform/host/phone/java_bridge.h"
#include "platform/host/settings.h"
#include "platform/scene/template.h"
#include "platform/storage/preferences.h"
#include "platform/ui/widgets/text.h"
#include "tests/client/fixtures/client_test.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

class Launch : public testing_support::ClientTest {
protected:
    // The launch counts as finished once no LoadingPanel is left in the world.
    testing::AssertionResult RunToEnd() {
        app->Start();
        return Await([] { return !tf::Node::FindInWorld("LoadingPanel"); });
    }
};

TEST_F(Launch, ReachesTheMainScriptsOnEveryPlatform) {
    for (const auto& [platform, name] : {std::pair{"linux", "none GP"}, {"android", "android GP"}, {"ios", "ios AS"}}) {
        Restart();
        tf::Settings::Set("platform", platform);
        ASSERT_TRUE(RunToEnd()) << platform;
        EXPECT_EQ(Eval("GameApp.GetCurrentPlatformString() .. ' ' .. GameApp.GetChannelName()"), name);
        EXPECT_EQ(Eval("loadhelper"), "nil") << "the launch script's state is gone";
        EXPECT_EQ(tf::Node::FindInWorld("launcher"), nullptr);
        EXPECT_EQ(tf::Application::ExitStatus(), std::nullopt);
    }
}

TEST_F(Launch, ChoosesADeviceIdentifierAndKeepsIt) {
    const std::string generated = tf::Device::UniqueIdentifier();
    // The advertising identifier is used only if it is present, tracking is not switched off and
    // no error came with it. Otherwise the device's generated identifier is taken.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {nlohmann::json::object(), generated},
        {{{"advertisingId", "ad-1"}}, "ad-1"},
        {{{"advertisingId", "ad-1"}, {"advertisingTracking", false}}, generated},
        {{{"advertisingId", "ad-1"}, {"advertisingError", "busy"}}, generated},
    };
    for (const auto& [settings, expected] : cases) {
        Restart();
        for (const auto& setting : settings.items()) tf::Settings::Set(setting.key(), setting.value());
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(GameApp::App().AdsIdentifier(), expected) << settings;

        // The second start offers another identifier, but the one stored by the first start must
        // win.
        Restart();
        tf::Settings::Set("advertisingId", "never asked for");
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(GameApp::App().AdsIdentifier(), expected) << settings;
        // Changing twice must not nest the result: the pattern has to match the whole text, with
        // one anonymous prefix, the original identifier and one number.
        ASSERT_TRUE(RunLua("for _ = 1, 2 do GameApp.App:ChangeDeviceAnonymousId() end"));
        EXPECT_THAT(Util::GetString("key_game_adid"), testing::MatchesRegex("anonymous:" + expected + ":[0-9]+"));
        // The stored identifier outlasts Restart, so it is cleared here, or the next case would
        // get this one's.
        GameApp::App().ResetDeviceIndentifier();
    }
}

TEST_F(Launch, DoesNotWaitForAnIdentifierThatCannotCome) {
    tf::Settings::Set("missingJavaClasses", {"com.game.util.DeviceUtils"});
    ASSERT_TRUE(RunToEnd());
    EXPECT_EQ(GameApp::App().CountryCode(), "unkown");
    // A missing identifier becomes an empty text here, so the test fails on the length instead of
    // throwing.
    EXPECT_EQ(GameApp::App().AdsIdentifier().value_or("").size(), 32u);
}

TEST_F(Launch, AStoredRequirementBlocksUntilTheAppIsNewEnough) {
    std::vector<std::string> opened;
    tf::JavaBridge::Activity()->Define("startActivity", [&](const tf::JavaArguments& intent) {
        opened.push_back(std::get<std::string>(intent[1]));
        return tf::JavaValue();
    });
    // The requirement has to be stored before the start, which then holds the launch at the update
    // dialog.
    Util::SetString(InitRes::k_ForceUpdateAppVersion, "99.0");
    app->Start();
    Pass(5);
    Shoot("forced_update");
    EXPECT_EQ(NodeAt("content/OK/Text").Get<tf::Text>()->GetText(), "Update");
    Click("content/OK");
    // The dialog stays open after the first click, so the button can be used again, and each click
    // opens one address.
    Click("content/OK");
    EXPECT_THAT(opened, testing::ElementsAre("market://details?id=" + tf::Application::Identifier(), testing::_));
    EXPECT_THAT(log.lines, testing::Not(Contains(HasSubstr("start launch game"))));

    Restart();
    // A version equal to the required one is new enough. The stored requirement is then deleted,
    // so it does not block later starts.
    tf::Settings::Set("version", "99.0");
    EXPECT_TRUE(RunToEnd());
    EXPECT_FALSE(tf::Prefs().HasKey(InitRes::k_ForceUpdateAppVersion));
}

TEST_F(Launch, SaysWhyAndGivesUpWhenTheScriptsCannotBeRead) {
    tf::Settings::Set("resourcePassword", "not the one");
    app->Start();
    Pass(1);
    EXPECT_EQ(tf::Application::ExitStatus(), 1);
    // The reason is logged once, although frames may still pass before the end.
    EXPECT_THAT(log.problems, Contains(HasSubstr("cannot start")).Times(1));
}

TEST_F(Launch, LoadingTheFirstSceneAgainStartsNothingTwice) {
    ASSERT_TRUE(RunToEnd());
    tf::World::Current().LoadScene(tf::LoadShipped<tf::Scene>(PackedContent(), "start"));
    Pass(1);
    EXPECT_THAT(log.lines, Contains(HasSubstr("[launch] setup game")).Times(1));
}

TEST_F(Launch, AScriptMayQuitAndStillAskForFilesAfterwards) {
    StartBare();
    // The script that quits is itself still running, so its Lua state has to last until the call
    // returns. A read after the quit gives nil and raises no error.
    ASSERT_TRUE(RunLua("GameApp.App:QuitGame(); assert(GameApp.Fs:LoadText('sprites_map.txt') == nil)"));
    app->Step();  // the quit came between two frames: this one ends what it destroyed
    EXPECT_EQ(tf::Application::ExitStatus(), 0);
    EXPECT_FALSE(GameApp::App().LuaMgr);
}

// As when the player quits in the frame that ends the music's fade between two screens, or an animation with a sound.
TEST_F(Launch, AScriptMayQuitAndStillAskForSoundsInTheSameFrame) {
    StartBare();
    // The audio manager is fetched after the quit and must still take calls, without logging a
    // problem.
    ASSERT_TRUE(
        RunLua("GameApp.App:QuitGame(); local audio = GameApp.App.AudioMgr; audio:PlayBGM('bgm_town'); "
               "audio:PlaySFX('sfx_panel_open')"));
    app->Step();
    EXPECT_THAT(log.problems, testing::IsEmpty());
}

}  // namespace
