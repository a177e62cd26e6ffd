// Downloads of files, a few at a time, that resume and try again after a failure.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/http/http_request.h"
#include "client/shell/singleton/singleton.h"

// Made with std::make_shared.
class DownloadTask : public std::enable_shared_from_this<DownloadTask> {
public:
    static constexpr double RetryInterval = 30.0;  // seconds

    DownloadTask() = default;
    DownloadTask(std::string downloadUrl, std::string localFilePath)
        : DowndloadUrl(std::move(downloadUrl)), LocalFilePath(std::move(localFilePath)) {}

    std::string DowndloadUrl;
    std::string LocalFilePath;
    int MaxRetryCount = 0;  // after the first attempt
    std::optional<int64_t> expectedLength;
    // The share of the whole file, or -1 while its length is unknown.
    tf::Event<float> OnProgress;
    // Raised once, with whether it succeeded.
    tf::Event<bool> OnComplete;

    bool IsComplete() const { return isComplete_; }
    bool IsDownloading() const { return isDownloading_; }
    bool IsWaitForRetry() const { return retryWaitStartTime_.has_value(); }
    bool CanRetry() const;
    int64_t DownloadContentLength() const { return request_ ? request_->DownloadContentLength() : 0; }
    int64_t DownloadedBytes() const { return request_ ? request_->DownloadedContentLength() : 0; }
    float DownloadedProgress() const { return request_ ? request_->DownloadedProgress() : 0.0f; }

    // Now, or when a place is free.
    void Start();
    // Only while it is downloading; a task that waits for a retry goes on waiting.
    void Stop();
    void Retry();
    // Ends it without OnComplete.
    void Dispose();

private:
    void StartAttempt();
    void FinishAttempt(const HTTPResponse* response);

    std::shared_ptr<HTTPRequest> request_;
    std::optional<double> retryWaitStartTime_;
    int curRetryCount_ = 0;
    bool isComplete_ = false;
    bool isDownloading_ = false;
};

class DownloadMgr final : public SingletonComponent<DownloadMgr> {
public:
    using Task = std::shared_ptr<DownloadTask>;

    static constexpr int MaxDownloadingTaskLimit = 3;

    // The task that has this URL already, or a new one that is not started. Null when an argument is empty.
    Task AddDownload(const std::string& downloadUrl, const std::string& localFilePath);
    Task GetDownload(const std::string& downloadUrl) const;
    void RemoveDownload(const Task& task);
    void AddToPendingDownloading(Task task);
    bool CanStartDownloadImmediately() const { return GetDownloadingTaskCount() < MaxDownloadingTaskLimit; }
    // Those that are downloading or waiting out a retry delay.
    int GetDownloadingTaskCount() const;

private:
    void OnUpdate() override;
    void Dispose() override;

    std::vector<Task> downloads_;
    std::vector<Task> pendingDownloads_;
};
