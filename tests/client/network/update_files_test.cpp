#include <set>

#include "tests/client/network/hot_update.h"

namespace {

using namespace testing_support;
using nlohmann::json;

// Once a set is applied, a file directly in the patch folder stays only when some key ends in its name, exactly.
TEST_F(HotUpdate, TheAppliedSetKeepsTheFilesItNamesAndNoOthers) {
    json manifest = Publish("new", 7);
    manifest["assets"].push_back({{"key", "deep/kept.txt"}, {"md5", tf::Md5Hex("deep")}, {"size", 4}});
    server.Serve("/new/deep/kept.txt", {"deep"});
    server.Serve("/new/res_manifest", {manifest.dump()});
    for (const char* file : {"kept.txt", "stale.txt", "Data.bundle", "data.bundle.old", "sub/old.txt", "sub/x/y"})
        WriteFile(data / "patches" / file, "before");
    EXPECT_EQ(Launch(), "new new");

    std::set<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "patches")) {
        if (entry.is_regular_file()) left.insert(relative(entry.path(), data / "patches"));
    }
    std::set<std::string> expected = {"res_manifest", "kept.txt", "deep/kept.txt", "sub/old.txt", "sub/x/y"};
    for (const json& asset : manifest["assets"]) expected.insert(asset["key"].get<std::string>());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(ReadFile(data / "patches/kept.txt"), "before");
}

// A set may put a folder where a later one has a file, or a file where it has a folder, as a set applied or as one
// whose update failed and left its files waiting. The later set still moves in.
TEST_F(HotUpdate, WhatAnEarlierSetLeftInTheWayGivesWayToTheFilesOfALaterOne) {
    json good = Publish("new", 7);
    AddFile(good, "new", "deep/kept.txt", "deep");
    const LoopbackServer::Reply stray = {"stray"}, gone = {"gone", 404};
    // Each set has these files in the place of data.bundle and deep/kept.txt.
    const std::pair<std::vector<std::pair<std::string, LoopbackServer::Reply>>, std::string> odd[] = {
        {{{"data.bundle/stray", stray}}, "new shipped"},
        {{{"data.bundle/stray", gone}}, "update_download_error"},
        {{{"data.bundle_dl/stray", gone}}, "update_download_error"},
        {{{"deep", stray}}, "new shipped"},
        {{{"deep", stray}, {"lost", gone}}, "update_download_error"},
    };
    int version = 7;
    const auto offer = [&](json manifest) {
        manifest["version"] = std::to_string(++version);
        server.Serve("/new/res_manifest", {manifest.dump()});
        Reply({{"is_force_update", false}, {"res_version", std::to_string(version)}, {"url", server.Url("/new")}});
    };
    for (const auto& [files, outcome] : odd) {
        const std::string name = files.front().first;
        for (const char* folder : {"patches", "temp"}) std::filesystem::remove_all(data / folder);
        json manifest = good;
        manifest["assets"] = json::array();
        for (const json& asset : good["assets"]) {
            if (asset["key"] == "luascript.bundle") manifest["assets"].push_back(asset);
        }
        for (const auto& [key, reply] : files) {
            manifest["assets"].push_back({{"key", key}, {"md5", tf::Md5Hex("stray")}, {"size", 5}});
            server.Serve("/new/" + key, reply);
        }
        offer(manifest);
        ASSERT_EQ(Launch(), outcome) << name;
        offer(good);
        EXPECT_EQ(Launch(), "new new") << name;
        EXPECT_EQ(ReadFile(data / "patches/deep/kept.txt"), "deep") << name;
        EXPECT_FALSE(exists(data / "temp")) << name;
    }
}

// A set that puts a file where another of its files needs a folder can never move in whole: it is refused before
// anything is written, and the last one applied stays whole and in use.
TEST_F(HotUpdate, ASetWhoseFilesStandInEachOthersWayIsRefused) {
    const json good = Publish("new", 7);
    const std::vector<std::string> sets[] = {{"data.bundle/x"}, {"./data.bundle/x"}, {"deep/x", "deep/x/y"}};
    ASSERT_EQ(Launch(), "new new");
    for (const std::vector<std::string>& keys : sets) {
        json manifest = good;
        manifest["version"] = "8";
        for (const std::string& key : keys) AddFile(manifest, "new", key, "x");
        server.Serve("/new/res_manifest", {manifest.dump()});
        Reply({{"is_force_update", false}, {"res_version", "8"}, {"url", server.Url("/new")}});
        EXPECT_THAT(Launch(), testing::StartsWith("update_")) << keys.back();
        EXPECT_EQ(Launch(/*online=*/false), "new new") << keys.back();
    }
}

}  // namespace
