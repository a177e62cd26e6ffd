/*
 * Opens the application on a settings file written for the occasion and checks what the device,
 * the screen and scripts then report. Application state is shared by the whole process, so the
 * fixture resets it after each test.
 */
#include "platform/host/application.h"

#include <gmock/gmock.h>

#include "platform/host/device.h"
#include "platform/host/lua_host.h"
#include "platform/host/screen.h"
#include "platform/script/lua_state.h"
#include "tests/support/folders.h"

namespace tf {
namespace {

using testing::HasSubstr;

class ApplicationTest : public testing::Test {
protected:
    ~ApplicationTest() override { Application::Reset(); }

    // Can be called again within a test: the later settings take the place of the earlier ones.
    void Open(std::string_view settings) {
        testing_support::WriteFile(folder / "content/settings.json", settings);
        Application::Open(folder / "content", folder / "data/game");
    }

    testing_support::TempFolder folder;
};

TEST_F(ApplicationTest, SettingsDecideTheScreenAndTheDevice) {
    Open(R"({"platform": "ios", "screenHeight": 2340, "safeAreaTop": 80, "safeAreaBottom": 30,
             "locale": "zh_TW.UTF-8", "networkReachable": false, "freeMegabytes": 1})");
    EXPECT_EQ(Device::RunningPlatform(), Platform::Ios);
    // The bottom inset becomes y, and the height is what both insets leave: 2340 - 80 - 30 = 2230.
    // The width of 1080 is the one in effect when the settings give none.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 30, 1080, 2230}));
    EXPECT_EQ(Device::Language() + "-" + Device::Country(), "zh-TW");
    EXPECT_FALSE(Device::NetworkReachable());
    EXPECT_EQ(Device::FreeMegabytes(), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "data/game"));

    // The "C" locale names neither a language nor a country, so the language falls back to "en"
    // and the country stays empty.
    Open(R"({"locale": "C.UTF-8"})");
    EXPECT_EQ(Device::Language() + "-" + Device::Country(), "en-");
}

TEST_F(ApplicationTest, BadSettingsAreRefusedAtTheStartWithoutShowingThePassword) {
    // The first text is cut off inside the password, where a parser's own message could quote it.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"resourcePassword": "hunter2)", "not a JSON object"},
        {"[]", "not a JSON object"},
        {R"({"platform": "amiga"})", "\"platform\""},
        {R"({"screenWidth": 0})", "\"screenWidth\""},
        {R"({"screenWidth": "wide"})", "\"screenWidth\""},
        {R"({"version": 2})", "\"version\""},
    };
    for (const auto& [settings, fault] : cases) {
        const auto message = testing::AllOf(HasSubstr("settings.json"), HasSubstr(fault), Not(HasSubstr("hunter2")));
        EXPECT_THAT([&] { Open(settings); }, testing::ThrowsMessage<std::runtime_error>(message)) << settings;
    }
}

TEST_F(ApplicationTest, TheScreenKeepsItsShapeInAnyWindow) {
    // A 9 to 16 screen in a window 960 high is 540 wide, and the spare 460 is split into 230 on
    // either side.
    EXPECT_EQ(Letterbox(1000, 960), (Rect{230, 0, 540, 960}));
    EXPECT_EQ(Letterbox(540, 1000), (Rect{0, 20, 540, 960}));
}

TEST_F(ApplicationTest, ScriptsReadTheFactsAndTheFirstQuitDecidesTheStatus) {
    Open(R"({"version": "2.1.0", "screenWidth": 720})");
    LuaState lua;
    BindHost(lua.Module());
    EXPECT_EQ(lua.Evaluate("Application.version .. ' ' .. Screen.width").ToString(), "2.1.0 720");
    // Quit only records the status, so the script runs on to the second call, which leaves the 3
    // in place.
    EXPECT_TRUE(lua.Run("Application.Quit(3) Application.Quit()"));
    EXPECT_EQ(Application::ExitStatus(), 3);
}

}  // namespace
}  // namespace tf
