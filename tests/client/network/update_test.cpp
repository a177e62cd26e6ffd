#include "client/shell/update/game_res_mgr.h"
#include "platform/assets/archive.h"
#include "platform/crypto/md5.h"
#include "platform/host/application.h"
#include "tests/client/network/hot_update.h"

namespace {

using namespace testing_support;
using nlohmann::json;
using testing::AnyOf;
using testing::HasSubstr;

TEST_F(HotUpdate, TheBuiltProgramRunsThePatchedScriptAlsoAfterARestart) {
    Publish("new", 7);
    const TempFolder home;
    const std::string run = (BuildFolder() / "bin/trefoil").string() + " --headless --frames 5000 --content " +
                            game.packed.string() + " --data " + home.Path().string() + " >" + (data / "out").string();
    for (int start = 0; start < 2; ++start) {
        ASSERT_EQ(std::system(run.c_str()), 0);
        EXPECT_EQ(ReadFile(data / "out"), "new new\n");
    }
    EXPECT_EQ(server.RequestsFor("/new/res_manifest").size(), 1u);

    const LoopbackServer::Request check = server.RequestsFor("/version").at(1);
    EXPECT_EQ(check.contentType, "application/json");
    EXPECT_THAT(Util::GZipDecompressString(json::parse(check.body)["payload"].get<std::string>()),
                HasSubstr(R"("app_version":"1.2","res_version":"7","device_id":")"));
}

// A server that trickles its answer is waited for a few seconds, and then the game plays with what it has; one that
// trickles a file keeps the update going, but the player can still quit.
TEST_F(HotUpdate, TheBuiltProgramPlaysOrQuitsWhileTheServerTrickles) {
    Publish("new", 7);
    const TempFolder home;
    const auto run = [&](int frames) {
        const std::string command = (BuildFolder() / "bin/trefoil").string() + " --headless --frames " +
                                    std::to_string(frames) + " --content " + game.packed.string() + " --data " +
                                    home.Path().string() + " >" + (data / "out").string();
        return std::system(command.c_str());
    };
    server.Serve("/new/data.bundle", {.body = Published("new/data.bundle"), .trickle = true});
    EXPECT_EQ(run(300), 0);
    EXPECT_EQ(ReadFile(data / "out"), "");
    server.Serve("/version",
                 {.body = "\"" + Util::GZipCompressString(R"({"is_force_update": false})") + "\"", .trickle = true});
    EXPECT_EQ(run(1000), 0);
    EXPECT_EQ(ReadFile(data / "out"), "shipped shipped\n");
}

TEST_F(HotUpdate, AForcedUpdateBlocksUntilTheServerLiftsIt) {
    Reply({{"is_force_update", true}, {"forceupdate_app_version", "1.10"}});
    EXPECT_EQ(Launch(), "force_update_tips");
    server.Serve("/version", {"down", 500});
    EXPECT_EQ(Launch(), "force_update_tips");
    Reply({{"is_force_update", 1}});
    EXPECT_EQ(Launch(), "shipped shipped");
}

TEST_F(HotUpdate, ACutDownloadResumesAndTheRetryButtonGoesOn) {
    Publish("new", 7);
    const std::string bundle = Published("new/data.bundle");
    server.Serve("/new/data.bundle", {.body = bundle, .cutAfter = 100});
    EXPECT_EQ(Launch(), "update_download_error");
    EXPECT_EQ(server.RequestsFor("/new/data.bundle").size(), 4u);
    server.Serve("/new/data.bundle", {bundle});
    Click("content/OK");
    EXPECT_EQ(Outcome(), "new new");
    EXPECT_EQ(server.RequestsFor("/new/data.bundle").back().range, "bytes=100-");
    EXPECT_FALSE(exists(data / "temp"));
}

// A killed update may leave the part of a file of the set that it fetched, and the next start be offered another set,
// whose file of that name is a little longer: the part is not taken for the start of that file.
TEST_F(HotUpdate, APartLeftByTheDownloadOfAnotherSetIsNotResumed) {
    PackSet("ol", game.folder / "ol");
    const std::string part = ReadFile(game.folder / "ol/bundles/data.bundle");
    Publish("new", 7);
    ASSERT_LT(part.size(), Published("new/data.bundle").size());
    WriteFile(data / "temp/data.bundle_dl", part);
    EXPECT_EQ(Launch(), "new new");
    EXPECT_EQ(server.RequestsFor("/new/data.bundle").back().range, "bytes=0-");
}

// The part of a file of the same set goes on where it stopped, and is kept once its hash, taken beside the frames for
// a file this large, is right.
TEST_F(HotUpdate, APartOfTheSameSetLeftByAnEarlierStartIsResumedAndKept) {
    json manifest = Publish("new", 7);
    const std::string large(3 << 20, 'l');
    AddFile(manifest, "new", "large.bin", large);
    server.Serve("/new/res_manifest", {manifest.dump()});
    WriteFile(data / "temp/large.bin_dl", large.substr(0, 1 << 20));
    EXPECT_EQ(Launch(), "new new");
    const std::vector<LoopbackServer::Request> requests = server.RequestsFor("/new/large.bin");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].range, "bytes=1048576-");
    EXPECT_EQ(ReadFile(data / "patches/large.bin"), large);
}

TEST_F(HotUpdate, AnIgnoredRangeOrAnOverlongPartialFileStillEndsWell) {
    Publish("new", 7);
    server.Serve("/new/data.bundle", {.body = Published("new/data.bundle"), .ignoreRange = true});
    WriteFile(data / "temp/data.bundle_dl", "stale");
    WriteFile(data / "temp/luascript.bundle_dl", std::string(100000, 'x'));
    EXPECT_EQ(Launch(), "new new");
}

TEST_F(HotUpdate, AHostileServerGetsNothingWrittenOrRun) {
    const json good = Publish("new", 7);
    WriteFile(data / "IAP", "orders");
    const auto with = [&](const char* pointer, const json& value) {
        json manifest = good;
        manifest[json::json_pointer(pointer)] = value;
        return manifest;
    };
    const std::string key = good["assets"][0]["key"];
    const LoopbackServer::Reply file = {Published("new/" + key)};
    const std::pair<json, LoopbackServer::Reply> attacks[] = {
        {with("/assets/0/key", "../IAP"), file},
        {with("/assets/0/key", (game.folder / "outside").string()), file},
        {with("/packageUrl", ".."), file},
        {with("/packageUrl", "dlc"), file},
        {with("/packageUrl", "IAP_NoticeServerStatus"), file},
        {with("/packageUrl", "notes"), file},
        {with("/assets/0/md5", std::string(32, '0')), file},
        {with("/assets/0/size", INT64_MAX), file},
        {good, {"<h1>Sorry</h1>", 500}},
        {good, {"<h1>Sorry</h1>", 200}},
        {good, {file.body + "more"}},
        {good, {.body = std::string(1 << 20, 'x'), .endless = true}},
    };
    for (const auto& [manifest, reply] : attacks) {
        // A good copy left by an earlier round would spare the download.
        std::filesystem::remove_all(data / "temp");
        server.Serve("/new/res_manifest", {manifest.dump()});
        server.Serve("/new/" + key, reply);
        EXPECT_THAT(Launch(), testing::StartsWith("update_")) << manifest;
        EXPECT_EQ(Launch(/*online=*/false), "shipped shipped") << manifest;
        EXPECT_EQ(ReadFile(data / "IAP"), "orders");
        EXPECT_FALSE(exists(game.folder / "outside"));
    }
    // None of them turned the update off.
    server.Serve("/new/res_manifest", {good.dump()});
    server.Serve("/new/" + key, file);
    EXPECT_EQ(Launch(), "new new");
    EXPECT_EQ(ReadFile(data / "IAP"), "orders");
}

// Statuses that a file server should not give for a whole file: no content, not modified, or a part not asked for.
TEST_F(HotUpdate, AnOddStatusForAFileIsNeverTakenForIt) {
    Publish("new", 7);
    const std::string bundle = Published("new/data.bundle");
    for (const LoopbackServer::Reply& reply :
         {LoopbackServer::Reply{"", 204}, {"", 304}, {bundle.substr(100), 206}, {bundle, 102}}) {
        server.Serve("/new/data.bundle", reply);
        EXPECT_THAT(Launch(), testing::StartsWith("update_")) << reply.status;
        EXPECT_EQ(Launch(/*online=*/false), "shipped shipped") << reply.status;
    }
    server.Serve("/new/data.bundle", {bundle});
    EXPECT_EQ(Launch(), "new new");
}

// Tens of megabytes of JSON take a gigabyte once parsed. An answer of a few kilobytes can unpack to that, and a
// manifest may simply be sent so long: both are refused before they are parsed.
TEST_F(HotUpdate, AnAnswerOrManifestFarTooLongIsRefusedWithoutFillingMemory) {
    constexpr size_t kLong = size_t{60} << 20;
    const json unchanged = {{"is_force_update", false}, {"res_version", "0"}};
    // All made first, so that this process holds as much for every attempt.
    Publish("new", 7);
    server.Serve("/new/res_manifest", {Padded({{"assets", json::array()}}, kLong)});
    const std::string bomb = Util::GZipCompressString(Padded(unchanged, kLong));
    ASSERT_LT(bomb.size(), 100000u);
    Reply(unchanged);
    const long usual = PeakMegabytes([&] { return Launch() == "shipped shipped"; });

    server.Serve("/version", {bomb});
    EXPECT_LT(PeakMegabytes([&] { return Launch() == "shipped shipped"; }), usual + kLeeway);
    Reply({{"is_force_update", false}, {"res_version", "7"}, {"url", server.Url("/new")}});
    EXPECT_LT(PeakMegabytes([&] { return Launch() == "update_internet_error"; }), usual + kLeeway);
    EXPECT_EQ(Launch(/*online=*/false), "shipped shipped");
}

// The space that an update needs is measured by the sizes in its manifest, and what it writes must not go much past
// them. A size may be off for one file, but not for many.
TEST_F(HotUpdate, FilesThatRunPastTheirSizesTogetherAreRefused) {
    json manifest = Publish("new", 7);
    const std::string junk(10 << 20, 'j');
    for (const std::string key : {"one.txt", "two.txt", "three.txt"}) {
        manifest["assets"].push_back({{"key", key}, {"md5", tf::Md5Hex(junk)}, {"size", 0}});
        server.Serve("/new/" + key, {junk});
    }
    server.Serve("/new/res_manifest", {manifest.dump()});
    EXPECT_EQ(Launch(), "update_download_error");
    uintmax_t written = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
        if (entry.is_regular_file()) written += entry.file_size();
    }
    EXPECT_LT(written, uintmax_t{17} << 20);
    EXPECT_EQ(Launch(/*online=*/false), "shipped shipped");

    // One file that is a little off is still taken.
    manifest["assets"].erase(manifest["assets"].end() - 2, manifest["assets"].end());
    server.Serve("/new/res_manifest", {manifest.dump()});
    EXPECT_EQ(Launch(), "new new");
    EXPECT_EQ(ReadFile(data / "patches/one.txt"), junk);
}

TEST_F(HotUpdate, AScriptSignedWithAnotherKeyIsNotAppliedEvenWithThatKeySentAlong) {
    // Another key pair, with the same password.
    const SampleContent forger;
    std::filesystem::create_directories(forger.keys);
    std::filesystem::copy_file(game.keys / "secrets.json", forger.keys / "secrets.json");
    forger.Pack({{"lua/main.lua", "print('forged') function Awake() end function Start() running = 'forged' end"},
                 {"lua/launchhelper.lua", "function loadhelper() end"}});
    json manifest = Publish("new", 7);
    manifest["assets"] = json::array();
    for (const std::filesystem::path file : {"bundles/luascript.bundle", "builtin/pub.key"}) {
        const std::string bytes = ReadFile(forger.packed / file);
        server.Serve("/new/" + file.filename().string(), {bytes});
        manifest["assets"].push_back({{"key", file.filename()}, {"md5", tf::Md5Hex(bytes)}, {"size", bytes.size()}});
    }
    server.Serve("/new/res_manifest", {manifest.dump()});
    EXPECT_EQ(Launch(), "update_download_error");
    EXPECT_FALSE(exists(data / "patches/luascript.bundle"));
    EXPECT_EQ(Launch(/*online=*/false), "shipped shipped");

    // Unless the deployment lets an update bring its own key, which counts from the next start.
    for (int start = 0; start < 2; ++start) {
        Relaunch();
        tf::Settings::Set("allowPatchedPublicKey", true);
        app->Start();
        if (start == 0) {
            ASSERT_TRUE(Await([&] { return exists(data / "patches/res_manifest"); }));
        }
    }
    EXPECT_EQ(Outcome(), "forged");
}

// Each replaces or adds one file of a published set, with the right hash: the set is refused as if that file had not
// come, the game runs what it ran, and a good set is still taken later.
TEST_F(HotUpdate, ASetWithAFileThatTheGameCouldNotReadIsNotApplied) {
    Publish("old", 6);
    ASSERT_EQ(Launch(), "old old");
    const auto outside = Outside();
    const json good = Publish("new", 7);
    const auto unreadable = UnreadableFiles(Published("new/data.bundle"));
    for (const auto& [key, bytes] : unreadable) {
        json manifest = good;
        manifest["assets"] = json::array();
        for (const json& asset : good["assets"]) {
            // Served afresh, so that an earlier round's file does not fail this one.
            server.Serve("/new/" + asset["key"].get<std::string>(),
                         {Published("new/" + asset["key"].get<std::string>())});
            if (asset["key"] != key) manifest["assets"].push_back(asset);
        }
        manifest["assets"].push_back({{"key", key}, {"md5", tf::Md5Hex(bytes)}, {"size", bytes.size()}});
        server.Serve("/new/res_manifest", {manifest.dump()});
        server.Serve("/new/" + key, {bytes});
        EXPECT_EQ(Launch(), "update_download_error") << key;
        EXPECT_EQ(Launch(/*online=*/false), "old old") << key;
        EXPECT_EQ(Outside(), outside) << key;
    }
    Publish("new", 7);
    EXPECT_EQ(Launch(), "new new");
}

// What an update has applied may be damaged later: the game then runs the shipped set until the update repairs it.
TEST_F(HotUpdate, AnAppliedFileDamagedLaterGivesWayToTheShippedSetUntilTheNextUpdate) {
    Publish("new", 7);
    const std::string bundle = Published("new/data.bundle");
    // A bundle that opens but lacks what its shipped copy holds, such as the scripts.
    const tf::ArchiveEntry stray[] = {{"readme.txt", "no scripts"}};
    const std::pair<std::string, std::string> damages[] = {
        {"luascript.bundle", "junk"},
        {"luascript.bundle", tf::MakeArchive(stray)},
        {"data.bundle", bundle.substr(0, bundle.size() / 2)},
        {"sprites_map.txt", "not a map\n"},
        {"game_options.json.bytes", R"({"isEnableResUpdate": false})"},
    };
    for (const auto& [key, bytes] : damages) {
        ASSERT_EQ(Launch(), "new new") << key;
        json applied = json::parse(ReadFile(data / "patches/res_manifest"));
        if (!exists(data / "patches" / key)) applied["assets"].push_back({{"key", key}});
        WriteFile(data / "patches/res_manifest", applied.dump());
        WriteFile(data / "patches" / key, bytes);
        EXPECT_EQ(Launch(/*online=*/false), "shipped shipped") << key;
        EXPECT_THAT(log.problems, testing::Contains(HasSubstr("failed its check"))) << key;
        EXPECT_EQ(Launch(), "new new") << key;
    }
}

TEST_F(HotUpdate, AFileThatTricklesIsGivenUpAtItsDeadlineAndTriedAgain) {
    Publish("new", 7);
    server.Serve("/new/data.bundle", {.body = Published("new/data.bundle"), .trickle = true});
    Relaunch();
    tf::Settings::Set("downloadGraceSeconds", 0.2);
    tf::Settings::Set("networkReachable", true);
    app->Start();
    EXPECT_EQ(Outcome(), "update_download_error");
    EXPECT_EQ(server.RequestsFor("/new/data.bundle").size(), 4u);
    EXPECT_EQ(Launch(/*online=*/false), "shipped shipped");
    server.Serve("/new/data.bundle", {Published("new/data.bundle")});
    EXPECT_EQ(Launch(), "new new");
}

// Hashing a large set takes seconds, so the check before the files are moved in hashes a few MiB a frame, and the
// loading panel keeps drawing; small files share a frame. (A file of more than a megabyte is hashed beside the frames.)
TEST_F(HotUpdate, TheDownloadedSetIsCheckedAFewMiBAFrame) {
    json manifest = Publish("new", 7);
    for (int i = 0; i < 12; ++i)
        AddFile(manifest, "new", "large/" + std::to_string(i) + ".bin", std::string(1 << 20, 'a' + i));
    for (int i = 0; i < 40; ++i) AddFile(manifest, "new", "small/" + std::to_string(i) + ".txt", std::to_string(i));
    server.Serve("/new/res_manifest", {manifest.dump()});
    Relaunch();
    app->Start();
    FramesUntil("ApplyLatestDownloadedRes");
    const int checking = FramesUntil("Complete");
    EXPECT_GE(checking, 3);
    EXPECT_LT(checking, 10);
    EXPECT_EQ(Outcome(), "new new");
}

// The retry of a failed check compares the set again, and any caller may redo a state. The routine of a state that
// was left stops at its next frame, so that the set moves in once and the update completes once, not again after the
// launch has gone on with it.
TEST_F(HotUpdate, AStateRedoneWhileTheSetIsCheckedLeavesOneUpdate) {
    using enum GameResMgr::ResUpdateState;
    const GameResMgr::ResUpdateState redone[] = {CheckLocalRes, ApplyLatestDownloadedRes};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(GameResMgr::NameOf(redone[i]));
        const std::string name = "set" + std::to_string(i);
        json manifest = Publish(name, 7 + i);
        for (int f = 0; f < 3; ++f)
            AddFile(manifest, name, std::to_string(f) + ".bin", std::string(5 << 20, 'a' + i + f));
        server.Serve("/" + name + "/res_manifest", {manifest.dump()});
        Relaunch();
        log.lines.clear();
        app->Start();
        FramesUntil("ApplyLatestDownloadedRes");
        ASSERT_EQ(Entered("Complete"), 0) << "the check must still be waiting for a frame";
        GameResMgr::Instance().RedoState(redone[i]);
        EXPECT_EQ(Outcome(), name + " " + name);
        Frames(200);
        EXPECT_EQ(Entered("Complete"), 1);
        EXPECT_EQ(ReadFile(data / "patches/2.bin"), std::string(5 << 20, 'a' + i + 2));
        EXPECT_FALSE(exists(data / "temp"));
    }
}

// Redone before the comparison has looked at every file, the step that moves the set in checks it whole: it does not
// take the files that were not yet compared for files in place.
TEST_F(HotUpdate, ASetAppliedBeforeItsComparisonEndsIsCheckedWhole) {
    const std::string large(2 << 20, 'l');
    json old = Publish("old", 7);
    AddFile(old, "old", "large.bin", large);
    server.Serve("/old/res_manifest", {old.dump()});
    ASSERT_EQ(Launch(), "old old");
    json manifest = Publish("new", 8);
    AddFile(manifest, "new", "large.bin", large);
    // First, so that the comparison waits for its hash before it comes to the files that changed.
    std::ranges::rotate(manifest["assets"], manifest["assets"].end() - 1);
    server.Serve("/new/res_manifest", {manifest.dump()});
    Relaunch();
    log.lines.clear();
    std::optional<BusyWorker> busy(std::in_place);
    app->Start();
    Frames(300);
    ASSERT_EQ(Entered("CheckLocalRes"), 1);
    ASSERT_EQ(Entered("DownloadRes") + Entered("ApplyLatestDownloadedRes"), 0) << "the comparison must wait";
    GameResMgr::Instance().RedoState(GameResMgr::ResUpdateState::ApplyLatestDownloadedRes);
    busy.reset();
    EXPECT_THAT(Outcome(), testing::StartsWith("update_"));
    EXPECT_EQ(Entered("Complete"), 0);
    EXPECT_EQ(Launch(), "new new");
}

// A null in the place of a file is skipped. A server may send hundreds of thousands, so they are told of in one line.
TEST_F(HotUpdate, NullEntriesAreSkippedAndToldOfInOneLine) {
    const std::pair<int, std::string> cases[] = {
        {1, "[E] [res_up] found null asset, index: 1"},
        {1000, "[E] [res_up] found null asset, index: 1, and 999 more"},
    };
    for (const auto& [nulls, line] : cases) {
        const std::string name = "nulls" + std::to_string(nulls);
        json manifest = Publish(name, 7 + nulls);
        auto& assets = manifest["assets"];
        assets.insert(assets.begin() + 1, static_cast<size_t>(nulls), nullptr);
        server.Serve("/" + name + "/res_manifest", {manifest.dump()});
        log.problems.clear();
        EXPECT_EQ(Launch(), name + " " + name);
        const auto told = std::ranges::count_if(
            log.problems, [](const std::string& each) { return each.find("null asset") != std::string::npos; });
        EXPECT_EQ(told, 1) << nulls;
        EXPECT_THAT(log.problems, testing::Contains(line));
    }
}

TEST_F(HotUpdate, ASetWithoutAUsableVersionLeavesTheShippedOneRunning) {
    Publish("old", 6);
    ASSERT_EQ(Launch(), "old old");
    json manifest = Publish("new", 7);
    manifest["version"] = "abc";
    server.Serve("/new/res_manifest", {manifest.dump()});
    EXPECT_EQ(Launch(), "shipped shipped");
}

TEST_F(HotUpdate, NoFailedOrFatalStepLeavesAMixOfSets) {
    Publish("old", 6);
    ASSERT_EQ(Launch(), "old old");
    Publish("new", 7);
    WithEachDiskStepFailing(
        [&] {
            app->Start();
            Outcome();
        },
        [&] {
            EXPECT_THAT(Launch(/*online=*/false), AnyOf("old old", "shipped shipped", "new new"));
            EXPECT_EQ(Launch(), "new new");
        });
}

}  // namespace
