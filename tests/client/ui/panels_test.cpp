/*
 * Tests panels and their helpers through the same paths that scripts and users take. A node is
 * built from JSON, a Lua script attaches callbacks that count or record into globals, and taps,
 * drags or waits then make the component act. Afterwards the recorded calls, the state of the
 * nodes and the logged problems are compared. Callbacks must arrive a set number of times, so
 * counters are reset or read with care between steps.
 */
#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"
#include "client/ui/panels/adapters.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/layout.h"
#include "platform/ui/scroll/scroll_view.h"
#include "tests/client/ui/client_ui_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Run after Show, as it finds the controller through the global it; it also sets the counter back
// to 0.
constexpr char kTransition[] = R"(
    done = 0
    function count() done = done + 1 end
    panel = it:GetComponent("UITransitionController"))";

TEST_F(ClientUiTest, TransitionsReportTheirEndOnce) {
    // Each string starts with the controller's own fields and goes on with its sibling components,
    // to be closed by the braces added in the loop. The numbers are the seconds that opening and
    // closing take. In the last case start leads on to a looping clip, and the end is still due
    // after the 0.5 seconds of start.
    const std::tuple<std::string, float, float> cases[] = {
        {R"({"curAnimType": "Fade"}, "CanvasGroup": {})", 0.3f, 0.4f},
        {R"({}, "Animator": {"states": {"idle": {},
            "Open": {"length": 0.5, "when": "Open"}, "Close": {"length": 0.2, "when": "Close"}}})",
         0.5f, 0.2f},
        {R"({"curAnimType": "Advance"}, "Animator": {"states": {"breath": {"length": 1, "loop": true},
            "start": {"length": 0.5, "when": "Open", "next": "breath"}, "over": {"length": 0.2, "when": "Close"}}})",
         0.5f, 0.2f},
    };
    for (const auto& [components, openSeconds, closeSeconds] : cases) {
        Show(R"({"components": {"UITransitionController": )" + components + "}}");
        ASSERT_TRUE(RunLua(kTransition));
        for (const bool open : {true, false, true}) {
            ASSERT_TRUE(RunLua(open ? "done = 0; panel:OpenCurrent(count)" : "done = 0; panel:CloseCurrent(count)"));
            // The first look comes 0.05 seconds before the end and the next one 0.07 after it, so
            // a callback that is early, late or doubled is caught.
            Pass((open ? openSeconds : closeSeconds) - 0.05f);
            EXPECT_EQ(Eval("done"), "0") << components;
            Pass(0.12f);
            EXPECT_EQ(Eval("done"), "1") << components;
        }
    }
}

TEST_F(ClientUiTest, ATransitionThatCannotPlayLeavesNoScriptWaiting) {
    Show(R"({"name": "bare", "components": {"UITransitionController": {}}})");
    ASSERT_TRUE(RunLua(kTransition));
    // Nothing can play here, as there is no animator and the node is then inactive, yet a script
    // that waits for the callback must go on. The open and the first close call count, which makes
    // 2, and the close with nil must cope without a callback.
    ASSERT_TRUE(
        RunLua("panel:OpenCurrent(count); it.active = false; panel:CloseCurrent(count); panel:CloseCurrent(nil)"));
    EXPECT_EQ(Eval("done"), "2");
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("animator could not be found:bare"),
                                            HasSubstr("close current can not play"), HasSubstr("UIName: Canvas")));
}

TEST_F(ClientUiTest, AnInterruptedFadeNeverCompletesAndAnInstantOneArrives) {
    tf::Node& node = Show(R"({"components": {"CanvasGroup": {}, "UITransitionController": {"curAnimType": "Fade"}}})");
    ASSERT_TRUE(RunLua(kTransition));
    // This callback would set done to 100, which makes a late end of the interrupted fade easy to
    // tell from a count.
    ASSERT_TRUE(RunLua("panel:OpenCurrent(function() done = 100 end)"));
    Frames(5);
    // A fade of 0 seconds has to reach its target of 0.25 without a frame to run in. Two calls are
    // given count here, but only one report is expected.
    ASSERT_TRUE(
        RunLua("panel:SmoothFade(1, 0.25, 0, count); panel.curAnimType = UITransitionController.AnimType.Empty; "
               "panel:OpenCurrent(count)"));
    Pass(1);
    EXPECT_EQ(Eval("done"), "1");
    EXPECT_EQ(node.Get<tf::CanvasGroup>()->alpha, 0.25f);
}

TEST_F(ClientUiTest, AWindowPassesItsClipsEventsToTheScript) {
    tf::Node& window =
        Show(R"({"children": [{"name": "all"}], "components": {"WindowAnimationStatue": {}, "Animator": {"states": {
        "idle": {}, "start": {"length": 0.2, "events": [[0.2, "ShowOver"]]}, "over": {"length": 0.2, "events": [[0.2, "HideOver"]]}}}}})");
    EXPECT_FALSE(window.Find("all")->IsActive());
    // HideOver is called before there are any callbacks and must bear that. Then the event at the
    // end of the start clip calls the first function, which closes the window, and the event of
    // the over clip calls the second: 0.2 + 0.2 seconds, within the 0.5 allowed.
    ASSERT_TRUE(RunLua(R"(
        local window = it:GetComponent("WindowAnimationStatue")
        window:HideOver()
        window:InitLuaFunction(function() window:Close() end, function() closed = true end)
        window:Show())"));
    EXPECT_TRUE(window.Find("all")->IsActive());
    EXPECT_TRUE(AwaitLua("closed", 0.5f));
}

TEST_F(ClientUiTest, APopupShowsItsTextsAndOutlivesItsScriptObject) {
    // No variable keeps the popup, and the collection runs while it is open, so the click on OK
    // works only if something else holds the callback.
    ASSERT_TRUE(RunLua(R"(
        OkPopup("A much longer title", "The garden is closed for the night.", "OK", function() confirmed = true end):Open()
        collectgarbage())"));
    Frames(1);
    Shoot("ok_popup");
    EXPECT_EQ(NodeAt("Canvas/InfoPanel(Clone)/content/OK/Text").Get<tf::Text>()->GetText(), "OK");
    EXPECT_EQ(NodeAt("content/GeneralTitle").Get<tf::Image>()->GetSprite()->name, "common_title_bg1");
    EXPECT_FALSE(NodeAt("content/close").IsActive());
    Click("content/OK");
    EXPECT_EQ(Eval("confirmed"), "true");
    // Confirming also removes the panel from the canvas.
    EXPECT_EQ(NodeAt("Canvas").ChildCount(), 0);
}

TEST_F(ClientUiTest, AButtonWidensForItsLabel) {
    // By how many pixels the label is wider than the two limits.
    const std::tuple<int, int, int, std::string> cases[] = {
        {3, 1, 118, "common_title_bg1"},
        {3, 0, 117, ""},
        {3, -31, 86, "common_title_bg2"},
        {3, -117, 0, ""},
        {2, 1, 118, "common_title_bg1"},
        {2, -31, 86, ""},
        {1, 1, 118, ""},
    };
    for (const auto& [level, overUpper, overLower, sprite] : cases) {
        tf::Node& node = Show(R"({"components": {"Rect": {"size": 9}, "Image": {}, "ButtonAdapter": {"text": "label"}},
            "children": [{"name": "label", "components": {"Text": {"text": "Play 三"}}}]})");
        ButtonAdapter& adapter = *node.Get<ButtonAdapter>();
        const int width = adapter.CalculateLengthOfText("Play 三");
        ASSERT_NEAR(width, adapter.text->PreferredSize().x, 3);
        adapter.defaultButtonLevel = level;
        // Limits are set from the measured width, so the cases hold whatever the font gives. With
        // an excess of -31 the upper limit lies 31 pixels above the width, and 86 below it lies
        // the lower one.
        adapter.LimitToChangeTo1 = width - overUpper;
        adapter.LimitToChangeTo2 = width - overLower;
        Frames(1);
        const tf::Image& image = *node.Get<tf::Image>();
        EXPECT_EQ(image.GetSprite() ? image.GetSprite()->name : "", sprite) << level << ' ' << overUpper;
        // A change of sprite also sets the height to 150; otherwise the 9 from the template stays.
        EXPECT_EQ(image.rect().Size().y, sprite.empty() ? 9 : 150);
    }
}

TEST_F(ClientUiTest, ACustomButtonStaysDarkUntilReleased) {
    tf::Node& node = Show(R"({"children": [{"components": {"Image": {}}}], "components": {"Rect": {"size": 100},
        "CustomizeButton": {}, "PointerListener": {"onDown": [{"target": ".", "method": "OnPointerDown"}],
        "onUp": [{"target": ".", "method": "OnPointerUp"}], "onExit": [{"target": ".", "method": "OnPointerExit"}]}}})");
    Frames(1);
    using enum tf::PointerAction;
    // The pointer leaves the 100-pixel button when it moves to x 900, and the red value must stay
    // at 150 even though OnPointerExit is wired. Only the release brings back 255.
    for (const auto& [action, x, red] : {std::tuple(Press, 540, 150), {Move, 900, 150}, {Release, 900, 255}}) {
        tf::Input::PostPointer(action, {x, 960});
        Frames(1);
        EXPECT_EQ(tf::ToColor32(node.GetInChildren<tf::Image>()->GetColor()).r, red);
    }
}

TEST_F(ClientUiTest, AListsLayoutIsOffForItsThirdFrameOnly) {
    tf::Node& list = Show(R"({"components": {"VerticalLayout": {}, "DoubleChildContentFilterAdapter": {}}})");
    // One frame runs before each look, so the list reads as the first to fifth frame after
    // creation.
    for (const bool enabled : {true, true, false, true, true}) {
        Frames(1);
        EXPECT_EQ(list.Get<tf::VerticalLayout>()->Enabled(), enabled);
    }
}

TEST_F(ClientUiTest, TheBackKeyCallsTheScriptsOnceOnRelease) {
    // Marking the main script as loaded makes a later require of it return without running it, so
    // the functions defined here are the ones that get called.
    ASSERT_TRUE(RunLua(R"(
        package.loaded["lua/main"], backs = true, 0
        function Awake() end
        function Start() end
        function OnBackPress() backs = backs + 1 end)"));
    GameApp::App().LuaMgr->RunLua();
    Press(tf::Key::Escape);
    Frames(2);
    EXPECT_EQ(Eval("backs"), "1");
}

TEST_F(ClientUiTest, APagedViewComesToRestOnTheNearestPage) {
    const std::string page = R"({"components": {"Rect": {"size": 1000}}})";
    tf::Node& node = Show(R"({"components": {"PageView": {}, "Rect": {"size": 1000}, "Image": {},
        "ScrollView": {"horizontal": true, "vertical": false}}, "children": [
        {"components": {"Rect": {"anchor": "left"}, "HorizontalLayout": {"fit": true}}, "children": [)" +
                          page + "," + page + "," + page + "]}]}");
    ASSERT_TRUE(RunLua(R"(
        pages, seen = it:GetComponent("PageView"), ""
        pages.OnPageChanged = function(index) seen = seen .. index end)"));
    struct Step {
        const char* before;
        float dragged;
        const char* after;
        float position;
    };
    // Three pages of 1000 pixels leave 2000 to scroll, so they rest at 0, 0.5 and 1. A drag of 490
    // is under half a page and springs back, while 600 goes on to the next. With sensitivity at 1
    // a drag of 400 is enough as well.
    const Step steps[] = {
        {"", 490, "", 0},
        {"", 600, "", 0.5f},
        {"pages.sensitivity = 1", 400, "", 1},
        {"", -400, "pages:pageTo(0)", 0},
        {"", -300, "pages:pageTo(3)", 0},
    };
    for (const auto& [before, dragged, after, position] : steps) {
        ASSERT_TRUE(RunLua(before));
        // A positive distance drags from right to left, towards the later pages.
        Drag(kMiddle + tf::Vec2(dragged / 2, 0), kMiddle - tf::Vec2(dragged / 2, 0));
        ASSERT_TRUE(RunLua(after));
        Pass(0.5f);
        EXPECT_NEAR(node.Get<tf::ScrollView>()->NormalizedPosition().x, position, 1e-4f) << dragged;
    }
    // The first drag reports page 0 although the view began there. The fourth step gives two
    // entries, 1 for the drag and 0 for pageTo, and the last gives none, as page 0 is kept and
    // page 3 does not exist.
    EXPECT_EQ(Eval("seen"), "01210");
    EXPECT_THAT(TakeProblems(), ElementsAre("页码不存在"));
}

TEST_F(ClientUiTest, OnlyClicksInATutorialsHoleGetThrough) {
    Show(R"({"components": {"Image": {}, "Button": {}}})");
    ASSERT_TRUE(RunLua("clicks = 0; it:GetComponent('Button').clicked:Add(function() clicks = clicks + 1 end)"));
    // This second panel covers the whole button, so a counted click must have passed through it.
    Show(
        R"({"components": {"Image": {}, "Cutout": {"holes": "holes"}, "EventDispatch": {"stencilNode": "holes"}}, "children": [
        {"name": "holes", "children": [
            {"components": {"Rect": {"size": 200}, "Image": {}}},
            {"active": false, "components": {"Rect": {"position": [0, 500], "size": 200}, "Image": {}}}]},
        {"name": "shade", "components": {"Image": {}}}]})");
    // The clicks add up. The hole reaches 100 pixels from the middle: (99, -99) is inside, (100,
    // 0) is already out, and the hole at 500 is inactive and lets nothing through.
    const std::pair<tf::Vec2, const char*> cases[] = {
        {{99, -99}, "1"}, {{100, 0}, "1"}, {{0, 500}, "1"}, {{0, 0}, "2"}};
    for (const auto& [offset, clicks] : cases) {
        Click(kMiddle + offset);
        EXPECT_EQ(Eval("clicks"), clicks);
    }
}

TEST_F(ClientUiTest, ADummyForwardsEverythingButTheClick) {
    Show(
        R"({"components": {"Image": {}, "DummyPointerEvent": {}}, "children": [{"name": "real", "components": {"PointerListener": {}}}]})");
    // The first ExecuteClick comes before a target is set and must only log a problem.
    ASSERT_TRUE(RunLua(R"(
        dummy, heard = it:GetComponent("DummyPointerEvent"), {}
        dummy:ExecuteClick()
        dummy.targetNode = it:Find("real")
        dummy.onClick = function() table.insert(heard, "onClick") end
        for _, name in ipairs {"entered", "pressed", "released", "clicked"} do
            dummy.targetNode:GetComponent("PointerListener")[name]:Add(function() table.insert(heard, name) end)
        end)"));
    EXPECT_THAT(TakeProblems(), ElementsAre(HasSubstr("no target")));
    Click(kMiddle);
    // The right button's click leaves no entry in the list. ExecuteClick is the way by which the
    // target itself does get a click, hence the final clicked after the dummy's own onClick.
    ASSERT_TRUE(RunLua(R"(
        local right = PointerEvent()
        right.button = PointerButton.Right
        dummy:OnPointerClick(right)
        dummy:ExecuteClick())"));
    EXPECT_EQ(Eval("table.concat(heard, ' ')"), "entered pressed released onClick clicked");
}

}  // namespace
