// A downloaded bundle of a few megabytes may unpack to gigabytes, which takes a minute to check: the frames go on.
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "client/shell/dlc/dlc_download_processor.h"
#include "client/shell/files/file_check.h"
#include "client/shell/http/download_mgr.h"
#include "client/shell/update/game_res_mgr.h"
#include "platform/assets/archive.h"
#include "platform/crypto/md5.h"
#include "tests/client/network/hot_update.h"

namespace {

using namespace testing_support;
using nlohmann::json;

class DownloadedFiles : public NetworkTest {
protected:
    // Fetches the pack from the server's folder "winter", and records its states in `states`.
    std::unique_ptr<DLC::DLCDownloadProcessor> DownloadPack(const DLC::DLCPackInfo& pack) {
        auto processor = std::make_unique<DLC::DLCDownloadProcessor>(
            pack, (data / "dlc/winter").string(), server.Url("/winter"),
            [this](DLC::DLCDownloadState state, const std::string&) { states.push_back(state); });
        processor->DownloadAssetByChain();
        return processor;
    }

    std::vector<DLC::DLCDownloadState> states;
};

std::string BigBundle() {
    const tf::ArchiveEntry entries[] = {{"big.txt", std::string(2 << 20, 'b')}};
    return tf::MakeArchive(entries);
}

// A small file is checked at once, a bundle that unpacks to more on the worker thread.
TEST_F(DownloadedFiles, AreCheckedWhileTheFramesGoOn) {
    nlohmann::json manifest = Publish("new", 7);
    const std::string bundle = BigBundle();
    manifest["assets"].push_back({{"key", "big.bundle"}, {"md5", tf::Md5Hex(bundle)}, {"size", bundle.size()}});
    server.Serve("/new/big.bundle", {bundle});
    server.Serve("/new/res_manifest", {manifest.dump()});
    Relaunch();
    std::optional<BusyWorker> busy(std::in_place);
    app->Start();
    Frames(300);
    EXPECT_FALSE(GameResMgr::Instance().IsCompleteResUpdate()) << "the set must wait for the check of its files";
    busy.reset();
    EXPECT_EQ(Outcome(), "new new");
}

// A bundle that unpacks to nothing may still have a directory of a million entries, which takes seconds to read.
TEST_F(DownloadedFiles, WithALongDirectoryAreCheckedBesideTheFrames) {
    const struct {
        int entries;
        bool atOnce;
    } cases[] = {{20, true}, {5000, false}};
    Launch(false);
    for (const auto& [count, atOnce] : cases) {
        SCOPED_TRACE(count);
        std::vector<tf::ArchiveEntry> entries;
        for (int i = 0; i < count; ++i) entries.push_back({std::to_string(i), ""});
        WriteFile(data / "empty.bundle", tf::MakeArchive(entries));
        std::optional<BusyWorker> busy(std::in_place);
        const BackgroundFileCheck check(FileCheck(false), (data / "empty.bundle").string(), "empty.bundle");
        const tf::Handle<tf::RunningRoutine> waiting = tf::StartRoutine(GameApp::App(), check.Ended());
        Frames(3);
        EXPECT_EQ(!waiting, atOnce);
        busy.reset();
        ASSERT_TRUE(WorkerCaughtUp());
        Frames(1);
        EXPECT_FALSE(waiting);
        EXPECT_EQ(check.Problem(), std::nullopt);
    }
}

// A file of some hundreds of megabytes takes a second to hash. Wherever a large file of a set lies, downloaded, left
// waiting by an earlier update or in place, it is hashed beside the frames, and its hash still decides.
TEST_F(HotUpdate, ALargeFileOfASetIsHashedWhileTheFramesGoOn) {
    const std::string large(2 << 20, 'l'), wrong(large.size(), 'w');
    const struct {
        std::string lies, bytes, served;
        bool applied;
    } cases[] = {
        {"", "", large, true},        {"", "", wrong, false},          {"temp", large, large, true},
        {"temp", wrong, large, true}, {"patches", large, large, true}, {"patches", wrong, large, true},
    };
    json manifest = Publish("new", 7);
    AddFile(manifest, "new", "large.bin", large);
    for (int i = 0; i < std::ssize(cases); ++i) {
        const auto& [lies, bytes, served, applied] = cases[i];
        SCOPED_TRACE(lies + (bytes == wrong ? " wrong" : "") + (served == wrong ? " served wrong" : ""));
        manifest["version"] = std::to_string(8 + i);
        server.Serve("/new/res_manifest", {manifest.dump()});
        server.Serve("/new/large.bin", {served});
        Reply({{"is_force_update", false}, {"res_version", manifest["version"]}, {"url", server.Url("/new")}});
        for (const char* folder : {"patches", "temp"}) std::filesystem::remove_all(data / folder);
        if (!lies.empty()) WriteFile(data / lies / "large.bin", bytes);
        const size_t fetched = server.RequestsFor("/new/large.bin").size();
        Relaunch();
        log.lines.clear();
        std::optional<BusyWorker> busy(std::in_place);
        app->Start();
        Frames(300);
        EXPECT_EQ(Entered("Complete") + Entered("OnError"), 0) << "the set must wait for the hash";
        EXPECT_EQ(Entered("ApplyLatestDownloadedRes") > 0, lies.empty()) << "the hash of a copy found decides first";
        busy.reset();
        if (applied) {
            EXPECT_EQ(Outcome(), "new new");
            EXPECT_EQ(ReadFile(data / "patches/large.bin"), large);
        } else {
            EXPECT_THAT(Outcome(), testing::StartsWith("update_"));
        }
        EXPECT_EQ(server.RequestsFor("/new/large.bin").size() - fetched, bytes == large ? 0u : 1u);
    }
}

// Quitting while a large file that waits from an earlier update is hashed keeps it: the next start takes it as it
// is.
TEST_F(HotUpdate, AHashCutShortByQuittingLosesNothing) {
    const std::string large(64 << 20, 'l');
    json manifest = Publish("new", 7);
    AddFile(manifest, "new", "large.bin", large);
    server.Serve("/new/res_manifest", {manifest.dump()});
    WriteFile(data / "temp/large.bin", large);
    Relaunch();
    log.lines.clear();
    std::optional<BusyWorker> busy(std::in_place);
    app->Start();
    Frames(300);
    ASSERT_EQ(Entered("DownloadRes"), 0) << "the comparison must wait for the hash";
    busy.reset();
    app.reset();
    EXPECT_EQ(ReadFile(data / "temp/large.bin"), large);
    EXPECT_EQ(Launch(), "new new");
    EXPECT_TRUE(server.RequestsFor("/new/large.bin").empty());
}

// A file of a pack may be of any size: its hash, which takes a second for some hundreds of megabytes, is computed
// beside the frames too, and still decides. A description that gives no hash accepts no file.
TEST_F(DownloadedFiles, OfAPackAreHashedWhileTheFramesGoOn) {
    using enum DLC::DLCDownloadState;
    const std::string big(2 << 20, 'b');
    const struct {
        std::string bytes;
        std::string md5;
        DLC::DLCDownloadState outcome;
    } served[] = {
        {big, tf::Md5Hex(big), COMPLETE}, {std::string(big.size(), 'x'), tf::Md5Hex(big), STOP}, {big, "", STOP}};
    Launch(false);
    for (const auto& [bytes, md5, outcome] : served) {
        SCOPED_TRACE("md5 '" + md5 + "'");
        std::filesystem::remove_all(data / "dlc");
        DLC::DLCPackInfo pack{"winter", "1.0", "*", ""};
        pack.assets = {{"big.txt", md5, static_cast<int64_t>(big.size())}};
        server.Serve("/winter/big.txt", {bytes});
        states.clear();
        std::optional<BusyWorker> busy(std::in_place);
        const auto download = DownloadPack(pack);
        ASSERT_TRUE(Await([&] { return exists(data / "dlc/winter/big.txt"); }));
        Frames(30);
        EXPECT_THAT(states, testing::Not(testing::Contains(outcome))) << "hashed before the worker was free";
        busy.reset();
        testing::AssertionResult caughtUp = testing::AssertionSuccess();
        ASSERT_TRUE(Await(
            [&] {
                caughtUp = WorkerCaughtUp();
                return !caughtUp || (!states.empty() && states.back() != DOWNLOADING);
            },
            600));
        ASSERT_TRUE(caughtUp);
        EXPECT_EQ(states.back(), outcome);
        EXPECT_EQ(exists(data / "dlc/winter/big.txt"), outcome == COMPLETE);
    }
}

// Between two files of a pack, while the first is checked, a stop is not lost: the next file is not fetched.
TEST_F(DownloadedFiles, OfAPackStopWhileOneIsChecked) {
    using enum DLC::DLCDownloadState;
    Launch(false);
    const std::string bundle = BigBundle();
    DLC::DLCPackInfo pack{"winter", "1.0", "*", ""};
    pack.assets = {{"big.bundle", tf::Md5Hex(bundle), static_cast<int64_t>(bundle.size())},
                   {"b.txt", tf::Md5Hex("b"), 1}};
    server.Serve("/winter/big.bundle", {bundle});
    server.Serve("/winter/b.txt", {"b"});
    std::optional<BusyWorker> busy(std::in_place);
    const auto processor = DownloadPack(pack);
    ASSERT_TRUE(Await([&] {
        return !server.RequestsFor("/winter/big.bundle").empty() &&
               !DownloadMgr::Instance().GetDownload(server.Url("/winter/big.bundle"));
    }));
    processor->StopDownload();
    busy.reset();
    // The worker takes its actions in order, so the check has ended once a later one has run.
    const auto after = std::make_shared<std::atomic<bool>>(false);
    tf::Use<tf::Worker>().RunInBackground([after] { *after = true; });
    ASSERT_TRUE(Await([&] { return after->load(); }, 600));
    Frames(3);
    EXPECT_THAT(states, testing::Contains(STOP));
    EXPECT_FALSE(DownloadMgr::Instance().GetDownload(server.Url("/winter/b.txt"))) << "the next file is fetched";
    EXPECT_EQ(processor->DownloadedAssetCount(), 0);
    EXPECT_TRUE(processor->CanResumeDownload());
}

}  // namespace
