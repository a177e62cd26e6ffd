/*
 * Tests the debug console from its parts up to the whole window. The frame counter and the log
 * store are driven directly, while the ConsoleTest cases open the real console over a small scene
 * and tap it at fixed screen positions. Results are read from Lua globals, the clipboard, the
 * captured log and the colours in screenshots, so a change of layout or palette moves the expected
 * points and colours. Tests that log problems on purpose must take them out before the fixture
 * ends.
 */
#include "client/ui/console/debugger.h"
#include "platform/host/device.h"
#include "platform/ui/input/ray_caster.h"
#include "tests/client/ui/client_ui_test.h"
#include "tests/platform/fixtures/pictures.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::CountColor;
using testing_support::HasColor;

TEST(FpsCounter, ReadsAtOnceAndThenEveryInterval) {
    DBG::FpsCounter counter;
    // The first update gives a reading at once: 1 / 0.25 = 4.
    counter.Update(0.25f);
    EXPECT_EQ(counter.CurrentFps(), 4);
    // Five frames add up to 0.625 seconds, still short of the next reading; the sixth makes 0.75
    // and brings 1 / 0.125 = 8. These steps are exact in binary, so no rounding shifts the moment.
    for (int frame = 0; frame < 5; ++frame) counter.Update(0.125f);
    EXPECT_EQ(counter.CurrentFps(), 4);
    counter.Update(0.125f);
    EXPECT_EQ(counter.CurrentFps(), 8);
    EXPECT_EQ(counter.CurrentMS(), 125);
}

TEST(LogConsole, KeepsAndCountsTheLatestLines) {
    testing_support::LogCapture log;
    DBG::LogConsole console;
    for (int i = 0; i < 149; ++i) console.OnLogMessageReceived(std::to_string(i), "", DBG::LogKind::Log);
    console.OnLogMessageReceived("[online] lost", "", DBG::LogKind::Warning);
    console.OnLogMessageReceived("broken", "", DBG::LogKind::Assert);
    console.RefreshCount();
    EXPECT_THAT((std::array{console.InfoCount(), console.WarningCount(), console.ErrorCount(), console.FatalCount(),
                            console.OnlineCount()}),
                ElementsAre(148, 1, 1, 0, 1));

    std::vector<DBG::LogConsole::Line> lines;
    console.GetRecentLogs(&lines, 500);
    EXPECT_EQ(lines.at(0)->LogMessage, "1");
    console.GetRecentLogs(&lines, 1);
    // A count of 0 is reported as a problem and leaves the list as the call before filled it, so
    // the broken line can still be read below.
    console.GetRecentLogs(&lines, 0);
    EXPECT_EQ(console.GetLogString(*lines.at(0)), "<color=#ff0000ff>broken</color>");
    EXPECT_THAT(log.problems, ElementsAre(testing::EndsWith("Count is invalid.")));
}

// The console is open, with a toolbar of three buttons.
class ConsoleTest : public ClientUiTest {
protected:
    // Positions are in pixels from the bottom left. The tabs lie 88 pixels apart from the top
    // down, in the order in which SetUp adds their buttons.
    static constexpr tf::Vec2 kEntry{85, 240};
    static constexpr tf::Vec2 kButtonsTab{20, 550};
    static constexpr tf::Vec2 kLogTab{20, 462};
    static constexpr tf::Vec2 kStatusTab{20, 374};

    void SetUp() override {
        // This scene holds the ray caster that the console has to switch off while it is open.
        Show(R"({"components": {"Image": {"color": "#4f9d69"}, "Camera": {"depth": -1}, "ColliderRayCaster": {}}})");
        ASSERT_TRUE(RunLua(R"(
            console = Node("console"):AddComponent("Debugger")
            console:SetDBGShowCallbackFunc(function(shown) open = shown end)
            console:AddToolbarButton("Buttons", function() console:ToggleButtons() end, 270)
            console:AddToolbarButton("Log", function() console:ToggleLog() end, 270)
            console:AddToolbarButton("Status", function() console:ToggleStatus() end, 270))"));
        Frames(2);
        Tap(kEntry);
    }

    // A window takes clicks from its second frame on.
    void Tap(tf::Vec2 position) {
        Click(position);
        Frames(3);
    }
};

TEST_F(ConsoleTest, OpeningItSparesTheSceneAndClosedItCanBeDragged) {
    const auto& caster = *NodeAt("Canvas").GetInChildren<tf::SceneRayCaster>();
    EXPECT_EQ(Eval("open"), "true");
    EXPECT_FALSE(caster.Enabled());
    EXPECT_THAT(log.lines, Contains("debugger resize rect: (x:10.00, y:1255.00, width:280.00, height:335.00)"));

    Tap(kEntry);
    EXPECT_TRUE(caster.Enabled());
    // The closed entry moves by 500 and 1000 pixels, so its green text is looked for near x 510
    // and y 1200.
    Drag({85, 285}, {585, 1285});
    // The wait is long enough for the counter to take a new reading.
    Pass(1.1f);
    EXPECT_GT(CountColor(Shoot("console_closed"), {510, 1200, 150, 70}, "#00ff00"), 100);
}

// A script may ask for any rate: the entry then shows that no frame keeps up with it.
TEST_F(ConsoleTest, TheEntryComparesTheRateWithAnyTargetThatAScriptSets) {
    Tap(kEntry);
    // The shift gives 2^31 - 1 = 2147483647, the largest rate that a 32-bit signed integer holds.
    ASSERT_TRUE(RunLua("GameApp.SetTargetFrameRate(math.maxinteger >> 32)"));
    Pass(1.1f);
    EXPECT_GT(CountColor(Shoot("console_behind"), {10, 205, 150, 70}, "#ffeb04"), 100);
}

// A button narrower than its label's margins has no room to write the label in, empty or not.
TEST_F(ConsoleTest, AButtonTooNarrowForItsLabelIsDrawnWithoutIt) {
    ASSERT_TRUE(RunLua(R"(
        console:AddToolbarButton("", function() end, 1)
        console:AddToolbarButton("Narrow", function() end, 1))"));
    Frames(2);
    EXPECT_THAT(log.problems, IsEmpty());
}

TEST_F(ConsoleTest, AButtonAsksThroughPopUps) {
    // The callback opens the next pop-up through the global again, which is set only after ask
    // exists.
    ASSERT_TRUE(RunLua(R"(
        answers = {}
        local function ask() console:ShowPopUp("Go to which level?", function(text) table.insert(answers, text); again() end) end
        again = ask
        console:AddButton("Jump to level", ask, true, 500)
        for i = 1, 6 do console:AddButton("Cheat " .. i, function() console:ClearButtons() end, false, 400) end)"));
    Tap(kButtonsTab);
    EXPECT_TRUE(HasColor(Shoot("console_buttons"), kButtonsTab, "#87cefa"));
    Tap({400, 910});
    Tap({540, 770});
    tf::Input::PostText("12");
    Frames(1);
    Shoot("console_pop_up");
    Tap({640, 700});
    // The reopened pop-up still holds the 12, so confirming it without typing gives the same
    // answer again. The tap after this one closes the pop-up without adding an answer.
    Tap({640, 700});
    Tap({440, 700});
    EXPECT_EQ(Eval("table.concat(answers, ' ')"), "12 12");
}

TEST_F(ConsoleTest, TheLogViewFiltersSelectsAndCopies) {
    ASSERT_TRUE(RunLua(R"(
        console:AddStatusString("Player", function() return "clover-42" end)
        console:AddStatusString("Server", function() return "local" end))"));
    Tap(kStatusTab);
    Tap({400, 940});
    Shoot("console_status");
    Tap({1000, 160});
    EXPECT_EQ(tf::Device::Clipboard(), "clover-42");

    for (int i = 0; i < 60; ++i) tf::LogInfo("[res] loaded bundle " + std::to_string(i));
    tf::WriteLog({tf::LogKind::Warning, "[online] 连接断开, retrying", "in reconnect"});
    tf::LogError("[decode] a very long line that goes on well past the right edge of the view\nand a second line");
    tf::WriteLog({tf::LogKind::Exception, "main.lua:3: attempt to call a nil value", "stack traceback:"});
    // The warning, error and exception were logged on purpose, and the fixture would otherwise
    // fail the test for them.
    TakeProblems();
    Tap(kLogTab);
    // Opening the log has closed the status window, so the two are not shown together.
    EXPECT_EQ(Eval("console:IsStatusToggled()"), "false");
    Tap({600, 175});
    const tf::Picture picture = Shoot("console_log");
    EXPECT_TRUE(HasColor(picture, kStatusTab, "#dcdcdc"));
    EXPECT_GT(CountColor(picture, {10, 200, 150, 70}, "#ff0000"), 100);

    // After the tap on the filter, the row picked is the [online] line, one among more than 60.
    // Copying joins its message and its stack text with an empty line.
    Tap({610, 1700});
    Tap({600, 1615});
    Tap({960, 110});
    EXPECT_EQ(tf::Device::Clipboard(), "[online] 连接断开, retrying\n\nin reconnect");
}

}  // namespace
