/*
 * Drives the shell's HTTP code against a local server, from single requests up to queued downloads
 * and routines. The tests based on HttpClient launch the small game first, because requests and
 * downloads move on only while frames run. Callbacks append to a string or a map that the test
 * compares at the end, so a missing, repeated or misplaced report shows up as a difference. The
 * last two tests need no game and call the file handler and the size formatter directly.
 */
#include "client/shell/http/http.h"

#include "client/shell/http/download_mgr.h"
#include "client/shell/http/http_manager.h"
#include "client/shell/update/file_downloader.h"
#include "tests/client/network/network_test.h"

namespace {

using HttpClient = testing_support::NetworkTest;

TEST_F(HttpClient, FiveRunAtOnceAndTheRestWaitByPriority) {
    // Launched offline, yet the requests below are answered: the networkReachable setting does not
    // hold back an HTTPRequest that is sent directly.
    Launch(false);
    server.Serve("/", {"hello"});
    std::vector<std::shared_ptr<HTTPRequest>> requests;
    std::string answers;
    for (const int priority : {0, 0, 0, 0, 0, 3, 0, -1}) {
        requests.push_back(std::make_shared<HTTPRequest>(server.Url("/"), HTTPMethods::Get, [&](auto&, auto* response) {
            // An aborted request calls back with a null response, which adds "-"; an answered one
            // adds the "h" of "hello".
            answers += response ? response->DataAsText.substr(0, 1) : "-";
        }));
        requests.back()->Priority = priority;
        requests.back()->Send();
    }
    // The first five sent hold the places, whatever their priority; 3, 0 and -1 are left waiting.
    EXPECT_EQ(HTTPManager::GetStatistics(), "max:5\nactive: 5\nqueue:3\n");
    requests[0]->Abort();
    Frames(1);
    // The smallest number goes first: the place freed by the abort goes to -1, though it was sent
    // last, while the 0 sent before it still waits.
    EXPECT_EQ(requests[7]->State, HTTPRequestStates::Processing);
    EXPECT_EQ(requests[6]->State, HTTPRequestStates::Queued);
    ASSERT_TRUE(Await([&] { return answers.size() == requests.size(); }, 200));
    EXPECT_EQ(answers, "-hhhhhhh");
}

TEST_F(HttpClient, QuittingAbortsWhatRunsOnceAndDropsWhatWaits) {
    Launch(false);
    server.Serve("/", {"hello"});
    std::string answers;
    const auto send = [&] {
        const auto request = std::make_shared<HTTPRequest>(server.Url("/"), HTTPMethods::Get,
                                                           [&](HTTPRequest& self, const HTTPResponse* response) {
                                                               answers += response ? "h" : "-";
                                                               EXPECT_TRUE(self.HasEnded());
                                                           });
        request->Send();
        return request;
    };
    // Finished before the others are sent, this request still counts as active when Quit runs,
    // which gives Quit a request that it cannot abort.
    const auto ended = send();
    // It keeps its place until the next poll.
    ASSERT_TRUE(Await([&] { return answers == "h"; }));
    std::vector<std::shared_ptr<HTTPRequest>> requests;
    for (int i = 0; i < 8; ++i) requests.push_back(send());
    // Nine requests count here: the ended one and requests 0 to 3 are active, and requests 4 to 7
    // wait.
    ASSERT_EQ(HTTPManager::GetStatistics(), "max:5\nactive: 5\nqueue:4\n");
    // Cleared so that the check below sees only what Quit itself logs.
    log.problems.clear();
    HTTPManager::Quit();
    // The "h" is from the ended request, which is not called back again. The four dashes are from
    // the running ones that were aborted; the four waiting ones are dropped without a call and
    // stay in state Queued.
    EXPECT_EQ(answers, "h----");
    EXPECT_THAT(log.problems, testing::ElementsAre(testing::HasSubstr(
                                  "HTTPRequestAbort - Already in a state(Finished) where no Abort required!")));
    EXPECT_EQ(requests[3]->State, HTTPRequestStates::Aborted);
    EXPECT_EQ(requests[4]->State, HTTPRequestStates::Queued);
    EXPECT_EQ(HTTPManager::GetStatistics(), "max:5\nactive: 0\nqueue:0\n");
}

TEST_F(HttpClient, EachRoutineRequestReportsOnceWhatBecameOfIt) {
    Launch();
    server.Serve("/fine", {"fine"});
    server.Serve("/broken", {.body = "oops", .status = 500});
    server.Serve("/sealed", {'"' + Util::GZipCompressString("inside") + '"'});
    server.Serve("/garbled", {"%%%"});
    // Keeps a list for each name rather than the last result, so a second report would make the
    // comparison fail.
    std::map<std::string, std::vector<std::string>> heard;
    const auto to = [&](const std::string& name) {
        return [&heard, name](Http::HttpResultCode code, const std::string& text) {
            heard[name].push_back(std::string(tf::NameOf(code)) + " " + text);
        };
    };
    Http::Get(std::nullopt, to("no url"));
    Http::GamePost(server.Url("/fine"), std::nullopt, 3, to("no data"));
    Http::GetFile(server.Url("/fine"), to("fine"));
    Http::Get(server.Url("/broken"), to("broken"));
    Http::GamePost(server.Url("/sealed"), "asked", 3, to("sealed"));
    Http::GamePost(server.Url("/garbled"), "", 3, to("garbled"));
    ASSERT_TRUE(Await([&] { return heard.size() == 6; }));
    // Switched off only after the six reports are in, so that it bears on the last post alone.
    tf::Settings::Set("networkReachable", false);
    Http::Post(server.Url("/fine"), "asked", 3, to("offline"));
    // Leaves a few frames in which a report made twice could still arrive.
    Frames(5);

    // A refused call reports through its callback too. GamePost unpacks its answer, so "sealed"
    // yields "inside", and an answer that cannot be unpacked still counts as Success, with no
    // text.
    const std::map<std::string, std::vector<std::string>> expected = {
        {"no url", {"InternalError [Http] get url is null!"}},
        {"no data", {"InternalError [Http] post url or data is null!"}},
        {"fine", {"Success fine"}},
        {"broken", {"Failed HTTP status 500"}},
        {"sealed", {"Success inside"}},
        {"garbled", {"Success "}},
        {"offline", {"NoInternet [Http] post internet unreachable"}}};
    EXPECT_EQ(heard, expected);
    EXPECT_THAT(log.problems, testing::Contains(testing::HasSubstr("[Http] get response error: HTTP status 500")));
    EXPECT_EQ(server.RequestsFor("/garbled").at(0).body, R"({"payload":""})");
    EXPECT_EQ(server.RequestsFor("/garbled").at(0).contentType, "application/json");
}

TEST_F(HttpClient, AFailingDownloadIsRetriedAfterItsDelayAndReportsOnce) {
    Launch();
    ASSERT_TRUE(RunLua("task = DownloadMgr.Instance:AddDownload('" + server.Url("/gone") + "', '" +
                       (data / "file").string() + R"(')
        task.MaxRetryCount, ended = 2, ''
        task.OnComplete:Add(function(success) ended = ended .. tostring(success) end)
        task:Start())"));
    ASSERT_TRUE(AwaitLua("ended ~= ''", 400));
    // The waits between attempts pass on the game's clock, so over a minute of it goes by without
    // the test taking that long.
    EXPECT_GT(tf::Time().unscaledNow, 60);
    EXPECT_EQ(Eval("ended"), "false");
    // MaxRetryCount counts the attempts after the first: 2 gives 1 + 2 = 3 requests.
    EXPECT_EQ(server.RequestsFor("/gone").size(), 3u);
    EXPECT_EQ(testing_support::ReadFile(data / "file_dl"), "") << "the error page is not written";
}

// Nothing reads the error page of a download but the log, so it may be no longer than a document that is read whole.
TEST_F(HttpClient, ADownloadHoldsLittleOfAnErrorPage) {
    Launch(false);
    server.Serve("/gone", {.body = std::string(size_t{10} << 20, 'e'), .status = 404});
    std::optional<HTTPResponse> heard;
    std::make_shared<HTTPRequest>(
        server.Url("/gone"), (data / "file").string(),
        [&](auto&, const HTTPResponse* response) { heard = response ? *response : HTTPResponse{.Message = "aborted"}; })
        ->Send();
    ASSERT_TRUE(Await([&] { return heard.has_value(); }));
    EXPECT_FALSE(heard->IsSuccess);
    EXPECT_LE(heard->DataAsText.size(), size_t{4} << 20);
    EXPECT_EQ(testing_support::ReadFile(data / "file_dl"), "");
}

TEST_F(HttpClient, AFourthDownloadWaitsForAPlaceUnlessItMayRetry) {
    Launch();
    // An endless answer never completes, so the three downloads hold their places until they are
    // stopped.
    server.Serve("/endless", {.body = "x", .endless = true});
    server.Serve("/file", {"whole"});
    DownloadMgr& queue = DownloadMgr::Instance();
    std::vector<DownloadMgr::Task> running;
    for (const std::string name : {"a", "b", "c"}) {
        running.push_back(queue.AddDownload(server.Url("/endless?" + name), data / name));
        running.back()->Start();
    }
    const auto waiting = queue.AddDownload(server.Url("/file?waiting"), data / "waiting");
    const auto retrying = queue.AddDownload(server.Url("/file?retrying"), data / "retrying");
    retrying->MaxRetryCount = 1;
    for (const auto& task : {waiting, retrying}) task->Start();
    // Start only queues a task; the places are given out in the next frame.
    EXPECT_FALSE(waiting->IsDownloading() || retrying->IsDownloading());
    Frames(1);
    // It runs as a fourth beside the three endless ones, and overtakes the task queued before it,
    // whose MaxRetryCount was left alone.
    EXPECT_TRUE(retrying->IsDownloading());
    ASSERT_TRUE(Await([&] { return retrying->IsComplete(); }));
    EXPECT_FALSE(waiting->IsDownloading());
    EXPECT_EQ(testing_support::ReadFile(data / "retrying"), "whole");

    running[0]->Stop();
    Frames(1);
    EXPECT_TRUE(waiting->IsDownloading());
    ASSERT_TRUE(Await([&] { return waiting->IsComplete(); }));
    EXPECT_EQ(testing_support::ReadFile(data / "waiting"), "whole");
    for (const auto& task : running) task->Stop();
}

TEST_F(HttpClient, ADownloadRunAsARoutineReportsToTheActionsGivenLast) {
    Launch();
    server.Serve("/file", {"whole"});
    // The leftover of an earlier download must not end up in the result, which has to be exactly
    // "whole".
    testing_support::WriteFile(data / "file_dl", "stale");
    std::string outcomes;
    FileDownloader downloader;
    // The calls in the loop pass no actions, so what they add to the outcomes comes from the two
    // stored here.
    downloader.Download(
        "", "", [&] { outcomes += "+"; }, [&] { outcomes += "-"; });
    for (const char* path : {"/gone", "/file"}) {
        GameApp::App().GlobalRoutine->StartRoutine(downloader.Download(server.Url(path), data / "file"));
        // The one downloader serves both paths, so the first must be over before the second
        // starts.
        ASSERT_TRUE(Await([&] { return !downloader.IsDownloading(); }));
    }
    EXPECT_EQ(outcomes, "--+");
    EXPECT_EQ(testing_support::ReadFile(data / "file"), "whole");
}

TEST(DownloadFile, WhoseFinishedPartialFileWentMissingIsAnError) {
    testing_support::LogCapture log;
    testing_support::TempFolder folder;
    DownloadFileHandler handler(folder / "file", 100);
    ASSERT_TRUE(handler.ReceiveData("data"));
    // Received bytes lie in "file_dl" until CompleteContent gives them their final name. With that
    // file gone it logs and throws, and no "file" appears.
    std::filesystem::remove(folder / "file_dl");
    EXPECT_THROW(handler.CompleteContent(), std::runtime_error);
    EXPECT_THAT(log.problems, testing::ElementsAre(testing::HasSubstr("HTTP cache file not found! path: " +
                                                                      (folder / "file_dl").string())));
    EXPECT_FALSE(exists(folder / "file"));
}

TEST(FileSizes, RoundHalvesToEven) {
    // Below 1024 the bytes are printed as they are. In K, 1536 is 1.5 and gives 2, 2560 is 2.5 and
    // also gives 2, where rounding up would give 3, and 3584 is 3.5 and gives 4. Megabytes keep a
    // decimal: 1572864 / 1048576 = 1.5.
    const std::pair<double, const char*> cases[] = {
        {1023, "1023B"}, {1536, "2K"}, {2560, "2K"}, {3584, "4K"}, {1572864, "1.5M"}};
    for (const auto& [bytes, text] : cases) EXPECT_EQ(HTTPHelper::HumanReadableFilesize(bytes, true), text);
}

}  // namespace
