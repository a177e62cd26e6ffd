/*
 * Downloads the pack "winter" from a scripted server into the data folder and follows it through
 * checking, installing, mounting and removal, with damage, refusals and interruptions on the way.
 * A test offers a version, launches the game and has Lua ask for the pack. It then reads the
 * states the manager reported, the requests the server counted, the files on the device and the
 * texts the game loads. Files and request counts outlive a launch, so a later launch in the same
 * test meets what an earlier one left.
 */
#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "client/shell/dlc/dlc_installer.h"
#include "platform/assets/archive.h"
#include "platform/crypto/md5.h"
#include "platform/scene/worker.h"
#include "platform/storage/files.h"
#include "tests/client/network/network_test.h"

namespace {

using namespace testing_support;
using nlohmann::json;
using testing::AnyOf;
using testing::Contains;
using testing::HasSubstr;

// Begin only starts a download, for tests that act while it runs; Download also waits for its end.
// Both need a launched game and an offered version.
class ContentPacks : public NetworkTest {
protected:
    // Both files hold the version, so that two versions have the same sizes.
    json Offer(const std::string& version) {
        // With equal sizes only the hash can tell a file of one version from the same file of
        // another. The description is returned so that a test can alter it and serve it again at
        // the same path.
        json pack = {{"alias", "winter"}, {"version", version}, {"app_version_min", "*"}, {"app_version_max", ""}};
        for (const std::string file : {"a.txt", "b.txt"}) {
            pack["assets"].push_back({{"asset", file}, {"md5", tf::Md5Hex(version)}, {"size", version.size()}});
            server.Serve("/winter/" + version + "/" + file, {version});
        }
        server.Serve("/winter/" + version + "/dlcpack.json", {pack.dump()});
        return pack;
    }

    // Leaves two Lua globals for the rest of the launch: packs, the manager, and states, emptied
    // here so that it holds just the states of this download. A request that the manager turns
    // down fails the expectation through the assert.
    void Begin(const std::string& version) {
        EXPECT_TRUE(RunLua(R"(
            packs, states = DLC.DLCManager.Instance, ''
            packs.DownloadBaseUrl = ')" +
                           server.Url() + R"('
            packs:AddOnlineDLCPack('winter', ')" +
                           version + R"(')
            packs.DLCDownloadCallback:Add(function(state) states = states .. state end)
            assert(packs:DownloadDLC('winter')))"));
    }

    // The states reported: 1 is downloading, 2 stopped, 3 complete and 4 no space.
    std::string Download(const std::string& version) {
        // The wait ends at the first state other than downloading. Its result is not looked at:
        // after a timeout the caller gets the states so far, say "1", and its comparison fails. A
        // fetched pack gives "13", one already complete on the device "3", and a failed one "12".
        Begin(version);
        AwaitLua("states:find '[234]'", 400);
        return Eval("states");
    }

    // A file that is not mounted reads as "nil". Two files are read so that a mix of versions
    // would show, as "1.0 2.0" or "1.0 nil".
    static std::string Mounted() {
        return Eval("tostring(GameApp.Fs:LoadText('a.txt')) .. ' ' .. tostring(GameApp.Fs:LoadText('b.txt'))");
    }
};

TEST_F(ContentPacks, AreStoppedResumedInstalledMountedAndRemoved) {
    Offer("1.0");
    // The server breaks off after "1.", two of the three bytes, which leaves a partial file to
    // resume.
    server.Serve("/winter/1.0/b.txt", {.body = "1.0", .cutAfter = 2});
    Launch(false);
    tf::Settings::Set("networkReachable", true);
    Begin("1.0");
    ASSERT_TRUE(Await(
        [&] {
            // The number of requests is tested first: until b.txt has been asked for there may be
            // no download to index, which would be an error in Lua.
            return server.RequestsFor("/winter/1.0/b.txt").size() == 1 &&
                   Eval("DownloadMgr.Instance:GetDownload('" + server.Url("/winter/1.0/b.txt") + "').IsWaitForRetry") ==
                       "true";
        },
        400));
    EXPECT_EQ(Eval("packs:DownloadDLC('winter')"), "false");
    // select drops the first result. The next two are 1 and 2: a.txt is done, out of two files.
    EXPECT_EQ(Eval("table.concat({select(2, packs:GetDlcDownloadProgress('winter'))}, ' ', 1, 2)"), "1 2");
    // The stop is to come during the second attempt, not in the pause before it.
    ASSERT_TRUE(
        AwaitLua("DownloadMgr.Instance:GetDownload('" + server.Url("/winter/1.0/b.txt") + "').IsDownloading", 31));
    // StopDownloadDLC returns nothing that counts as true, so the expression goes on to the
    // states: downloading, then stopped.
    EXPECT_EQ(Eval("packs:StopDownloadDLC() or states"), "12");

    // Serves b.txt whole from now on, in place of the reply that was cut.
    Offer("1.0");
    Launch(false);
    EXPECT_EQ(Download("1.0"), "13");
    // Still the one request of the first launch: a finished file is kept. For b.txt only the bytes
    // from offset 2 on are asked for.
    EXPECT_EQ(server.RequestsFor("/winter/1.0/a.txt").size(), 1u);
    EXPECT_EQ(server.RequestsFor("/winter/1.0/b.txt").back().range, "bytes=2-");
    // A complete download is not mounted by itself; installing it does that, and so does the next
    // start.
    EXPECT_EQ(Mounted(), "nil nil");
    ASSERT_TRUE(RunLua("packs:InstallDLC('winter')"));
    EXPECT_EQ(Mounted(), "1.0 1.0");
    EXPECT_THAT(ReadFile(data / "dlc/install"), testing::Not(HasSubstr("winter")));

    Launch(false);
    EXPECT_EQ(Mounted(), "1.0 1.0");
    ASSERT_TRUE(
        RunLua("local packs = DLC.DLCManager.Instance; packs:InstallDLC('winter'); packs:UnInstallDLC('winter', true); "
               "assert(not packs:IsDlcEnabled('winter'))"));
    EXPECT_EQ(Mounted(), "nil nil");
    EXPECT_FALSE(exists(data / "dlc/winter"));
}

// Asked twice before the files on the device are checked, or again while they are, a pack would be checked twice
// over, the second time while the first download writes into its folder.
TEST_F(ContentPacks, AreFetchedOnceWhenAskedForAgainBeforeTheirFilesAreChecked) {
    Offer("1.0");
    Launch(false);
    // With the whole pack on the device, each later request only has to check it, and ends in "3"
    // without downloading.
    ASSERT_EQ(Download("1.0"), "13");
    for (const bool beforeTheDescription : {true, false}) {
        SCOPED_TRACE(beforeTheDescription);
        Launch(false);
        const size_t asked = server.RequestsFor("/winter/1.0/dlcpack.json").size();
        // Taken before the request, so that the check cannot end before the second request is
        // made.
        std::optional<BusyWorker> busy(std::in_place);
        Begin("1.0");
        if (beforeTheDescription) {
            EXPECT_EQ(Eval("packs:DownloadDLC('winter')"), "true");
        }
        ASSERT_TRUE(Await([&] {
            return server.RequestsFor("/winter/1.0/dlcpack.json").size() == asked + (beforeTheDescription ? 2 : 1);
        }));
        // The descriptions are read, and the check waits for the worker.
        Pass(1);
        // Once the description is read the pack counts as being downloaded, and a further request
        // is refused. Before that, a second one is accepted and fetches the description again,
        // hence the two requests above.
        if (!beforeTheDescription) {
            EXPECT_EQ(Eval("packs:DownloadDLC('winter')"), "false");
        }
        busy.reset();
        ASSERT_TRUE(WorkerCaughtUp());
        ASSERT_TRUE(AwaitLua("states ~= ''"));
        // Gives a second report time to arrive: a pack checked twice would show as "33".
        Pass(1);
        EXPECT_EQ(Eval("states"), "3");
    }
}

// A big pack takes long to check: quitting meanwhile leaves the files not yet checked to the next download.
TEST_F(ContentPacks, AreCheckedNoFurtherOnceTheGameEnds) {
    Offer("1.0");
    Launch(false);
    ASSERT_EQ(Download("1.0"), "13");
    // The right size, but not the right bytes.
    for (const std::string file : {"a.txt", "b.txt"}) WriteFile(data / "dlc/winter" / file, "9.9");
    Launch(false);
    // Atomic, because the hook sets it on the worker thread while the test's thread reads it.
    std::atomic<bool> checking = false;
    // Holds the worker at its change to a.txt until the game begins to end, or for ten seconds or
    // so at most. Returning true lets the change go ahead.
    tf::files::SetChangeHook([&](const tf::files::Path& path) {
        if (path.filename() != "a.txt") return true;
        checking = true;
        for (int waited = 0; waited < 10000 && !tf::Worker::Ending().stop_requested(); ++waited) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    });
    Begin("1.0");
    // The description comes from the server and the check runs on the worker, both in real time, while frames pass
    // far quicker than that.
    const bool held = Await([&] {
        for (int waited = 0; waited < 10 && !checking; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return checking.load();
    });
    app.reset();
    // The hook refers to a local variable, so it is taken away before an assertion can leave the
    // test, and after the game that calls it has ended.
    tf::files::SetChangeHook(nullptr);
    ASSERT_TRUE(held);
    // Both files were wrong. The first was removed by the check in progress, while the second was
    // not reached and is left for the next download to replace.
    EXPECT_FALSE(exists(data / "dlc/winter/a.txt"));
    EXPECT_TRUE(exists(data / "dlc/winter/b.txt")) << "the check went on";

    Launch(false);
    EXPECT_EQ(Download("1.0"), "13");
    EXPECT_EQ(ReadFile(data / "dlc/winter/b.txt"), "1.0");
}

TEST_F(ContentPacks, TheIndexLeavesOutABrokenPackAndIsDroppedWhenUnreadable) {
    Launch(false);
    // Writes the index directly, without a server or a download, from files laid out by hand.
    DLC::DLCInstaller installer(DLC::DLCUtils::GetLocalInstallDLCPath());
    for (const std::string name : {"one", "two", "three"}) {
        DLC::DLCPackInfo pack{name, "1.0", "*", ""};
        for (const std::string file : {"a", "b"}) {
            WriteFile(data / "dlc" / name / file, "xy");
            pack.assets.push_back({file, tf::Md5Hex("xy"), 2});
        }
        installer.AddDLCPackInfo(pack);
    }
    ASSERT_TRUE(installer.SaveInstalledDLCIndexFile());
    // Three bytes where the index says two. Only this pack is left out, and only this file is
    // deleted.
    WriteFile(data / "dlc/two/a", "xyz");
    const std::string installed =
        "tostring(DLC.DLCManager.Instance:IsDlcInstalled('one')) .. "
        "tostring(DLC.DLCManager.Instance:IsDlcInstalled('two')) .. "
        "tostring(DLC.DLCManager.Instance:IsDlcInstalled('three'))";
    Launch(false);
    EXPECT_EQ(Eval(installed), "truefalsetrue");
    EXPECT_FALSE(exists(data / "dlc/two/a"));
    EXPECT_TRUE(exists(data / "dlc/two/b"));

    // Not scrambled, or scrambled otherwise.
    WriteFile(data / "dlc/install", "[]");
    Launch(false);
    EXPECT_THAT(log.problems, Contains(HasSubstr("[DLC] load install index error: ")));
    EXPECT_EQ(Eval(installed), "falsefalsefalse");
    // An unreadable index takes the whole folder with it, even packs whose files are intact.
    EXPECT_FALSE(exists(data / "dlc"));
}

TEST_F(ContentPacks, AHostileDescriptionOrFileInstallsNothing) {
    // In turn: an alias that leads out of the folder of packs, a proper alias that is not the one
    // asked for, a file that from dlc/winter would land on IAP in the data folder, and a null
    // where a text belongs.
    const std::pair<const char*, json> refused[] = {{"/alias", "../patches"},
                                                    {"/alias", "summer"},
                                                    {"/assets/0/asset", "../../IAP"},
                                                    {"/app_version_min", nullptr}};
    WriteFile(data / "IAP", "orders");
    for (const auto& [pointer, value] : refused) {
        json pack = Offer("1.0");
        pack[json::json_pointer(pointer)] = value;
        server.Serve("/winter/1.0/dlcpack.json", {pack.dump()});
        Launch(false);
        // Drops what the launch logged, so that the wait below ends only on a problem of this
        // request.
        log.problems.clear();
        Begin("1.0");
        ASSERT_TRUE(Await([&] { return !log.problems.empty(); }, 400));
        EXPECT_THAT(log.problems, Contains(HasSubstr("read pack info fail"))) << pack;
    }
    // The first has the right size, three bytes, but the wrong hash; the second is eight bytes
    // long.
    for (const char* forged : {"6.6", "too long"}) {
        Offer("1.0");
        server.Serve("/winter/1.0/b.txt", {forged});
        Launch(false);
        EXPECT_EQ(Download("1.0"), "12");
        EXPECT_EQ(Eval("packs:IsDlcInstalled('winter')"), "false");
    }
    EXPECT_EQ(ReadFile(data / "IAP"), "orders");
}

// Tens of megabytes of description would take a gigabyte once parsed, and then be stored in the index.
TEST_F(ContentPacks, ADescriptionFarTooLongIsRefusedWithoutFillingMemory) {
    const json pack = Offer("1.0");
    // Made first, so that this process holds as much for both attempts.
    std::string description = Padded(pack, size_t{60} << 20);
    // An ordinary download sets the measure, so the limit does not depend on what the game itself
    // takes.
    const long usual = PeakMegabytes([&] {
        Launch(false);
        return Download("1.0") == "13";
    });
    // Without this a.txt would be found on the device, and the count of its requests would prove
    // nothing.
    std::filesystem::remove_all(data / "dlc");
    server.Serve("/winter/1.0/dlcpack.json", {std::move(description)});
    const size_t asked = server.RequestsFor("/winter/1.0/dlcpack.json").size();
    const size_t fetched = server.RequestsFor("/winter/1.0/a.txt").size();
    EXPECT_LT(PeakMegabytes([&] {
                  Launch(false);
                  Begin("1.0");
                  // It is asked for again later, as any description that did not come.
                  Pass(5);
                  return Eval("states") == "";
              }),
              usual + kLeeway);
    EXPECT_EQ(server.RequestsFor("/winter/1.0/dlcpack.json").size(), asked + 1);
    EXPECT_EQ(server.RequestsFor("/winter/1.0/a.txt").size(), fetched);
}

// Each file has the right hash and size, but the game could not read it; a pack may hold any bundle of the game.
TEST_F(ContentPacks, AFileThatTheGameCouldNotReadIsNotInstalled) {
    const auto unreadable = UnreadableFiles(ReadFile(game.packed / "bundles/data.bundle"));
    for (const auto& [asset, bytes] : unreadable) {
        json pack = Offer("1.0");
        pack["assets"].push_back({{"asset", asset}, {"md5", tf::Md5Hex(bytes)}, {"size", bytes.size()}});
        server.Serve("/winter/1.0/dlcpack.json", {pack.dump()});
        server.Serve("/winter/1.0/" + asset, {bytes});
        Launch(false);
        EXPECT_EQ(Download("1.0"), "12") << asset;
        // The count runs on through the loop, so a name that comes up twice in the list reaches 6.
        EXPECT_EQ(server.RequestsFor("/winter/1.0/" + asset).size() % 3, 0u) << "three copies are tried";
        EXPECT_EQ(Eval("packs:IsDlcInstalled('winter')"), "false") << asset;
        EXPECT_FALSE(exists(data / "dlc/winter" / asset)) << asset;
    }
    EXPECT_EQ(Launch(false), "shipped shipped");
}

// The sprite map is read once the packs are mounted.
TEST_F(ContentPacks, AnInstalledFileDamagedLaterUninstallsItsPackAndTheGameRunsTheShippedOne) {
    const std::string map = "atlas: winter\n\nsnowman\n";
    json pack = Offer("1.0");
    pack["assets"].push_back({{"asset", "sprites_map.txt"}, {"md5", tf::Md5Hex(map)}, {"size", map.size()}});
    server.Serve("/winter/1.0/dlcpack.json", {pack.dump()});
    server.Serve("/winter/1.0/sprites_map.txt", {map});
    Launch(false);
    ASSERT_EQ(Download("1.0"), "13");
    EXPECT_EQ(Launch(false), "shipped shipped");
    EXPECT_EQ(Mounted(), "1.0 1.0");

    // The size stays the same, so only the contents give the damage away. One bad file takes the
    // whole pack out: a.txt and b.txt are intact, yet no longer mounted.
    WriteFile(data / "dlc/winter/sprites_map.txt", std::string(map.size(), 'x'));
    EXPECT_EQ(Launch(false), "shipped shipped");
    EXPECT_EQ(Mounted(), "nil nil");
    EXPECT_EQ(Eval("DLC.DLCManager.Instance:IsDlcInstalled('winter')"), "false");
}

TEST_F(ContentPacks, AFileThatTricklesIsGivenUpAtItsDeadlineAndTriedAgainLater) {
    Offer("1.0");
    server.Serve("/winter/1.0/a.txt", {.body = std::string(1000, 'a'), .trickle = true});
    Launch(false);
    tf::Settings::Set("networkReachable", true);
    // A short grace brings the deadline within the time the test waits.
    tf::Settings::Set("downloadGraceSeconds", 0.2);
    Begin("1.0");
    const std::string task = "DownloadMgr.Instance:GetDownload('" + server.Url("/winter/1.0/a.txt") + "')";
    EXPECT_TRUE(AwaitLua(task + ".IsWaitForRetry", 30));
    EXPECT_THAT(log.problems, Contains(HasSubstr("ran past its deadline")));
}

// An earlier version may have put a folder where a later one has a file, or where its partial file goes, or a file
// where it has a folder: the later version still downloads.
TEST_F(ContentPacks, WhatAnEarlierVersionLeftInTheWayGivesWayToTheFilesOfALaterOne) {
    // Version 1.0 makes a folder of a.txt and of b.txt_dl, the partial file of b.txt, and a file
    // of deep; 2.0 needs each the other way round.
    const std::pair<std::string, std::vector<std::string>> versions[] = {{"1.0", {"a.txt/x", "b.txt_dl/x", "deep"}},
                                                                         {"2.0", {"a.txt", "b.txt", "deep/c.txt"}}};
    for (const auto& [version, files] : versions) {
        json pack = {{"alias", "winter"}, {"version", version}, {"app_version_min", "*"}, {"app_version_max", ""}};
        for (const std::string& file : files) {
            pack["assets"].push_back({{"asset", file}, {"md5", tf::Md5Hex(version)}, {"size", version.size()}});
            server.Serve("/winter/" + version + "/" + file, {version});
        }
        server.Serve("/winter/" + version + "/dlcpack.json", {pack.dump()});
    }
    Launch(false);
    tf::Settings::Set("networkReachable", true);
    ASSERT_EQ(Download("1.0"), "13");
    Launch(false);
    EXPECT_EQ(Download("2.0"), "13");
    ASSERT_TRUE(RunLua("packs:InstallDLC('winter')"));
    EXPECT_EQ(Mounted(), "2.0 2.0");
    EXPECT_EQ(ReadFile(data / "dlc/winter/deep/c.txt"), "2.0");
}

TEST_F(ContentPacks, NoFailedOrFatalStepLeavesAMixOfVersions) {
    Offer("1.0");
    Offer("2.0");
    Launch(false);
    ASSERT_EQ(Download("1.0"), "13");
    // The first function is the update that gets interrupted, so its results are ignored. The
    // second starts the game afterwards and judges what is left.
    WithEachDiskStepFailing(
        [&] {
            app->Start();
            Outcome();
            Download("2.0");
        },
        [&] {
            Launch(false);
            // Either version whole, or no pack at all, will do; "1.0 2.0" would be a mix.
            EXPECT_THAT(Mounted(), AnyOf("1.0 1.0", "nil nil", "2.0 2.0"));
            tf::Settings::Set("networkReachable", true);
            // Ends in "3" whether files were still missing ("13") or the interrupted attempt had
            // already fetched them all ("3").
            EXPECT_THAT(Download("2.0"), testing::EndsWith("3"));
            Launch(false);
            EXPECT_EQ(Mounted(), "2.0 2.0");
        });
}

}  // namespace
