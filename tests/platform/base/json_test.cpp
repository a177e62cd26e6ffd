#include "platform/base/json.h"

#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace {

using testing::HasSubstr;
using tf::Json;
using tf::JsonError;

std::string Nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

// A list of a million objects is a few megabytes, as a server may send or a big level hold. A parser that looks back
// over the list as each object ends takes hours over it; once through, it takes a second.
TEST(JsonText, ALongListOfObjectsIsReadInOnePass) {
    std::string text = "{\"list\": [";
    for (int i = 0; i < 1000000; ++i) text += R"({"n": 1, "m": {}},)";
    text += "{}]}";
    const Json json = Json::Parse(text, "long.json");
    EXPECT_EQ(json["list"].Items().size(), 1000001u);
    EXPECT_EQ(json["list"].Items()[999999]["n"].AsInt(), 1);
}

// A version answer or a manifest may be an object of a few hundred thousand members within its size limit. A builder
// that looks over the object for each key takes hours over a million; the members keep their order, and a repeated
// key its first place and its last value, as the library's own parser gives them.
TEST(JsonText, AnObjectOfManyMembersIsReadInOnePass) {
    std::string text = "{";
    for (int i = 0; i < 1000000; ++i) text += "\"m" + std::to_string(i) + "\": " + std::to_string(i) + ",";
    text += R"("m5": "again", "last": 0})";
    const std::vector<std::pair<std::string, Json>> members = Json::Parse(text, "wide.json").Members();
    ASSERT_EQ(members.size(), 1000001u);
    EXPECT_EQ(members[999999].first, "m999999");
    EXPECT_EQ(members[999999].second.AsInt(), 999999);
    EXPECT_EQ(members[5].second.AsString(), "again");
    std::string twenty = "{";
    for (int i = 0; i < 20; ++i) twenty += "\"k" + std::to_string(i % 17) + "\": " + std::to_string(i) + ",";
    twenty += R"("k3": {"a": 1, "b": 2, "a": [3]}})";
    for (const std::string& small : {std::string(R"({"a": 1, "b": 2, "a": {"c": 3}})"), twenty}) {
        EXPECT_EQ(Json::Parse(small, "small.json").Raw(), nlohmann::ordered_json::parse(small)) << small;
        EXPECT_EQ(Json::Parse(small, "small.json").Raw().dump(), nlohmann::ordered_json::parse(small).dump());
    }
}

// A text of objects whose keys are drawn from a few, so that keys repeat in small objects and in indexed ones, and
// whose values may be objects again, of fewer members.
std::string RandomText(std::mt19937& dice, int depth, int widest = 40) {
    const char* scalars[] = {
        "0",    "-1", "1.5e3", "18446744073709551615", "-9223372036854775808", "\"\\u00e9\\n\"", "true",
        "null", "[]", "{}"};
    if (depth == 0 || dice() % 3 == 0) return scalars[dice() % std::size(scalars)];
    if (dice() % 4 == 0) {
        std::string list = "[";
        for (int i = 0, count = static_cast<int>(dice() % 4); i < count; ++i)
            list += (i ? "," : "") + RandomText(dice, depth - 1, widest / 4 + 1);
        return list + "]";
    }
    std::string object = "{";
    const int count = static_cast<int>(dice() % (widest + 1));
    const int keys = 1 + static_cast<int>(dice() % (widest * 3 / 4 + 1));
    for (int i = 0; i < count; ++i) {
        object +=
            (i ? ",\"k" : "\"k") + std::to_string(dice() % keys) + "\":" + RandomText(dice, depth - 1, widest / 4 + 1);
    }
    return object + "}";
}

// The builder stands in for the library's own, which looks over an object for each key: over any text that the library
// reads it must give the same tree, in the same order, and refuse the same texts.
TEST(JsonText, EveryTextReadsAsTheLibrarysOwnBuilderReadsIt) {
    std::vector<std::string> texts = {
        "{}",
        "[]",
        "0",
        "-0",
        "-0.0",
        "1E2",
        "1e-7",
        "123456789012345678901234567890",
        "18446744073709551616",
        "-9223372036854775809",
        "1e400",
        "\"\"",
        R"("a\"b\\c\/d\b\f\n\r\t\u0000\u00e9\ud83d\ude00")",
        R"({"": 1, "": 2})",
        R"({"a": {}, "a": []})",
        R"({"a": [], "b": {"a": 1, "a": {"a": 2}}, "a": 3})",
        R"({"\u0061": 1, "a": 2})",
        R"([{}, [], [{}], {"x": [{}]}])",
        " \n{ \"a\" : [ 1 , 2 ] }\t",
        "/* c */ {\"a\": 1} // c",
        // Refused by both.
        "",
        "{",
        "}",
        "[1,]",
        R"({"a": 1,})",
        R"({"a" 1})",
        R"({a: 1})",
        "01",
        "1.",
        ".5",
        "+1",
        "0x10",
        "NaN",
        R"("\x")",
        R"("\ud83d")",
        R"("\ude00")",
        "\"\x01\"",
        "\"\xff\"",
        "[1] [2]",
        "nul",
        "{\"a\": 1}}",
        "/* open",
        "[" + std::string(127, '[') + std::string(127, ']') + "]",
    };
    // Keys that repeat before an object is indexed, as it is indexed and after; and a repeated key over an open value.
    for (const int members : {15, 16, 17, 40}) {
        for (const int again : {0, 14, 15, 16, 39}) {
            std::string text = "{";
            for (int i = 0; i < members; ++i) text += "\"m" + std::to_string(i) + "\": " + std::to_string(i) + ",";
            texts.push_back(text + "\"m" + std::to_string(again) + R"(": {"m0": [1, {"m0": 2}]}, "z": 0})");
        }
    }
    std::mt19937 dice(7);
    for (int i = 0; i < 2000; ++i) texts.push_back(RandomText(dice, 1 + i % 5));
    for (const std::string& text : texts) {
        std::optional<nlohmann::ordered_json> expected;
        try {
            expected = nlohmann::ordered_json::parse(text, nullptr, true, /*ignore_comments=*/true);
        } catch (const nlohmann::ordered_json::exception&) {
        }
        if (!expected) {
            EXPECT_THROW(Json::Parse(text, "t.json"), JsonError) << text;
            continue;
        }
        const Json json = Json::Parse(text, "t.json");
        EXPECT_EQ(json.Raw(), *expected) << text;
        EXPECT_EQ(json.Raw().dump(), expected->dump()) << text;
    }
}

// The readers recurse, so the stack bounds the nesting; what content nests is far from the limit.
TEST(JsonText, NestingIsBoundedWhereverItIs) {
    EXPECT_TRUE(Json::Parse(Nested(100), "deep.json").IsArray());
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i < 100000; ++i) text += R"({"a": )";
        return text;
    }();
    for (const std::string& text : {Nested(100000), std::string(100000, '['), deepObject, "[1, " + Nested(200) + "]"}) {
        EXPECT_THAT([&] { Json::Parse(text, "deep.json"); },
                    testing::ThrowsMessage<JsonError>(HasSubstr("deep.json: nested too deeply")));
    }
    EXPECT_THAT([&] { Json::Parse("[1, 2", "cut.json"); }, testing::ThrowsMessage<JsonError>(HasSubstr("cut.json")));
    EXPECT_EQ(Json::Parse("// a note\n{\"a\": /* one */ 1}", "notes.json")["a"].AsInt(), 1);
}

}  // namespace
