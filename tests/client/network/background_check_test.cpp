// A downloaded bundle of a few megabytes may unpack to gigabytes, which takes a minute to check: the frames go on.
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "client/shell/update/game_res_mgr.h"
#include "platform/assets/archive.h"
#include "platform/crypto/md5.h"
#include "platform/scene/worker.h"
#include "tests/client/network/network_test.h"

namespace {

using namespace testing_support;

// Keeps the world's worker thread busy until it is dropped, as the check of such a bundle would.
class BusyWorker {
public:
    BusyWorker() {
        tf::Use<tf::Worker>().RunInBackground([free = free_] {
            while (!*free) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
    }
    ~BusyWorker() { *free_ = true; }
    BusyWorker(const BusyWorker&) = delete;
    BusyWorker& operator=(const BusyWorker&) = delete;

private:
    std::shared_ptr<std::atomic<bool>> free_ = std::make_shared<std::atomic<bool>>(false);
};

using DownloadedFiles = NetworkTest;

// A small file is checked at once, a bundle that unpacks to more on the worker thread.
TEST_F(DownloadedFiles, AreCheckedWhileTheFramesGoOn) {
    nlohmann::json manifest = Publish("new", 7);
    const tf::ArchiveEntry entries[] = {{"big.txt", std::string(2 << 20, 'b')}};
    const std::string bundle = tf::MakeArchive(entries);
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

}  // namespace
