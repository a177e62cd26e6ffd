/*
 * The client's services are called the way scripts call them: rewarded video, sharing, the social
 * network, notifications and several small bridges. Settings and methods defined on the Java
 * activity supply the platform's side, while ServiceLibraries records what the client asked of it.
 * Begin starts the client and defines Hear, which builds callbacks that note their name and
 * arguments in the Lua table heard. Answers runs a script, lets frames pass, then returns and
 * clears those notes, so Begin has to come first in each test.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/services/ads/ads_manager.h"
#include "client/services/phone/analytics.h"
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/media/audio_player.h"
#include "client/shell/root/game_app.h"
#include "platform/host/application.h"
#include "platform/host/phone/activity_services.h"
#include "platform/host/phone/java_bridge.h"
#include "platform/host/phone/libraries.h"
#include "platform/host/settings.h"
#include "platform/scene/event_list.h"
#include "tests/client/fixtures/client_test.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using tf::Settings;

class Services : public testing_support::ClientTest {
protected:
    // Each test calls this itself, so it can put settings in place before the client starts.
    void Begin() {
        StartBare();
        // Hear('login') called with false and 'x' notes "login false x". ipairs stops at the first
        // nil, so arguments after a nil are not noted.
        ASSERT_TRUE(RunLua(R"(
            heard, social, ads = {}, GameApp.App.SnsMgr.FacebookImpl, Ads.AdsManager.getInstance()
            function Hear(name)
                return function(...)
                    local words = {name}
                    for _, value in ipairs {...} do words[#words + 1] = tostring(value) end
                    heard[#heard + 1] = table.concat(words, ' ')
                end
            end
        )"));
    }

    // What the script's callbacks are told within a few frames.
    std::string Answers(const std::string& source) {
        EXPECT_TRUE(RunLua(source));
        Frames(4);
        std::string answers = Eval("table.concat(heard, ', ')");
        RunLua("heard = {}");
        return answers;
    }

    static tf::ServiceLibraries& Libraries() { return tf::ServiceLibraries::Current(); }
};

TEST_F(Services, ARewardedVideoHasOneOutcomeInEveryOrder) {
    Begin();
    // The activity accepts the call and does nothing more, leaving the test to decide when the
    // reward and the close arrive.
    tf::JavaBridge::Activity()->Define("showADRewardVideo", [](auto&) { return tf::JavaValue(); });
    ASSERT_TRUE(RunLua("GameApp.App.AudioMgr:PlayBGM('bgm_town')"));
    const tf::AudioSource& music = *NodeAt("bgm_player").Get<AudioPlayer>()->Source;
    ASSERT_TRUE(Await([&] { return music.IsPlaying(); }));

    // 1 and 2 start a video, r is the reward, c the close, each dot a tenth of a second and a comma a frame. A reward
    // in the frame in which the second after the close runs out is paid: the player has watched the video.
    const std::pair<std::string, const char*> cases[] = {
        {"1rc", "won1"},
        {"1c.....r", "wait1, won1"},
        {"1c", "wait1, lost1"},
        {"1c.........r", "wait1, won1"},
        {"1c..........r", "wait1, won1"},
        {"1c..........,r", "wait1, lost1"},
        {"1c...........r", "wait1, lost1"},
        {"1c.2rc", "wait1, won2, lost1"},
        {"1cr2.c", "wait1, won1, wait2, lost2"},
    };
    for (const auto& [script, expected] : cases) {
        // The eleven added dots are 1.1 seconds, longer than the wait after a close, so each case
        // is settled before it is compared and leaves nothing to the next.
        for (const char step : script + "...........") {
            if (step == '.' || step == ',') {
                step == '.' ? Pass(0.1f) : Frames(1);
            } else if (step == 'r' || step == 'c') {
                tf::SendMessageTo(tf::kReceiverNode, step == 'r' ? "RewardVideoonRewarded" : "RewardVideoClose", "");
            } else {
                // The names are joined while the arguments are evaluated, so each callback keeps
                // its own number after n changes.
                RunLua(std::string("n = ") + step +
                       " ads:StartRewardVedio(Hear('won' .. n), Hear('lost' .. n), Hear('wait' .. n))");
                // Music must be silent from the request onwards and, as checked after the case,
                // play again once all videos are settled.
                EXPECT_FALSE(music.IsPlaying());
            }
        }
        EXPECT_EQ(Answers(""), expected) << script;
        EXPECT_TRUE(music.IsPlaying());
    }
}

// Its callbacks go with the receiver, those of a video that waits for a late reward too.
TEST_F(Services, NoVideoIsAnsweredOnceTheReceiverIsGone) {
    Begin();
    tf::JavaBridge::Activity()->Define("showADRewardVideo", [](auto&) { return tf::JavaValue(); });
    ASSERT_TRUE(RunLua("ads:StartRewardVedio(Hear 'won', Hear 'lost', Hear 'wait')"));
    tf::SendMessageTo(tf::kReceiverNode, "RewardVideoClose", "");
    NodeAt(tf::kReceiverNode).Get<Ads::AdsReceiver>()->Destroy();
    // Longer than the second after which the waiting video would otherwise be told it lost.
    Pass(1.5f);
    EXPECT_EQ(Answers(""), "wait");
    EXPECT_EQ(Eval("ads:isawardADClosedCallback()"), "false");
}

TEST_F(Services, ByDefaultNothingIsClaimed) {
    // With the network reachable, the refusals below cannot be put down to a missing connection.
    Settings::Set("networkReachable", true);
    Begin();
    EXPECT_EQ(Eval("ads:GetRewardVedioReady() or ads:GetInterstitialReady()"), "false");
    EXPECT_EQ(Answers("social:Login(Hear 'login')"), "login false login canceled!");
    // Compares only the first 23 characters, so the rest of the message is left open.
    EXPECT_EQ(Answers("social:CheckPublicPermissions(Hear 'may', Hear 'no')").substr(0, 23), "no User has not granter");
    EXPECT_EQ(Answers("QXVNativeShare.GetInstance():ShareWithNative(Hear 'yes', Hear 'no', 't', 'u')"), "no cancelled");
    Settings::Set("rewardedVideo", "lateReward");
    // The callback for a lost video is nil here, which must do no harm when the reward comes late.
    EXPECT_EQ(Answers("assert(ads:GetRewardVedioReady()); ads:StartRewardVedio(Hear 'won', nil, Hear 'wait')"),
              "wait, won");
}

// Nothing is written into the share folder, so a file in its place is logged and the share goes on.
TEST_F(Services, AShareGoesOnWhereItsFolderCannotBeMade) {
    testing_support::WriteFile(data / "ScreenShot", "in the way");
    Settings::Set("shareSucceeds", true);
    Begin();
    EXPECT_EQ(Answers("QXVNativeShare.GetInstance():ShareWithNative(Hear 'yes', Hear 'no', 't', 'u')"), "yes shared");
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr(data / "ScreenShot")));
}

TEST_F(Services, TheSocialNetworkIsAskedInOrderAndBadAnswersAreSurvived) {
    // Answers are keyed by request. The granted permissions hold only email, which is why the
    // later check of public permissions is refused.
    nlohmann::json graph = nlohmann::json::parse(R"({
        "/me/permissions": {"data": [{"permission": "email", "status": "granted"}]},
        "/me?fields=id,name,picture": {"id": "42", "name": "Ann"},
        "/me/friends": {"data": [{"id": "7", "name": "Bob"}]},
        "/me/apprequests": "list", "r1": {}})");
    Settings::Set("socialGraph", graph);
    Settings::Set("socialUser", "42");
    Settings::Set("socialPostId", "p1");
    Begin();
    EXPECT_EQ(Answers("GameApp.App.SnsMgr:Login(SNS.Platform.facebook, Hear 'login')"), "login true");
    // A second login while logged in is refused, yet the session stays usable and the friends
    // still load.
    EXPECT_EQ(Answers("social:Login(Hear 'again'); social:LoadFriendsInGame(Hear 'friends')"),
              "again false FB登陆失败, friends true");
    // The wrapper around the refusal drops its arguments, so the message is not part of the
    // comparison.
    EXPECT_EQ(Answers(R"(
        social:Share('u', 't', 'c', 'i', Hear 'share')
        social:SendAppRequest('m', {'7'}, 't', 'd', Hear 'sent')
        social:ListAppRequests(Hear 'listed')
        social:DeleteAppRequest('r1', Hear 'deleted')
        social:CheckPublicPermissions(Hear 'may', function() Hear 'refused' () end)
    )"),
              "share true, sent, listed list, deleted, refused");
    // The refused second login leaves no request here. Title and description reach the library in
    // the opposite order to the script's call: 't', 'd' becomes "d t".
    EXPECT_THAT(Libraries().social.requests,
                ElementsAre("login public_profile,email,user_friends", "GET /me/permissions",
                            "GET /me?fields=id,name,picture", "GET /me/friends", "share u t c i", "request m 7 d t",
                            "GET /me/apprequests", "DELETE r1", "login publish_actions"));

    // Each value replaces every answer in turn, from null and cut-off text to a data list whose
    // element is not an object. The caller must hear a plain false each time.
    for (const nlohmann::json& bad : nlohmann::json::parse(R"([null, "", "{", {}, {"data": 3}, {"data": [1]}])")) {
        for (auto& answer : graph) answer = bad;
        Settings::Set("socialGraph", graph);
        EXPECT_EQ(Answers("social:LoadFriendsInGame(Hear 'friends')"), "friends false") << bad;
    }
    // Bad answers must not wipe the user and friends loaded before.
    EXPECT_EQ(Eval("social.User.UserName .. social.User.FriendsInGame[1].Name"), "AnnBob");
    // Logging out in the same script silences the friends request: its callback is not called, not
    // even with false.
    EXPECT_EQ(Answers("social:AutoLogin(); social:LoadFriendsInGame(Hear 'friends'); social:Logout(Hear 'out')"),
              "out true");

    log.problems.clear();
    // Passing error as the callback would raise if it were called. The Lua state is shut down
    // before the answer is due, so the following frames must log no problem.
    ASSERT_TRUE(RunLua("social:Share('u', 't', 'c', 'i', error)"));
    GameApp::App().LuaMgr->ShutdownLuaEnv();
    Frames(2);
    EXPECT_THAT(log.problems, ElementsAre());
}

TEST_F(Services, TheEnergyNoticeIsPendingOnlyWhileTheGameIsPaused) {
    Settings::Set("platform", "android");
    Begin();
    // A reference rather than a copy, so every check below sees the list as it stands at that
    // moment.
    const auto& pending = Libraries().notifications.pending;
    ASSERT_TRUE(RunLua("Notification.SetGamePaused(function(one) return one + 1.5 end)"));
    tf::Application::Paused()(true);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending.at(1).delayMilliseconds, 2000);
    EXPECT_EQ(pending.at(1).title, "notification_energy_full");
    tf::Application::Paused()(false);

    // A script's date and time is local: nine hours east of UTC, in an hour is an hour's delay.
    const std::string zone = getenv("TZ") ? getenv("TZ") : "";
    // POSIX zone offsets count westwards, so -9 means nine hours ahead of UTC. Reading the
    // script's local time as UTC would give ten hours' delay, not one. tzset makes the C library
    // take up the change.
    setenv("TZ", "JST-9", 1);
    tzset();
    ASSERT_TRUE(RunLua(R"(
        local t = os.date('*t', os.time() + 3600)
        Notification.NotificationMessage('soon', DateTime(t.year, t.month, t.day, t.hour, t.min, t.sec), false))"));
    zone.empty() ? unsetenv("TZ") : setenv("TZ", zone.c_str(), 1);
    tzset();
    ASSERT_EQ(pending.size(), 1u);
    // The script's time has whole seconds, so the delay may be off by up to about a second.
    EXPECT_NEAR(pending.at(1).delayMilliseconds, 3600000, 1000);
    tf::Application::Paused()(false);

    // Today only: an hour that the day lacks is an error, not a notice tomorrow or yesterday.
    for (const char* hour : {"24", "47", "-1"}) {
        // pcall turns a raised error into false, so "false" means that the hour was rejected.
        EXPECT_EQ(Eval(std::string("pcall(Notification.NotificationMessage, 'late', ") + hour + ", false)"), "false");
    }
    EXPECT_TRUE(pending.empty());

    // Hour 0 of today has already passed, so it leaves nothing pending. With the status set to
    // false, pausing must not add the energy notice either, although its function is still
    // registered.
    ASSERT_TRUE(
        RunLua("Notification.NotificationMessage('past', 0, true); Util.SetString('Key_NotificationStatus', 'false')"));
    tf::Application::Paused()(true);
    EXPECT_TRUE(pending.empty());
}

TEST_F(Services, TheSmallBridgesMakeTheirCalls) {
    Settings::Set("applicationId", "tinkervale.match3.free.games.ios.cn");
    Settings::Set("trackerTokenChina", "abcdef123456");
    Settings::Set("deepLinkCode", "invite");
    Begin();
    std::vector<tf::JavaArguments> calls;
    tf::JavaBridge::Activity()->called.Add(
        [&](auto, const tf::JavaArguments& arguments) { calls.push_back(arguments); });
    Answers(R"(
        QXVNativeShare.GetInstance():ShareWithNative(nil, nil, 'text', 'url')
        GA.GameAnalytics.TrackEvent('won', 3)
        assert(GameApp.App.GameRoot:GetComponent('AIHelp').IsInited)
        AIHelp.ShowFAQs(true, false, true, {'a', 'b'})
    )");
    // The script shares first, yet the event comes first in the list: the share reaches the
    // activity later. The integer 3 crosses the bridge as the double 3.0.
    EXPECT_THAT(calls,
                ElementsAre(tf::JavaArguments{"won", 3.0}, tf::JavaArguments{"activityTitle", "text", "url", ""}));
    EXPECT_EQ(Libraries().helpDesk.screen, "questions [a,b] true false true");
    EXPECT_EQ(Libraries().tracker.started->appToken, "abcdef123456");
    // The token must reach the tracker without appearing in any log line.
    EXPECT_THAT(log.lines, testing::Not(Contains(HasSubstr("abcdef123456"))));
    DeepLinkControl::get_deep_link_data();
    EXPECT_EQ(DeepLinkControl::DeepLink_Code, "invite");

    // Without the activity class, tracking an event logs a problem, but the script that called it
    // still runs to its end.
    Settings::Set("missingJavaClasses", {"activity"});
    Answers("GA.GameAnalytics.TrackEvent('won')");
    EXPECT_THAT(log.problems, Contains("获得不到JAVA对象"));
}

TEST_F(Services, TheStoresSelfCheckReadsBackWhatItWrote) {
    Begin();
    Make(R"({"components": {"MMKVTest": {}}})");
    Frames(1);
    // The match begins at step 5, so earlier output is not checked here. The 0 between 22 and 44
    // is the removed float read back, with its neighbours unchanged.
    EXPECT_THAT(log.lines,
                Contains(HasSubstr("step 5 remove float key status:\nTrue\n22\n0\n44\nam a store string\n")));
}

}  // namespace
