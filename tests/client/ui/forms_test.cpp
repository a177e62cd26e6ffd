/*
 * Tests the checks on typed text: the word filter, the identity numbers and the form fields that
 * show their verdicts. The filter is the one that GameApp owns, so a test adds its words to those
 * of the shipped lists. The form tests set or post text into input fields and then look at which
 * marker nodes are active. Tests that swap the file system or cause logged problems must put
 * things right before they end.
 */
#include "client/shell/files/file_system.h"
#include "client/shell/root/game_app.h"
#include "client/ui/forms/dirty_words_manager.h"
#include "client/ui/forms/validators.h"
#include "tests/client/ui/client_ui_test.h"

namespace {

TEST_F(ClientUiTest, TheFilterMasksEachWordWithOneStar) {
    DirtyWordsManager& filter = *GameApp::App().DirtyWordsMgr;
    // Separators are ignored in the words as in the text, so x.y.z also catches xyz. The word that
    // ends in a space does not catch its own text.
    for (const char* word : {"bad", "ab", "x.y.z", "y", "never "}) filter.AddWord(word);
    // The search takes the first match from the left and goes on behind it: in abad it masks ab,
    // and the remaining ad is no word. In xy the attempt from x runs out of text, so it starts
    // again at y, which is a word by itself. Case matters, so BAD passes. Mudwump and the Chinese
    // word come from the shipped lists.
    const std::pair<std::string, std::string> cases[] = {
        {"so bad!", "so *!"}, {"b a d", "*"},
        {"b.a.d.q", "*.q"},   {"BAD", "BAD"},
        {"abad", "*ad"},      {"ba", "ba"},
        {"   ", "   "},       {"never ", "never "},
        {"xyz", "*"},         {"xy", "x*"},  // a word inside a partial match that reaches the end
        {"mudwump", "*"},     {"한 坏·蛋瓜 한", "한 * 한"},
    };
    for (const auto& [text, masked] : cases) {
        EXPECT_EQ(filter.Filter(text), masked);
        // The two calls must agree: a text is forbidden exactly when masking changes it.
        EXPECT_EQ(filter.IsForbidden(text), text != masked) << text;
    }
    EXPECT_EQ(Eval("GameApp.App.DirtyWordsMgr:Filter('old grumbo')"), "old *");
    EXPECT_THROW(filter.LoadFromFile("no_such_list.txt"), std::runtime_error);
    // The failed load leaves problems in the log that the fixture would not accept.
    TakeProblems();
}

TEST_F(ClientUiTest, TheFilterGivesBackTheBytesItDidNotMask) {
    DirtyWordsManager& filter = *GameApp::App().DirtyWordsMgr;
    filter.AddWord("bad");
    // Malformed bytes outside a match must come back untouched, including a lone surrogate and an
    // overlong form. The literal with the truncated character is split in two because a hex escape
    // would otherwise swallow the a and d that follow.
    const std::pair<std::string, std::string> cases[] = {
        {"ok \xff\xfe", "ok \xff\xfe"},
        {"\xc3(bad\xc0\xaf", "\xc3(*\xc0\xaf"},
        {"b\xe2\x82"
         "ad",
         "*"},  // a truncated character is a separator, as a space is
        {"\xed\xa0\x80", "\xed\xa0\x80"},
    };
    for (const auto& [text, masked] : cases) EXPECT_EQ(filter.Filter(text), masked) << text;
    EXPECT_FALSE(filter.IsForbidden("\xff\xfe"));
}

// Blank is all white space of Unicode, and such a text is answered without the word lists.
TEST_F(ClientUiTest, ABlankTextNeedsNoWordList) {
    DirtyWordsManager& filter = *GameApp::App().DirtyWordsMgr;
    const std::shared_ptr<FileSystem> shipped = FileSystem::Current();
    // An empty file system makes any attempt to load the lists fail, which shows whether a call
    // needs them.
    FileSystem::SetCurrent(std::make_shared<FileSystem>());
    for (const std::string blank : {"", " \t\r\n", "\u3000", "\u00a0 \u2003\u202f\u205f\u2028\u0085"}) {
        EXPECT_EQ(filter.Filter(blank), blank);
        EXPECT_FALSE(filter.IsForbidden(blank));
    }
    // One character that is not blank is enough to need the lists.
    EXPECT_THROW(filter.Filter("\u3000a"), std::runtime_error);
    FileSystem::SetCurrent(shipped);
    // The same filter works once the files are back, so a failed load is not remembered.
    EXPECT_EQ(filter.Filter("\u3000a"), "\u3000a");
}

TEST(IdentityNumber, NeedsAProvinceADateAndItsCheckCharacter) {
    // For the first number the weighted sum of the 17 digits is 167, and 167 mod 11 = 2 stands for
    // X, so a final 1 is wrong. The numbers with 29 February 1900, 30 February 1999 and province
    // 66 have correct check characters, so each fails for its date or province alone. The 15-digit
    // form has a two-digit year and no check character.
    const std::pair<std::string, bool> cases[] = {
        {"11010519491231002X", true},  {"11010519491231002x", true},  {"110105194912310021", false},
        {"110105200002290005", true},  {"110105190002290009", false}, {"110105199902300007", false},
        {"660105194912310027", false}, {"01010519491231002X", false}, {"1101051949123100 X", false},
        {"110105990228001", true},     {"110105990230001", false},    {"100105990228001", false},
        {"+10105990228001", false},    {"1101059902280011", false},
    };
    for (const auto& [id, valid] : cases) {
        // The lengths differ, so at most one of the two checks can accept a number.
        EXPECT_EQ(MatchCNAntiAddictionLogin::CheckIDCard18(id) || MatchCNAntiAddictionLogin::CheckIDCard15(id), valid)
            << id;
    }
}

TEST_F(ClientUiTest, TheRealNameFormEnablesItsButtonForAValidPair) {
    tf::Node& form = Show(R"({"components": {"MatchCNAntiAddictionLogin": {
        "InputFieldName": "name", "InputFieldIDCard": "id", "button_gray": "gray", "button_green": "green",
        "name_right": "a", "name_wrong": "b", "id_right": "c", "id_wrong": "d"}}, "children": [
        {"name": "name", "components": {"InputField": {"onValueChanged": [{"target": "..", "method": "OnNameChanged"}]}}},
        {"name": "id", "components": {"InputField": {"onValueChanged": [{"target": "..", "method": "OnIDCardChanged"}]}}},
        {"name": "gray", "components": {"Button": {}}}, {"name": "green", "components": {"Button": {}}},
        {"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}]})");
    Frames(1);
    form.Find("id")->Get<tf::InputField>()->SetText("11010519491231002X");
    EXPECT_THAT(log.lines, testing::Contains("check18:True"));
    // A valid number alone leaves the grey button, and the name is not marked wrong before it has
    // been typed.
    EXPECT_TRUE(form.Find("c")->IsActive() && form.Find("gray")->IsActive() && !form.Find("b")->IsActive());

    // A name needs two to six Chinese characters and nothing else. The identity number stays valid
    // throughout, so the green button follows the name alone.
    const std::pair<std::string, bool> names[] = {{"三叶", true},         {"三", false},
                                                  {"一二三四五六", true}, {"一二三四五六七", false},
                                                  {"三叶a", false},       {"三叶 ", false}};
    for (const auto& [name, valid] : names) {
        form.Find("name")->Get<tf::InputField>()->SetText(name);
        EXPECT_EQ(form.Find("green")->IsActive(), valid) << name;
        EXPECT_EQ(form.Find("b")->IsActive(), !valid) << name;
    }
}

TEST_F(ClientUiTest, FieldsMarkAddressesAndNames) {
    struct Case {
        std::string method;
        std::string text;
        bool valid;
    };
    // Underscores and hyphens may stand before the @ sign, but a dot may not, and the domain needs
    // a dot without an empty part. For OnInputChange a single space is enough.
    const Case cases[] = {
        {"OnEndEditInput", "a_1-b@example.co.uk", true},
        {"OnEndEditInput", "a@example", false},
        {"OnEndEditInput", "a b@example.org", false},
        {"OnEndEditInput", "a@example..org", false},
        {"OnEndEditInput", "a.b@example.org", false},
        {"OnEndEditInput", "a@b@example.org", false},
        {"OnInputChange", " ", true},
        {"OnInputChange", "", false},
    };
    tf::Node& field = Show(R"({"children": [{"name": "right"}, {"name": "wrong"}], "components": {"InputField": {},
        "MatchEmail": {"right": "right", "wrong": "wrong", "InputField": "."},
        "MatchName": {"right": "right", "wrong": "wrong", "InputField": "."}}})");
    for (const auto& [method, text, valid] : cases) {
        field.Get<tf::InputField>()->SetText(text);
        // Both validators sit on the same node, and the name of the message picks the one that
        // answers.
        field.SendMessage(method);
        EXPECT_EQ(field.Find("right")->IsActive(), valid) << text;
        EXPECT_EQ(field.Find("wrong")->IsActive(), !valid) << text;
    }
}

TEST_F(ClientUiTest, AFilteredFieldDropsPunctuation) {
    tf::Node& field = Show(R"({"components": {"Image": {}, "InputField": {}, "InputFilter": {}}})");
    // The field must have the focus before posted text can reach it.
    Click(kMiddle);
    tf::Input::PostText("a/_？.三 %é\"　");
    Frames(1);
    // Underscore, dot and letters of other scripts stay; the slash, per cent sign, quote,
    // full-width question mark and both kinds of space go.
    EXPECT_EQ(field.Get<tf::InputField>()->GetText(), "a_.三é");
}

}  // namespace
