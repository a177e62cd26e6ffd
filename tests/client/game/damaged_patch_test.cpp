// A hot update is checked by the hashes that its own manifest gives, so whoever answers the client can make it keep
// any bytes under any name. The game must still start and play on what it shipped with.
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "client/shell/files/file_system.h"
#include "client/shell/root/game_app.h"
#include "client/shell/update/game_res_mgr.h"
#include "platform/assets/archive.h"
#include "platform/crypto/md5.h"
#include "platform/host/application.h"
#include "platform/storage/preferences.h"
#include "tests/client/fixtures/client_test.h"

namespace {

using testing::HasSubstr;

const std::string kTown = "/Canvas/TownHud(Clone)/";
const std::string kList = "/Canvas/LevelList(Clone)/";

class DamagedPatch : public testing_support::ClientTest {
protected:
    static bool Shows(const std::string& path) {
        const tf::Node* node = tf::Node::FindInWorld(path);
        return node && node->IsActiveInWorld();
    }

    // The shipped bundle with each entry that `change` answers for replaced.
    static std::string Rebuilt(const std::string& bundle,
                               const std::function<std::optional<std::string>(const std::string&)>& change) {
        const tf::Archive archive(PackedContent() / "bundles" / bundle);
        std::vector<tf::ArchiveEntry> entries;
        for (size_t i = 0; i < archive.Paths().size(); ++i) {
            const std::string& path = archive.Paths()[i];
            entries.push_back({path, change(path).value_or(archive.Read(i))});
        }
        return tf::MakeArchive(entries);
    }

    // As an applied update leaves its files, with hashes that match them.
    void Apply(const std::string& key, const std::string& bytes) {
        testing_support::WriteFile(data / "patches" / key, bytes);
        const nlohmann::json manifest = {
            {"version", "7"}, {"assets", {{{"key", key}, {"md5", tf::Md5Hex(bytes)}, {"size", bytes.size()}}}}};
        testing_support::WriteFile(data / "patches/res_manifest", manifest.dump());
        tf::Prefs().SetString(GameResMgr::KEY_RES_APP_VERSION_INFO, tf::Application::Version());
        tf::Prefs().SetInt(GameResMgr::KEY_RES_VERSION_INFO, 7);
        ASSERT_TRUE(tf::Prefs().Save());
    }
};

TEST_F(DamagedPatch, TheGameStartsAndPlaysOnWhatItShippedWith) {
    const auto cut = [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); };
    const auto entry = [](const std::string& bundle, const std::string& name) {
        const tf::Archive archive(PackedContent() / "bundles" / bundle);
        return archive.Read(std::ranges::find(archive.Paths(), name) - archive.Paths().begin());
    };
    const std::pair<std::string, std::string> damages[] = {
        {"font.bundle",
         Rebuilt("font.bundle", [&](const std::string& path) { return cut(entry("font.bundle", path)); })},
        {"shader.bundle", Rebuilt("shader.bundle", [](const std::string&) { return "// blend: Nowhere\n{"; })},
        {"ui.bundle", Rebuilt("ui.bundle",
                              [&](const std::string& path) -> std::optional<std::string> {
                                  if (!path.ends_with(".png")) return std::nullopt;
                                  return cut(entry("ui.bundle", path));
                              })},
        {"TownHud.bundle", Rebuilt("TownHud.bundle", [](const std::string&) { return "[]"; })},
        {"Town.bundle",
         Rebuilt("Town.bundle",
                 [](const std::string&) { return R"({"components": {"Image": {"sprite": "@gone"}}})"; })},
        {"sounds.bundle", Rebuilt("sounds.bundle", [](const std::string&) { return "RIFF"; })},
    };
    for (const auto& [key, bytes] : damages) {
        Restart();
        ASSERT_NO_FATAL_FAILURE(Apply(key, bytes));
        app->Start();
        ASSERT_TRUE(Await([] { return !tf::Node::FindInWorld("LoadingPanel") && Shows(kTown + "play"); })) << key;
        Pass(0.5f);
        Click(kTown + "play");
        EXPECT_TRUE(Await([] { return Shows(kList); })) << key;
        EXPECT_THAT(log.problems, testing::Contains(HasSubstr("failed its check"))) << key;
        log.problems.clear();
    }
}

// A start reads the applied manifest once, for its version and for its files, so that what it mounts is the set whose
// version it checked, whatever the file holds by then.
TEST_F(DamagedPatch, TheSetWhoseVersionWasCheckedIsTheOneMounted) {
    Restart();
    ASSERT_NO_FATAL_FAILURE(Apply("extra.txt", "patched"));
    app->Start();
    ASSERT_TRUE(Await([] { return Shows(kTown + "play"); }));
    GameResMgr::Instance().Initialize();
    testing_support::WriteFile(data / "patches/other.txt", "other");
    testing_support::WriteFile(data / "patches/res_manifest",
                               R"({"version": "7", "assets": [{"key": "other.txt", "md5": "", "size": 5}]})");
    GameApp::App().InitBundleResource();
    EXPECT_EQ(GameApp::Fs()->LoadText("extra.txt"), "patched");
    EXPECT_EQ(GameApp::Fs()->LoadText("other.txt"), std::nullopt);
}

}  // namespace
