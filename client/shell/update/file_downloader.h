// Downloads one file of the hot update, and counts the attempts.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/base/object.h"
#include "platform/scene/routine.h"

class HTTPRequest;
struct HTTPResponse;

// One of its two actions follows each attempt; either may start the next, or destroy the downloader.
class FileDownloader : public tf::Object {
public:
    using Action = std::function<void()>;

    static constexpr int MAX_DOWNLOAD_RETRY_COUNT = 3;

    std::optional<int64_t> expectedLength;

    void Download(std::string url, std::string filepath, Action onSuccess, Action onFailed);
    // The same as a routine, past the queue and without resuming. It calls the actions given last, and must not
    // outlive the downloader.
    tf::Routine Download(std::string url, std::string filepath);
    bool CanRetry() const { return retryCount_ < MAX_DOWNLOAD_RETRY_COUNT; }
    void Retry();

    std::string DownloadFileName() const;
    float DownloadProgress() const { return progress_; }
    uint64_t DownloadFileLength() const { return downloadFileLength_; }
    uint64_t DownloadedBytes() const { return downloadedBytes_; }
    int DownloadRetryCount() const { return retryCount_; }
    bool IsDownloading() const { return isProcessing_; }

private:
    void Start();
    void OnFinished(const HTTPResponse* response);

    std::string url_;
    std::string filepath_;
    Action onSuccess_;
    Action onFailed_;
    int retryCount_ = 0;
    bool isProcessing_ = false;
    float progress_ = 0.0f;
    uint64_t downloadedBytes_ = 0;
    uint64_t downloadFileLength_ = 0;
};
