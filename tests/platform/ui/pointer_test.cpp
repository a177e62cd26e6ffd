/*
 * Drives the UI with simulated pointer, key and clipboard input and checks which node reacts, in
 * what order, and what text or state results. Input enters through the helpers Drag, Click, Point,
 * Type and Strike, goes to the frontmost graphic that takes rays, and from there to listeners,
 * buttons or the focused input field. Later tests hang C++ or Lua validators on a field and watch
 * what they are given. The Lua tests bind the scene and the UI before they run a script.
 */
#include <algorithm>
#include <string>
#include <utility>

#include "platform/host/device.h"
#include "platform/scene/lua_scene.h"
#include "platform/script/binder.h"
#include "platform/script/lua_state.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input/pointer_listener.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/input_field.h"
#include "tests/platform/ui/ui_test.h"

namespace tf {
namespace {

// The centre of the 1080 by 1920 canvas, where a node without an anchor of its own is placed.
constexpr Vec2 kMiddle(540, 960);

TEST_F(UiTest, EventsBubbleAndADragTakesThePressAway) {
    // The graphic that gets hit is a child of the PointerListener, which in turn is a child of the
    // DragListener, so each event has to climb to be heard.
    Node& list = Add(R"({"components": {"Image": {}, "DragListener": {}}, "children": [
        {"components": {"Rect": {"size": 200}, "PointerListener": {}}, "children": [{"components": {"Image": {}}}]}]})");
    std::string heard;
    // Captures the word by value, since the handler outlives this call, and the log by reference.
    const auto note = [&](auto& event, const char* word) { event.Add([&heard, word](auto&) { heard += word; }); };
    PointerListener& item = *list.GetInChildren<PointerListener>();
    note(item.entered, "enter "), note(item.exited, "exit ");
    note(item.pressed, "down "), note(item.released, "up "), note(item.clicked, "click ");
    note(list.Get<DragListener>()->dragBegan, "begin "), note(list.Get<DragListener>()->dragEnded, "end ");

    // Five pixels still count as a click. At 50 the drag begins and no click follows. There is no
    // second "enter" because the pointer never left the item.
    Drag(kMiddle, kMiddle + Vec2(5, 0));
    EXPECT_EQ(std::exchange(heard, ""), "enter down up click ");
    Drag(kMiddle, kMiddle + Vec2(50, 0));
    EXPECT_EQ(std::exchange(heard, ""), "down begin up end ");
    // With no drag listener to take the press, the item keeps it; 300 pixels lie outside its 200
    // square, so it hears "exit" and the release makes no click.
    list.Get<DragListener>()->SetEnabled(false);
    Drag(kMiddle, kMiddle + Vec2(300, 0));
    EXPECT_EQ(heard, "down exit up ");
}

TEST_F(UiTest, ThePointerHitsWhatIsDrawnInFront) {
    // A later sibling is drawn in front, so a plain Image covers "back". The other rows each give
    // one reason for the ray to pass through, or for the cover to lie behind.
    const std::pair<std::string, std::string> cases[] = {
        {R"("Image": {})", "cover"},
        {R"("Image": {"raycastTarget": false})", "back"},
        {R"("Text": {"text": "label"})", "back"},
        {R"("Image": {}, "CanvasGroup": {"blocksRaycasts": false})", "back"},
        {R"("Image": {}, "Canvas": {"sortingOrder": -1})", "back"},
        {R"("Image": {"enabled": false})", "back"},
    };
    Add(R"({"name": "back", "components": {"Image": {}}})");
    for (const auto& [components, front] : cases) {
        Node& cover = Add(R"({"name": "cover", "components": {)" + components + "}}");
        EXPECT_EQ(CastRay(kMiddle).at(0).node->name, front) << components;
        // Every case adds another cover, so the old one must go or it would stay in the ray's way.
        cover.SetActive(false);
    }
    Add(R"({"components": {"Rect": {"size": 100}, "RectClip": {}}, "children": [
        {"name": "clipped", "components": {"Rect": {"size": 500}, "Image": {}}}]})");
    // The clip is 100 wide and so reaches 50 from the middle. At 60 the image of 500 would still
    // be there, but it is cut off, and the ray lands on "back".
    EXPECT_EQ(CastRay(kMiddle).at(0).node->name, "clipped");
    EXPECT_EQ(CastRay(kMiddle + Vec2(60, 0)).at(0).node->name, "back");
}

TEST_F(UiTest, AButtonMayDestroyItselfAndIsDeafWhenDisabled) {
    Node& node = Add(R"({"components": {"Rect": {"size": 200}, "Image": {}, "Button": {}, "CanvasGroup": {}}})");
    int clicks = 0;
    // Destroys the node from within its own click event, so the button must not touch itself once
    // its handlers have run.
    node.Get<Button>()->clicked.Add([&] { ++clicks, node.Destroy(); });
    node.Get<CanvasGroup>()->interactable = false;
    Click(kMiddle);
    EXPECT_EQ(clicks, 0);
    // A group that is not interactable silences the button but still stops the pointer.
    EXPECT_TRUE(events.IsPointerOverObject());

    node.Get<CanvasGroup>()->interactable = true;
    Point(PointerAction::Press, kMiddle);
    EXPECT_EQ(node.Get<Graphic>()->tint, ButtonColors().pressed);
    Point(PointerAction::Release, kMiddle);
    // Lands where the button was; the count stays at 1 because nothing is left to click.
    Click(kMiddle);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(events.IsPointerOverObject());
}

// "placeholder" refers to the child named "hint", which is hidden once the field holds text. The
// limit of 30 counts characters.
constexpr char kField[] = R"({"name": "field", "components": {"Rect": {"size": [300, 80]}, "Image": {},
    "InputField": {"placeholder": "hint", "characterLimit": 30}},
    "children": [{"name": "hint", "components": {"Text": {"text": "Name"}}}, {"components": {"Text": {}}}]})";

TEST_F(UiTest, AnInputFieldEditsWholeCharacters) {
    InputField& field = *Add(kField).Get<InputField>();
    // Answering U'\0' drops the character; any other answer is what gets inserted.
    field.validator = [](const std::string&, int, char32_t added) { return added == U'!' ? U'\0' : added; };
    std::vector<std::string> ended;
    field.editEnded.Add([&](const std::string& text) { ended.push_back(text); });

    // No field has the focus yet, so these keys must leave no trace in the text.
    Type("unfocused");
    Click(kMiddle);
    Type("a三葉!");
    // Left puts the caret between 三 and 葉, and Backspace then removes all three bytes of 三,
    // leaving "a葉".
    Strike(Key::Left), Strike(Key::Backspace);
    Device::SetClipboard("é!\n");
    // Control is held down so that V pastes. Of the three pasted characters the validator drops
    // "!" and the line break does not get in either, which leaves é.
    Input::PostKey(Key::Control, true);
    Strike(Key::V);
    EXPECT_EQ(field.label->GetText(), "aé葉");
    EXPECT_FALSE(field.placeholder->IsActive());
    // Far outside the field, so it loses the focus and reports its text as ended.
    Click({10, 10});
    EXPECT_THAT(ended, ElementsAre("aé葉"));

    // 32 characters are cut to 30, which leaves 29 times "w" and one "x". They are wider than the
    // field of 300, so the label shows just the tail, next to the caret.
    field.SetText(std::string(29, 'w') + "xyz");
    field.Focus();
    EXPECT_EQ(field.GetText().size(), 30u);
    EXPECT_TRUE(field.label->GetText().ends_with("wx"));
    EXPECT_LE(field.label->PreferredSize().x, 302);
    Strike(Key::Return);
    // Return ends the edit a second time; setting the text and focusing the field added no report.
    EXPECT_EQ(ended.size(), 2u);
}

// The validator reads the text as it stands before each character, with what it answered for those before, whatever
// the characters' lengths in bytes and wherever the caret.
TEST_F(UiTest, AValidatorReadsTheTextAsItStandsAtEachCharacter) {
    InputField& field = *Add(kField).Get<InputField>();
    std::vector<std::pair<std::string, int>> read;
    field.validator = [&](const std::string& text, int index, char32_t added) {
        read.emplace_back(text, index);
        return added == U'!' ? U'\0' : added == U'b' ? U'ß' : added;
    };
    Click(kMiddle);
    Type("三a");
    // The caret now stands at index 1, between 三 and "a", although three bytes come before it.
    Strike(Key::Left);
    Device::SetClipboard("é!b");
    Input::PostKey(Key::Control, true);
    Strike(Key::V);
    // The index counts characters. "!" and "b" both read "三éa" at 2, because é was inserted before
    // them and "!" was dropped.
    EXPECT_THAT(read, ElementsAre(std::pair("", 0), std::pair("三", 1), std::pair("三a", 1), std::pair("三éa", 2),
                                  std::pair("三éa", 2)));
    EXPECT_EQ(field.GetText(), "三éßa");
}

// Each character goes through the validator with the text so far, and a long text costs no more than its length.
TEST_F(UiTest, AMegabyteOfTextGoesThroughAValidator) {
    InputField& field = *Add(kField).Get<InputField>();
    // Zero lifts the limit of 30 that the field's JSON sets.
    field.characterLimit = 0;
    size_t longest = 0;
    field.validator = [&](const std::string& text, int, char32_t added) {
        longest = std::max(longest, text.size());
        return added == U'!' ? U'\0' : added;
    };
    field.SetText(std::string(size_t{1} << 19, 'a') + "!" + std::string(size_t{1} << 19, 'b'));
    EXPECT_EQ(field.GetText().size(), size_t{1} << 20);
    // The last "b" is read before it is added, so the longest text seen is one short of the full
    // 2^20.
    EXPECT_EQ(longest, (size_t{1} << 20) - 1);
    // The two halves meet here, with the "!" between them gone.
    EXPECT_EQ(field.GetText().substr((size_t{1} << 19) - 1, 2), "ab");
}

// A script's validator that fails, or that was stopped for its time, ends the change there: the text stays as it was,
// and the failure is logged once, not again for each character after it.
TEST_F(UiTest, AScriptsValidatorThatFailsEndsTheChange) {
    LuaState lua;
    BindScene(lua.Module());
    BindUi(lua.Module());
    Add(kField);
    // "kept" is set before the validator exists. The indices start at 0, so "c" at 2 is refused
    // after "a" and "b" passed, and neither of those may remain. The variables are global so that
    // Evaluate can read them afterwards.
    ASSERT_TRUE(lua.Run(R"(
        field = Node.Find("field"):GetComponent("InputField")
        field.text = "kept"
        field:SetValidator(function(_, index, added) if index == 2 then error("refused " .. added) end return added end)
        changed, problem = pcall(function() field.text = "abcdef" end))"));
    EXPECT_EQ(lua.Evaluate("changed").ToString(), "false");
    EXPECT_THAT(lua.Evaluate("problem").ToString(), testing::HasSubstr("InputField.text: the validator failed"));
    EXPECT_EQ(lua.Evaluate("field.text").ToString(), "kept");
    // Takes the expected problem out of the log; the fixture's destructor would fail the test if
    // it stayed there.
    EXPECT_THAT(std::exchange(log.problems, {}), ElementsAre(testing::HasSubstr("refused c")));
}

TEST_F(UiTest, AScriptWorksAScreen) {
    LuaState lua;
    BindScene(lua.Module());
    BindUi(lua.Module());
    Add(kField);
    Node& ok = Add(R"({"name": "ok", "components": {"Rect": {"anchor": "top", "size": 200}, "Image": {}, "Button": {}},
        "children": [{"components": {"Text": {}}}]})");
    // The validator answers with the match, so a digit comes back as it is and anything else gives
    // nil, which drops it: "4a1" becomes "41" and the button shows 41 + 1.
    ASSERT_TRUE(lua.Run(R"(
        local field, ok = Node.Find("field"):GetComponent("InputField"), Node.Find("ok")
        field:SetValidator(function(_, _, added) return added:match("%d") end)
        ok:GetComponent("Button").clicked:Add(function()
            ok:GetComponentInChildren("Text").text = tonumber(field.text) + 1
            ok:GetComponent("Rect").sizeDelta = Vec2(400, 100)
            ok:GetComponent("Image").color = "#ff0000"
        end))"));
    Click(kMiddle);
    Type("4a1");
    Click(MiddleOf(ok));
    EXPECT_EQ(ok.GetInChildren<Text>()->GetText(), "42");
    // The button's pivot is at the top, so the new size grows sideways around x 540 and keeps the
    // top edge: 1920 - 100 = 1820.
    EXPECT_EQ(OnScreen(ok), (Rect{340, 1820, 400, 100}));
    EXPECT_EQ(ok.Get<Graphic>()->GetColor(), (Color{1, 0, 0, 1}));
}

}  // namespace
}  // namespace tf
