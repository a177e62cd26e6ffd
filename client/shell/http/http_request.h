// One request of the queued HTTP client. Its callback is called once, when it has finished or was aborted.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/shell/http/download_file_handler.h"

enum class HTTPMethods : uint8_t { Get, Head, Post };
enum class HTTPRequestStates : int32_t { Initial, Queued, Processing, Finished, Aborted };

struct HTTPResponse {
    // Reads the outcome of a request that is done.
    void ProcessResponse(const tf::WebRequest& request);

    bool IsSuccess = false;
    bool IsSystemOrNetworkError = false;  // an error status counts too
    std::string Message;
    int64_t ResponseCode = -1;
    std::string DataAsText;  // any bytes
};

class HTTPRequest;

// The response is null after an abort.
using OnRequestFinishedDelegate = std::function<void(HTTPRequest&, const HTTPResponse*)>;
using OnDownloadProgressDelegate = std::function<void(HTTPRequest&, float progress, uint64_t downloadedBytes)>;

// Made with std::make_shared, since the manager holds it from Send on.
class HTTPRequest : public std::enable_shared_from_this<HTTPRequest> {
public:
    using Text = std::optional<std::string>;

    // A size that a download is said to have may be a little off and the file still right, so only a gross excess
    // is refused.
    static constexpr int64_t kToleratedExcess = 16 << 20;
    // The error page of a download is only logged, so no more of it is held than of a document read whole.
    static constexpr size_t kLargestErrorPage = size_t{4} << 20;

    explicit HTTPRequest(std::string url, Text postData = {});
    HTTPRequest(std::string url, HTTPMethods methodType, OnRequestFinishedDelegate callback);
    HTTPRequest(std::string url, HTTPMethods methodType, Text postData, OnRequestFinishedDelegate callback);
    HTTPRequest(std::string url, HTTPMethods methodType, Text postData, std::string downloadFilePath,
                OnRequestFinishedDelegate callback);
    HTTPRequest(std::string url, std::string downloadFilePath, OnRequestFinishedDelegate callback);

    HTTPRequestStates State = HTTPRequestStates::Initial;
    int TimeOut = 60;  // seconds; for a download, without any data
    int Priority = 0;  // smaller leaves the queue first
    std::string RequestTag;
    HTTPMethods MethodType = HTTPMethods::Post;
    Text RawData;  // wins over PostData
    Text PostData;
    std::string Url;
    OnRequestFinishedDelegate Callback;
    OnDownloadProgressDelegate OnProgress;
    std::optional<HTTPResponse> Response;
    std::string DownloadFilePath;
    // The size that a download is said to have, if any. A server that goes on far past it is cut off. A download
    // also fails when it runs longer than the setting "downloadGraceSeconds" plus the time that what has come would
    // take at "downloadLeastBytesPerSecond": a file of n bytes has that grace and n at the least rate.
    std::optional<int64_t> expectedLength;
    // The most of a reply that is held in memory; one that goes on past it fails.
    size_t largestReply = tf::WebRequest::kLargestBody;

    void Send();
    // Does nothing before Send.
    void Abort();
    void Dispose();
    HTTPRequest& Unique(std::string requestTag);
    bool IsDownloadFile() const { return !DownloadFilePath.empty(); }
    // What a routine waits for.
    bool HasEnded() const { return State >= HTTPRequestStates::Finished; }

    // Headers go out when the request starts. Add keeps a value that is there.
    void AddRequestHeader(const std::string& name, const std::string& value);
    void SetRequestHeader(const std::string& name, const std::string& value) { headers_[name] = value; }
    bool HasRequestHeader(const std::string& name) const { return !GetRequestHeaderValue(name).empty(); }
    std::string GetRequestHeaderValue(const std::string& name) const;
    void SetRangeHeader(int64_t firstBytePos);
    void SetRangeHeader(int64_t firstBytePos, int64_t lastBytePos);
    Text GetResponseHeader(const std::string& name) const;
    std::optional<tf::WebRequest::Headers> GetResponseHeaders() const;

    const std::string& CurrentUrl() const { return Url; }
    float DownloadedProgress() const { return web_ ? web_->Progress() : 0.0f; }
    uint64_t DownloadedBytes() const { return web_ ? web_->ReceivedBytes() : 0; }
    // Of the whole file, with what earlier attempts have stored.
    int64_t DownloadContentLength() const { return handler_ ? handler_->ContentLength() : 0; }
    int64_t DownloadedContentLength() const { return handler_ ? handler_->DownloadedLength() : 0; }

private:
    friend class HTTPManager;

    void StartProcess();
    void StartDownload();
    void HandleProgress();
    bool IsPastDeadline() const;
    void Finish();
    void GiveUp();
    void CallCallback();

    tf::WebRequest::Headers headers_;
    std::unique_ptr<DownloadFileHandler> handler_;
    std::unique_ptr<tf::WebRequest> web_;
    float lastDownloadedProgress_ = -1.0f;
    std::chrono::steady_clock::time_point startTime_;
    int64_t storedAtStart_ = 0;
};
