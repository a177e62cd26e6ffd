/*
 * Pins down how forgiving the level parser is. Sloppy text goes in, and the compact form from
 * ToString shows what was kept. Text it cannot read must throw ParseError, while asking a parsed
 * node for something it lacks throws JsonError.
 */
#include "engine/board/level/my_json.h"

#include <climits>

#include <gtest/gtest.h>

using namespace MatchThree::MyJson;

namespace {

TEST(LevelJson, ReadsLenientlyAndWritesCompactly) {
    // Unquoted, empty and null keys take their values with them, but a missing colon or comma is
    // forgiven, so {a: 1, "b" 2} keeps only b. In a string, a backslash merely keeps the next
    // character: \n reads as n.
    const std::pair<const char*, const char*> cases[] = {
        {R"( { "a" : [1, "x"] } and more)", R"({"a":[1,"x"]})"},
        {"[1 2,,3]", "[1,2,3]"},
        {R"({a: 1, "b" 2})", R"({"b":2})"},
        {R"({"": 1, "Null": 2, "k": 3})", R"({"k":3})"},
        {R"([{"a": 1, "b}, {"c": }])", R"([{"a":1},{}])"},
        {R"(["a\nb\"c\\"])", R"(["anb\"c\\"])"},
        {"[TRUE\r\n,false\t,null\r\n,-2.5e1\r\n]", "[true,false,null,-25]"},
        {"[1\n2]", "[12]"},
    };
    for (const auto& [text, compact] : cases) EXPECT_EQ(Parse(text)->ToString(), compact) << text;
    // Blank text gives no node at all, unlike the text null, which gives a node that is null.
    EXPECT_EQ(Parse(" \t\r\n"), nullptr);
    EXPECT_TRUE(Parse("null")->IsNull());
    EXPECT_TRUE(Parse("\" NULL \"")->IsNull());
}

TEST(LevelJson, NumbersAreTruncatedAndSaturated) {
    const std::pair<const char*, int> cases[] = {{"2.9", 2},         {"-2.9", -2}, {"+3", 3},     {"1e30", INT_MAX},
                                                 {"-1e30", INT_MIN}, {"true", -1}, {"false", -1}, {"null", -1}};
    for (const auto& [text, number] : cases) EXPECT_EQ(Parse(text)->AsInt(), number) << text;
}

TEST(LevelJson, RefusesWhatItCannotRead) {
    const std::string whole = R"({"a": [1, "x\\", {"b": true}]})";
    // Wherever the text is cut, something stays open, even between a backslash and the character
    // it escapes.
    for (size_t length = 1; length < whole.size(); ++length) {
        EXPECT_THROW(Parse(whole.substr(0, length)), ParseError) << length;
    }
    for (const char* text : {R"({"k": 1, "k": 2})", "[1x]", "[}", R"({"a": ]})", "[inf]"}) {
        EXPECT_THROW(Parse(text), ParseError) << text;
    }
    // Nesting this deep must end in an exception and not in an exhausted call stack.
    EXPECT_THROW(Parse(std::string(1000000, '[')), ParseError);

    try {
        Parse("[1,\n2,\nx]");
        ADD_FAILURE();
    } catch (const ParseError& error) {
        EXPECT_STREQ(error.what(), "parse err:[1,\n2,\nx]");
        EXPECT_STREQ(error.cause(), "line 3: expected a value");
    }
}

TEST(LevelJson, AccessorsFailOnMissingOrForeignNodes) {
    const auto root = Parse(R"({"a": [7]})");
    EXPECT_EQ(root->GetDictItem("a").GetArrayItem(0).AsInt(), 7);
    EXPECT_FALSE(root->HaveDictItem("A"));
    EXPECT_THROW(root->GetDictItem("A"), JsonError);
    EXPECT_THROW(root->GetDictItem("a").GetArrayItem(1), JsonError);
    EXPECT_THROW(root->GetListCount(), JsonError);
}

}  // namespace
