/*
 * Packs a small game from source files and checks the bundles, the manifest, the error messages
 * and the published updates. Most packer tests start from kGame, change a file or two, pack again
 * and compare names or bytes. Pack returns the names of the bundles it made, which is how the
 * tests see what was left alone. The last test needs no files and expands archetypes in memory.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/assets/bundle.h"
#include "platform/crypto/md5.h"
#include "platform/storage/files.h"
#include "tests/tools/pack/sample_content.h"
#include "tools/pack/archetypes.h"

namespace pack {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing_support::ReadFile;
using testing_support::SampleContent;

// The references form a chain: the town and the pack's snow need the lamp, the lamp needs dot_1,
// and dot_1 lives in the atlas "things". The @ in "mail @ home" has no name attached and is plain
// text.
const SampleContent::Sources kGame = {
    {"settings.json", R"({"platform": "linux"})"},
    {"lua/main.lua", "print 'secret'"},
    {"art/things/a.svg", R"(<svg><sprite name="dot_{i}" each="1..2" size="4"/></svg>)"},
    {"sounds/a.sound", "sound pop\n noise"},
    {"templates/lamp.json", R"({"sprite": "@dot_1"})"},
    {"scenes/town.json", R"({"has": ["@lamp", "mail @ home"]})"},
    {"packs/winter/pack.json", R"({"version": "1.2"})"},
    {"packs/winter/templates/snow.json", R"({"has": "@lamp"})"},
};

// Returns the entry's bytes as a string of its own, so the bundle can close at the end of the
// call.
std::string Entry(const Path& bundle, const std::string& name) {
    return tf::Bundle(bundle).Load<tf::TextAsset>(name)->bytes;
}

TEST(Packer, TheManifestListsWhatEachBundleNeedsThroughOthers) {
    const SampleContent content;
    content.Pack(kGame);
    const Json manifest = Json::parse(Entry(content.packed / "bundles/bundles", "AssetBundleManifest.manifest"));
    // The town names just the lamp; "things" comes in through the lamp's sprite.
    EXPECT_EQ(manifest["town.bundle"], Json::array({"lamp.bundle", "things.bundle"}));
    EXPECT_EQ(manifest["snow.bundle"], manifest["town.bundle"]);
    EXPECT_EQ(manifest["things.bundle"], Json::array());
    // The manifest knows the pack's bundle, but the game's own build does not contain it.
    EXPECT_FALSE(exists(content.packed / "bundles/snow.bundle"));
    EXPECT_EQ(Entry(content.packed / "bundles/data.bundle", "sprites_map.txt"),
              "atlas: things\nsprites: 2\ndot_1;dot_2\n");
}

TEST(Packer, MakesOnlyWhatChangedAndAlwaysTheSameBytes) {
    const SampleContent content;
    content.Pack(kGame);
    EXPECT_THAT(content.Pack(), IsEmpty());
    // The lamp refers to its sprite by name, so a new size for the dots does not remake
    // lamp.bundle.
    EXPECT_THAT(content.Pack({{"art/things/a.svg", R"(<svg><sprite name="dot_{i}" each="1..2" size="5"/></svg>)"}}),
                ElementsAre("things.bundle"));
    // A damaged output is noticed and made again although its source did not change. The manifest,
    // "bundles", is remade because the town is gone.
    testing_support::WriteFile(content.packed / "bundles/lamp.bundle", "damaged");
    remove(content.source / "scenes/town.json");
    EXPECT_THAT(content.Pack(), ElementsAre("bundles", "lamp.bundle"));

    const Path again = content.folder / "again";
    BuildContent(content.source, content.keys, again);
    // Compares the folder that grew step by step with one built from nothing. A town.bundle left
    // behind would have no partner in the new folder, and ReadFile would throw.
    for (const Path& file : tf::files::ListFilesDeep(content.packed)) {
        EXPECT_EQ(ReadFile(file), ReadFile(again / file.lexically_relative(content.packed))) << file;
        EXPECT_THAT(ReadFile(file), Not(HasSubstr("PRIVATE KEY")));
    }
    EXPECT_THAT(Entry(again / "bundles/luascript.bundle", "main.lua.bytes"), Not(HasSubstr("secret")));
}

TEST(Packer, NamesTheFileAndTheFaultOfBadSources) {
    // Each of these nests 100000 levels deep in another reader: JSON lists, brackets in an
    // expression, signs in an expression, and SVG groups. They have to end in an error message,
    // not in an exhausted stack.
    const std::string deepList = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepSum = R"({"a": "${)" + std::string(100000, '(') + "1" + std::string(100000, ')') + R"(}"})";
    const std::string deepSign = R"({"a": "${)" + std::string(100000, '-') + R"(1}"})";
    std::string deepArt = R"(<svg><sprite name="x" size="1">)";
    for (int depth = 0; depth < 100000; ++depth) deepArt += "<g>";
    for (int depth = 0; depth < 100000; ++depth) deepArt += "</g>";
    deepArt += "</sprite></svg>";
    // Holds bare pointers, some of them into the strings above, so those strings must outlive the
    // table. Each row adds or replaces one file of kGame, and the error must name both that file
    // and the fault. Names clash regardless of case and folder, as Lamp and MAIN show.
    const struct {
        const char* file;
        const char* text;
        const char* fault;
    } cases[] = {
        {"templates/x.json", "{", "parse error"},
        {"templates/x.json", deepList.c_str(), "nested too deeply"},
        {"templates/x.json", deepSum.c_str(), "nested too deeply"},
        {"templates/x.json", deepSign.c_str(), "nested too deeply"},
        {"templates/x.json", R"({"a": "@nothing"})", "nothing is named @nothing"},
        {"templates/x.json", R"({"a": "@snow"})", "only in a content pack"},
        {"templates/x.json", R"({"a": "$size"})", "no parameter size"},
        {"templates/x.json", R"({"$use": "nothing"})", "no archetype nothing"},
        {"templates/x.family.json", R"({"archetype": {"body": 1}, "members": {"../x": {}}})", "not a name"},
        {"templates/z/Lamp.json", "{}", "also used by"},
        {"lua/z/MAIN.lua", "", "also used by"},
        {"settings.json", "[]", "array"},
        {"art/things/x.svg", "<svg>\n<g></svg>", ":2:"},
        {"art/things/x.svg", deepArt.c_str(), "nested too deeply"},
        {"art/things/x.svg", R"(<svg><sprite name="dot_1" size="1"/></svg>)", "also in"},
        {"art/things/x.svg", R"(<svg><sprite name="Big" size="1"/></svg>)", "a-z"},
        {"art/things/x.svg", R"(<svg><sprite name="x" size="99999"/></svg>)", "size"},
        {"art/things/x.svg", R"(<svg><sprite name="x" like="x"/></svg>)", "like itself"},
        {"art/things/x.svg", R"(<svg><sprite name="x" size="1"><draw sprite="x"/></sprite></svg>)", "draws itself"},
        {"art/things/x.svg", R"*(<svg><sprite name="x" size="1"><g fill="url(#y)"/></sprite></svg>)*", "named y"},
        {"sounds/x.sound", "sound x\n kazoo C4", "line 2: there is no instrument kazoo"},
        {"sounds/x.sound", "sound x\n sine C4 loud=1", "no option loud"},
        {"sounds/x.sound", "sound x", "silent"},
    };
    const SampleContent content;
    for (const auto& [file, text, fault] : cases) {
        // Clears the sources so that the bad file of one case cannot cause the error of the next.
        remove_all(content.source);
        content.Write(kGame);
        content.Write({{file, text}});
        EXPECT_THAT([&] { content.Pack(); },
                    testing::ThrowsMessage<std::exception>(AllOf(HasSubstr(file), HasSubstr(fault))));
    }
}

TEST(Packer, PublishesTheChangedBundlesAsAnUpdateAndAPackWithItsDescription) {
    const SampleContent content;
    content.Pack(kGame);
    // Written but not packed: content.packed has to stay the old build, or there would be no
    // difference from "latest" to publish.
    content.Write({{"lua/main.lua", "print 'patched'"}});
    const Path latest = content.folder / "latest";
    const Path www = content.folder / "www";
    BuildContent(content.source, content.keys, latest);
    PublishUpdate(content.packed, latest, 12, www);
    const Json manifest = ReadJson(www / "res_manifest");
    const std::string scripts = ReadFile(www / "luascript.bundle");
    EXPECT_EQ(manifest["version"], "12");
    // Only the script bundle differs between the two builds. Its hash and size are taken from the
    // published file itself, as a client would download it.
    EXPECT_THAT(manifest["assets"], ElementsAre(Json{{"key", "luascript.bundle"},
                                                     {"md5", tf::Md5Hex(scripts)},
                                                     {"compressed", false},
                                                     {"size", scripts.size()}}));

    PublishContentPack(content.source, "winter", content.keys, www);
    // The folder 1.2 comes from the version in the pack's own pack.json.
    const Json description = ReadJson(www / "winter/1.2/dlcpack.json");
    const std::string snow = ReadFile(www / "winter/1.2/snow.bundle");
    // The pack sets no upper limit for the app's version, which is written as "*".
    EXPECT_EQ(description["app_version_max"], "*");
    EXPECT_THAT(description["assets"],
                ElementsAre(Json{{"asset", "snow.bundle"}, {"md5", tf::Md5Hex(snow)}, {"size", snow.size()}}));

    // The sources are the same as before; the different keys alone make the update fail.
    BuildContent(content.source, content.folder / "other keys", latest);
    EXPECT_THROW(PublishUpdate(content.packed, latest, 13, www), std::runtime_error);
}

TEST(Archetypes, ExpandParametersExpressionsRepetitionsAndConditions) {
    Archetypes archetypes;
    // The default for h is an expression over w, so it follows whatever w the user passes: 4 by
    // default, and 10 when w is 5.
    archetypes.Add("box", Json::parse(R"({"params": {"w": 2, "h": "${w * 2}"}, "body": {"w": "$w", "h": "$h"}})"));
    // "$0.99" stays because no parameter name follows the $. Comparisons give 1 or 0, and sin
    // takes degrees. Adding to a colour works in percent: +100 goes all the way to white, and -50
    // halves 80, 40 and 20 to 40, 20 and 10 but keeps the alpha 77. A null in "$with" removes a
    // key, a range may count down, "$all" splices its items into the list, and a false "$if" drops
    // the whole element or key.
    const std::pair<const char*, const char*> cases[] = {
        {R"(["$name", "a_${name}", "$0.99"])", R"(["lamp", "a_lamp", "$0.99"])"},
        {R"(["${1 + 2 * -3}", "${(1 + 2) / 2}", "${7 % 4 >= 3}", "${name != 'lamp'}"])", "[-5, 1.5, 1, 0]"},
        {R"(["${max(1, sin(90) * 4)}", "${#f00 + 100}", "${#80402077 - 50}"])", R"([4, "#ffffff", "#40201077"])"},
        {R"({"$use": "box", "w": 5})", R"({"w": 5, "h": 10})"},
        {R"({"$use": "box", "$with": {"w": null, "d": 1}})", R"({"h": 4, "d": 1})"},
        {R"([0, {"$each": "i", "in": "3..1", "make": "f${i}"}, {"$all": [4, 5]}])", R"([0, "f3", "f2", "f1", 4, 5])"},
        {R"([{"$each": "r", "in": [{"n": 0}, {"n": 2}], "make": {"$if": "$n", "n": "$n"}}])", R"([{"n": 2}])"},
        {R"({"a": {"$if": false}, "b": {"$if": true}})", R"({"b": {}})"},
    };
    for (const auto& [source, expected] : cases) {
        // Compares the text, since JSON values would count 1 and 1.0 as equal.
        EXPECT_EQ(archetypes.Expand(Json::parse(source), "lamp").dump(), Json::parse(expected).dump());
    }
}

}  // namespace
}  // namespace pack
