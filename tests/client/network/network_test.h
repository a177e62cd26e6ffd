// A tiny shipped game whose main script tells which set of files it runs, a server for it, and a way to hold back
// its worker thread.
#pragma once

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "client/shell/lua/lua_mananger.h"
#include "client/shell/root/game_app.h"
#include "client/shell/util/util.h"
#include "platform/assets/archive.h"
#include "platform/host/settings.h"
#include "platform/scene/worker.h"
#include "tests/client/fixtures/client_test.h"
#include "tests/client/fixtures/loopback_server.h"
#include "tests/platform/fixtures/disk_fault.h"
#include "tests/platform/fixtures/zip_edits.h"
#include "tests/tools/pack/sample_content.h"

namespace testing_support {

// Keeps the world's worker thread busy until it is dropped, as the check of a large bundle would, or until the world
// ends, which waits for it.
class BusyWorker {
public:
    BusyWorker() {
        tf::Use<tf::Worker>().RunInBackground([free = free_] {
            while (!*free && !tf::Worker::Ending().stop_requested()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~BusyWorker() { *free_ = true; }
    BusyWorker(const BusyWorker&) = delete;
    BusyWorker& operator=(const BusyWorker&) = delete;

private:
    std::shared_ptr<std::atomic<bool>> free_ = std::make_shared<std::atomic<bool>>(false);
};

// Waits, in real time rather than in frames, until the worker has done what it was given so far. Called in the
// condition of Await, whose bound is in frames, its failure must end the wait.
inline testing::AssertionResult WorkerCaughtUp() {
    const auto done = std::make_shared<std::promise<void>>();
    const std::future<void> caughtUp = done->get_future();
    tf::Use<tf::Worker>().RunInBackground([done] { done->set_value(); });
    if (caughtUp.wait_for(std::chrono::minutes(1)) == std::future_status::ready) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the worker is still busy after a minute";
}

class NetworkTest : public ClientTest {
protected:
    NetworkTest() {
        const nlohmann::json options = {{"isEnableResUpdate", true},
                                        {"serviceEnv", "test"},
                                        {"updateCheckDomain", {{{"name", "test"}, {"url", server.Url("/version")}}}}};
        game.Write({
            {"settings.json", R"({"version": "1.2", "envelopeSubstitutes": "-_.", "networkReachable": true})"},
            {"data/game_options.json", options.dump()},
            {"lua/launchhelper.lua", "function loadhelper() end"},
            {"bundles/font/no_font.txt", ""},
            {"bundles/shader/no_shader.txt", ""},
            {"scenes/start.json", R"({"nodes": [
                {"name": "launcher", "components": {"LaunchUI": {}, "Launcher": {}}},
                {"name": "CanvasTop", "components": {"Canvas": {}}},
                {"name": "EventSystem", "components": {"EventSystem": {}}}]})"},
            {"templates/UpdateTipPanel.json", R"({"children": [{"name": "content", "children": [
                {"name": "GeneralTitle", "children": [{"name": "Text", "components": {"Text": {}, "LocalizeTextUpdate": {}}}]},
                {"name": "Info", "components": {"Text": {}, "LocalizeTextUpdate": {}}},
                {"name": "OK", "components": {"Rect": {"size": 300}, "Image": {}, "Button": {}},
                 "children": [{"name": "Text", "components": {"Text": {}, "LocalizeTextUpdate": {}}}]}]}]})"},
        });
        PackSet("shipped", game.packed);
        Relaunch();
    }

    // The script and a data file, which lie in two bundles, both carry the set's name.
    void PackSet(const std::string& name, const std::filesystem::path& out) {
        game.Write({{"data/set.txt", name},
                    {"lua/main.lua", "function Awake() end function Start() running = '" + name +
                                         " ' .. GameApp.App.ResMgr:LoadText('set.txt') print(running) end"}});
        pack::BuildContent(game.source, game.keys, out);
    }

    void Relaunch() { Restart(game.packed); }

    void ServeFolder(const std::filesystem::path& folder, const std::string& at) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                server.Serve(at + "/" + relative(entry.path(), folder).string(), {ReadFile(entry)});
        }
    }

    void Reply(const nlohmann::json& reply) {
        server.Serve("/version", {'"' + Util::GZipCompressString(reply.dump()) + '"'});
    }

    // Publishes the set as an update to the shipped one, lets the version check offer it, and answers its manifest.
    nlohmann::json Publish(const std::string& name, int version) {
        const std::filesystem::path www = game.folder / "www" / name;
        PackSet(name, game.folder / name);
        pack::PublishUpdate(game.packed, game.folder / name, version, www);
        ServeFolder(www, "/" + name);
        Reply({{"is_force_update", false}, {"res_version", std::to_string(version)}, {"url", server.Url("/" + name)}});
        return nlohmann::json::parse(ReadFile(www / "res_manifest"));
    }

    // Files that a hostile server may send with the right hash and size but that the game could not read, each with
    // the name it goes under: random bytes, scripts signed with another key, a data bundle cut short, unpacking too
    // large or declaring so, a garbage sprite map, and options that fail their check.
    static std::vector<std::pair<std::string, std::string>> UnreadableFiles(const std::string& dataBundle) {
        const SampleContent forger;
        forger.Pack({{"lua/main.lua", "function Awake() end function Start() running = 'forged' end"}});
        const tf::ArchiveEntry huge[] = {{"set.txt", std::string(tf::Archive::kMaxEntrySize + 1, 'x')}};
        const tf::ArchiveEntry small[] = {{"set.txt", "claims more"}};
        return {
            {"luascript.bundle", std::string(5000, 'r')},
            {"luascript.bundle", ReadFile(forger.packed / "bundles/luascript.bundle")},
            {"data.bundle", dataBundle.substr(0, dataBundle.size() / 2)},
            {"data.bundle", tf::MakeArchive(huge)},
            {"data.bundle", DeclaringSize(tf::MakeArchive(small), tf::Archive::kMaxEntrySize + 1)},
            {"sprites_map.txt", "not a map\n"},
            {"game_options.json.bytes", R"({"isEnableResUpdate": false})"},
        };
    }

    // The set that the main script runs, or the id of the text of the dialog at which the launch stands. Each frame
    // waits for the worker, so that the check of a large file, which takes time rather than frames, takes no game
    // time.
    std::string Outcome() {
        std::string outcome = "still waiting";
        Await(
            [&] {
                if (!WorkerCaughtUp()) return true;
                const tf::Node* info = tf::Node::FindInWorld("content/Info");
                const LuaMananger* host = GameApp::App().LuaMgr;
                if (info) {
                    outcome = Eval("Node.Find('content/Info'):GetComponent('LocalizeTextUpdate').LocalizeID");
                } else if (host && host->State() && Eval("running") != "nil") {
                    outcome = Eval("running");
                }
                return outcome != "still waiting";
            },
            200);
        return outcome;
    }

    std::string Launch(bool online = true) {
        Relaunch();
        tf::Settings::Set("networkReachable", online);
        app->Start();
        return Outcome();
    }

    // From the persistent folder as it is now, runs `attempt` in another process in which the N-th change of the disk
    // fails, or ends the process, for every N; `check` then looks at what is left.
    void WithEachDiskStepFailing(const std::function<void()>& attempt, const std::function<void()>& check) {
        namespace fs = std::filesystem;
        app.reset();
        WriteFile(data / "IAP", "orders");
        fs::copy(data.Path(), game.folder / "before", fs::copy_options::recursive);
        for (const auto kind : {DiskFault::Kind::Fail, DiskFault::Kind::Die}) {
            int step = 0;
            for (bool struck = true; struck && !HasFailure(); ++step) {
                SCOPED_TRACE(step);
                app.reset();
                fs::remove_all(data.Path());
                fs::copy(game.folder / "before", data.Path(), fs::copy_options::recursive);
                const pid_t child = fork();
                if (child == 0) {
                    Relaunch();
                    const DiskFault fault(step, kind);
                    attempt();
                    std::_Exit(fault.Struck() ? DiskFault::kDeathStatus : 0);
                }
                int status = 0;
                waitpid(child, &status, 0);
                struck = WIFEXITED(status) && WEXITSTATUS(status) == DiskFault::kDeathStatus;
                EXPECT_TRUE(struck || status == 0) << status;
                check();
                EXPECT_EQ(ReadFile(data / "IAP"), "orders");
            }
            EXPECT_GT(step, 10);
        }
    }

    // The most memory that `attempt` takes, in another process, from the persistent folder as it is now. It counts
    // what this process holds too, so only a comparison with another attempt tells something. There, the server
    // answers but its record of requests stays as it was.
    // Megabytes: attempts that read no more than they should differ by a few, and one that parsed what is refused
    // would take a gigabyte.
    static constexpr long kLeeway = 100;
    long PeakMegabytes(const std::function<bool()>& attempt) {
        app.reset();
        const pid_t child = fork();
        if (child == 0) std::_Exit(attempt() ? 0 : 1);
        int status = 0;
        rusage usage{};
        wait4(child, &status, 0, &usage);
        EXPECT_EQ(status, 0) << "the attempt did not end as it should";
        return usage.ru_maxrss / 1024;
    }

    // A JSON text of about `bytes` whose every member but the last is the one given: `{...,"padding":[{},{},...]}`.
    static std::string Padded(const nlohmann::json& object, size_t bytes) {
        std::string text = object.dump();
        text.pop_back();
        text += R"(,"padding":[)";
        std::string block;
        for (int i = 0; i < 100000; ++i) block += "{},";
        while (text.size() < bytes) text += block;
        return text + "{}]}";
    }

    LoopbackServer server;
    SampleContent game;
};

}  // namespace testing_support
