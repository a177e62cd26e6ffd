#include "client/shell/http/download_mgr.h"

#include "client/shell/log/log.h"
#include "platform/host/device.h"

bool DownloadTask::CanRetry() const {
    if (isComplete_ || isDownloading_ || curRetryCount_ >= MaxRetryCount) return false;
    return !retryWaitStartTime_ || tf::Time().unscaledNow - *retryWaitStartTime_ > RetryInterval;
}

void DownloadTask::Start() {
    if (DowndloadUrl.empty() || LocalFilePath.empty()) {
        return Log::LogWarning("[download] task can not start without download url or local file path.");
    }
    if (request_) return;
    DownloadMgr& manager = DownloadMgr::Instance();
    manager.CanStartDownloadImmediately() ? StartAttempt() : manager.AddToPendingDownloading(shared_from_this());
}

void DownloadTask::Stop() {
    if (request_ && isDownloading_) request_->Abort();
}

void DownloadTask::Retry() {
    // A second attempt would write into the same partial file.
    if (isDownloading_) return;
    if (!tf::Device::NetworkReachable()) {
        retryWaitStartTime_ = tf::Time().unscaledNow;
        return;
    }
    ++curRetryCount_;
    retryWaitStartTime_.reset();
    StartAttempt();
}

void DownloadTask::Dispose() {
    const auto self = shared_from_this();
    OnProgress.Clear();
    OnComplete.Clear();
    if (DownloadMgr* manager = DownloadMgr::Existing()) manager->RemoveDownload(self);
    if (!isComplete_) Stop();
}

void DownloadTask::StartAttempt() {
    // The request keeps the task alive until the manager has dropped it.
    const auto self = shared_from_this();
    request_ = std::make_shared<HTTPRequest>(DowndloadUrl, LocalFilePath, [self](HTTPRequest& request, auto* response) {
        request.Callback = nullptr;
        self->FinishAttempt(response);
    });
    request_->OnProgress = [this](HTTPRequest&, float progress, uint64_t) { OnProgress(progress); };
    request_->expectedLength = expectedLength;
    isDownloading_ = true;
    request_->Send();
}

void DownloadTask::FinishAttempt(const HTTPResponse* response) {
    isDownloading_ = false;
    if (response && !response->IsSuccess) {
        Log::LogWarning("[download] task finished, but there has an error. message:" + response->Message);
        if (CanRetry()) {
            retryWaitStartTime_ = tf::Time().unscaledNow;
            return;
        }
    }
    isComplete_ = true;
    OnComplete(response && response->IsSuccess);
    Dispose();
}

DownloadMgr::Task DownloadMgr::AddDownload(const std::string& downloadUrl, const std::string& localFilePath) {
    if (downloadUrl.empty() || localFilePath.empty()) return nullptr;
    if (Task existing = GetDownload(downloadUrl)) return existing;
    return downloads_.emplace_back(std::make_shared<DownloadTask>(downloadUrl, localFilePath));
}

DownloadMgr::Task DownloadMgr::GetDownload(const std::string& downloadUrl) const {
    const auto task = std::ranges::find(downloads_, downloadUrl, &DownloadTask::DowndloadUrl);
    return task != downloads_.end() ? *task : nullptr;
}

void DownloadMgr::RemoveDownload(const Task& task) {
    std::erase(downloads_, task);
    std::erase(pendingDownloads_, task);
}

void DownloadMgr::AddToPendingDownloading(Task task) {
    if (task) pendingDownloads_.push_back(std::move(task));
}

int DownloadMgr::GetDownloadingTaskCount() const {
    return static_cast<int>(std::ranges::count_if(downloads_, [](const Task& task) {
        return task->IsDownloading() || (task->IsWaitForRetry() && !task->CanRetry());
    }));
}

void DownloadMgr::OnUpdate() {
    if (!pendingDownloads_.empty() && CanStartDownloadImmediately()) {
        const Task next = pendingDownloads_.front();
        pendingDownloads_.erase(pendingDownloads_.begin());
        next->Start();
    }
    // This also starts, whatever the limit, a task that was never started but has retries.
    for (const Task& task : std::vector(downloads_)) {
        if (task->CanRetry()) task->Retry();
    }
}

void DownloadMgr::Dispose() {
    for (const Task& task : std::exchange(downloads_, {})) task->Dispose();
    pendingDownloads_.clear();
}
