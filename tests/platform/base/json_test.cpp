#include "platform/base/json.h"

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
