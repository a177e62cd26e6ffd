/*
 * Runs the shell's helpers and services inside a started client, partly through Lua and partly
 * through the C++ objects. `StartBare` comes first in each test that needs the client, `RunLua`
 * sets up handlers and globals, `Frames` lets queued messages and timers run, and `Eval` brings a
 * Lua value back as text. The event tests collect what their handlers receive in the Lua global
 * `heard`, so the order of delivery can be read from one string.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/shell/lua/localizers.h"
#include "client/shell/root/game_app.h"
#include "client/shell/root/game_options.h"
#include "client/shell/timing/time_manager.h"
#include "client/shell/util/util.h"
#include "platform/host/settings.h"
#include "platform/ui/widgets/text.h"
#include "tests/client/fixtures/client_test.h"

namespace {

using Shell = testing_support::ClientTest;

TEST_F(Shell, UtilitiesAnswerScripts) {
    StartBare();
    // Results are compared as text, and a refused call shows as the "false" of `pcall`. One day
    // and 65 seconds make 86400 + 65 = 86465. Day 257 would pass as day 1 if cut to eight bits. A
    // name limit of 4 admits two letters of "Ann" and 6 admits all three; the clover is dropped
    // whole, not cut in half.
    const std::pair<const char*, const char*> cases[] = {
        {"Util.GetMD5HashString('abc')", "900150983cd24fb0d6963f7d28e17f72"},
        {"Util.GetMD5HashString('utf-16', 'a') == Util.GetMD5HashString('a\\0')", "true"},
        {"Util.Date2Ticks('1970-01-02 00:01:05')", "86465"},
        {"Util.Date2Ticks('01/02/1970')", "86400"},
        {"pcall(Util.Date2Ticks, '2023-02-30')", "false"},
        {"Util.FromTimestamp(86465)", "1970-01-02 00:01:05"},
        {"DateTime(2024, 2, 29, 20, 30)", "2024-02-29 20:30:00"},
        {"pcall(DateTime, 2023, 2, 29)", "false"},
        {"pcall(DateTime, 2024, 1, 257)", "false"},
        {"pcall(DateTime, 2024, 1, 1, 24)", "false"},
        // Years beyond the calendar's, which would otherwise pass as the year of their low bits.
        {"pcall(DateTime, 67536, 1, 1)", "false"},
        {"pcall(DateTime, -2147483648, 1, 1)", "false"},
        // A device would be read without end.
        {"select(2, pcall(Util.CaculateMD5, '/dev/zero')):match('not a plain file') ~= nil", "true"},
        {"Util.SetNameLength('Ann', 4)", "An..."},
        {"Util.SetNameLength('Ann', 6)", "Ann"},
        {"Util.SetNameLength('é🍀x', 4)", "é..."},
        {"Util.GZipDecompressString(Util.GZipCompressString('grüße'))", "grüße"},
        {"Util.GZipCompressString('ab'):find('[+/=]')", "nil"},
        {"Util.GZipDecompressString('!not a payload')", ""},
        {"pcall(Tool.Enum2Int, 'one')", "false"},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(Eval(expression), expected) << expression;

    // Chinese keeps its region, Portuguese loses it, and a language without a code of its own
    // falls back to "en".
    for (const auto& [locale, code] :
         {std::pair{"zh_CN", "zh-cn"}, {"zh_TW", "zh-tw"}, {"pt_BR", "pt"}, {"ro_RO", "en"}}) {
        tf::Settings::Set("locale", locale);
        EXPECT_EQ(Util::GetLocaleLanguageCode(), code);
    }
}

TEST_F(Shell, ChannelsDrainInTheOrderOfTheirFirstUse) {
    StartBare();
    // Net was used first, so "a" comes before "b". While "b" is handled, "c" joins the Ui queue
    // still being drained and is heard in the same frame, but Net has had its turn and "later"
    // waits for the next one. `hear` is registered twice on Ui and removed once, which leaves one
    // registration, so "b" is heard once. Id 2 has no handler.
    ASSERT_TRUE(RunLua(R"(
        local events, channel = GameApp.App.Emg, ProtocolConst.EventTpye
        heard = ''
        local function hear(message)
            local id, text = message[1], message[2]
            heard = heard .. text
            if text == 'b' then events:SendMessage(channel.Net, {id, 'later'}) events:SendMessage(channel.Ui, {1, 'c'}) end
        end
        events:SendMessage(channel.Net, {1, 'a'})
        events:SendMessage(channel.Ui, {1, 'b'})
        events:SendMessage(channel.Ui, {2, 'dropped'})
        for _, each in ipairs {channel.Ui, channel.Ui, channel.Net} do events:RegisterEventControl(each, {1, hear}) end
        events:RemoveEventControl(channel.Ui, {1, hear})
    )"));
    Frames(1);
    EXPECT_EQ(Eval("heard"), "abc");
    Frames(1);
    EXPECT_EQ(Eval("heard"), "abclater");
    // Delivered inside the call, with no frame in between.
    ASSERT_TRUE(RunLua("GameApp.App.Emg:SendMessageImmediately(ProtocolConst.EventTpye.Net, {1, '!'})"));
    EXPECT_EQ(Eval("heard"), "abclater!");

    // Each a named error, not a message with a made-up id.
    const char* mistakes[] = {
        "events:RegisterEventControl(channel.Ui, 1, hear)",
        "events:RegisterEventControl(channel.Ui, {1})",
        "events:RegisterEventControl(channel.Ui, {'one', hear})",
        "events:SendMessage(channel.Ui, 'a')",
        "events:SendMessage(channel.Ui, {2^40, 'a'})",
        "events:SendMessageImmediately(channel.Ui, {nil, 'a'})",
    };
    for (const char* mistake : mistakes) {
        EXPECT_EQ(
            Eval(std::string("pcall(function() local events, channel = GameApp.App.Emg, ProtocolConst.EventTpye ") +
                 "local function hear() end " + mistake + " end)"),
            "false")
            << mistake;
    }
}

// A handler that sends again at once is heard again in the same drain, but not for ever: the frame ends.
TEST_F(Shell, HandlersThatKeepSendingCannotHoldTheFrame) {
    StartBare();
    // The Ui handler answers each message with another, so that queue does not run empty by
    // itself. The Net message sent after it must still arrive in the same frame.
    ASSERT_TRUE(RunLua(R"(
        local events, channel = GameApp.App.Emg, ProtocolConst.EventTpye
        echoes, heard = 0, ''
        events:RegisterEventControl(channel.Ui, {1, function(message)
            echoes = echoes + 1
            events:SendMessage(channel.Ui, message)
        end})
        events:RegisterEventControl(channel.Net, {2, function(message) heard = heard .. message[2] end})
        events:SendMessage(channel.Ui, {1, 'echo'})
        events:SendMessage(channel.Net, {2, 'a'})
    )"));
    Frames(1);
    const int first = std::stoi(Eval("echoes"));
    EXPECT_GT(first, 1);
    EXPECT_EQ(Eval("heard"), "a");
    Frames(1);
    // The echo left over from the first frame is kept, and the chain goes on in the next.
    EXPECT_GT(std::stoi(Eval("echoes")), first);
}

TEST_F(Shell, ATextIsLookedUpFilledAndFollowsTheLanguage) {
    StartBare();
    tf::Node& label = Make(R"({"components": {"Text": {}, "LocalizeTextUpdate": {"LocalizeID": "version_current"}}})");
    EXPECT_EQ(label.Get<tf::Text>()->GetText(), "Version");
    label.Get<LocalizeTextUpdate>()->setFillList({{"a", "b"}});
    Frames(1);
    // No entry has this id, so the id itself serves as the pattern: {1} takes "b", {0} takes "a",
    // and the backslash with its n becomes a line break.
    label.Get<LocalizeTextUpdate>()->LocalizeID = "{1}\\n{0}";
    ASSERT_TRUE(RunLua("GameApp.App.Emg:LanguageSwitch()"));
    EXPECT_EQ(label.Get<tf::Text>()->GetText(), "b\na");

    // The switch after this must not reach the destroyed label; the frame lets the destruction
    // take effect first.
    label.Destroy();
    Frames(1);
    EXPECT_TRUE(RunLua("GameApp.App.Emg:LanguageSwitch()"));
}

TEST_F(Shell, OptionsChooseUrlsByEnvironmentAndHaveDefaults) {
    GameOptions options;
    // Environment "a" is listed but has no router entry, hence no URL.
    options.options = GameOptions::FromJson(R"({"serviceEnv": "a", "serviceList": ["a", "b"],
                                                "routerDomain": [{"name": "b", "url": "http://b"}]})");
    EXPECT_EQ(options.GetRouterUrl(), std::nullopt);
    options.SetServerEnv("b");
    // "c" is not in the service list, so the call changes nothing and "b" stays selected.
    options.SetServerEnv("c");
    EXPECT_EQ(options.GetRouterUrl(), "http://b");
    EXPECT_THAT(*options.ToJson(), testing::EndsWith(R"("url":"http://b"}],"updateCheckDomain":null})"));

    options.options = GameOptions::FromJson(R"({"enableDBG": 1})");
    EXPECT_TRUE(options.EnableResUpdate());
    EXPECT_EQ(options.ServerEnv(), "unknown");
}

TEST_F(Shell, ATimedTaskThatRemovesItselfDisturbsNoOther) {
    using namespace Framework::Tools;
    StartBare();
    std::string ran;
    TimeManager& timers = TimeManager::Instance();
    // Declared before it is assigned because the lambda captures it by reference: the task needs
    // its own delegate to remove itself.
    TimeTaskDelegate first;
    first = std::make_shared<std::function<void()>>([&] { ran += timers.RemoveTask(first) ? "a" : "?"; });
    timers.AddTask(0, false, first);
    timers.AddTask(0, true, std::make_shared<std::function<void()>>([&] { ran += "b"; }));
    Frames(2);
    // The first task runs once and is still found when it removes itself. The second, added with
    // `true`, runs in both frames; had the removal made the loop skip it, one "b" would be
    // lacking.
    EXPECT_EQ(ran, "abb");
}

}  // namespace
