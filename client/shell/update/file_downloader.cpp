#include "client/shell/update/file_downloader.h"

#include <fmt/core.h>

#include "client/shell/files/file_utils.h"
#include "client/shell/http/http_request.h"
#include "client/shell/log/log.h"
#include "platform/base/event.h"

void FileDownloader::Download(std::string url, std::string filepath, Action onSuccess, Action onFailed) {
    url_ = std::move(url);
    filepath_ = std::move(filepath);
    onSuccess_ = std::move(onSuccess);
    onFailed_ = std::move(onFailed);
    Start();
}

tf::Routine FileDownloader::Download(std::string url, std::string filepath) {
    isProcessing_ = true;
    std::string error;
    try {
        DownloadFileHandler file(filepath, INT64_MAX);
        tf::WebRequest request({.url = url, .handler = &file});
        while (!request.Poll()) {
            if (request.ReceivedBytes() > 0 && request.Progress() >= 0.0f) {
                progress_ = request.Progress();
                downloadedBytes_ = request.ReceivedBytes();
                downloadFileLength_ = file.ContentLength();
            }
            co_await tf::NextFrame();
        }
        error = request.Error();
    } catch (const tf::files::Error& failure) {
        error = failure.what();
    }
    isProcessing_ = false;
    if (!error.empty()) Log::LogError(fmt::format("[download] download file from url[{0}] error: {1}", url, error));
    tf::CallCopy(error.empty() ? onSuccess_ : onFailed_);
}

void FileDownloader::Retry() {
    ++retryCount_;
    Start();
}

std::string FileDownloader::DownloadFileName() const {
    return FileNameOf(filepath_);
}

void FileDownloader::Start() {
    progress_ = 0.0f;
    downloadedBytes_ = downloadFileLength_ = 0;
    isProcessing_ = !url_.empty() && !filepath_.empty();
    if (!isProcessing_) {
        Log::LogError(fmt::format("[download] download file with error url[{0}] or filepath: {1}", url_, filepath_));
        return tf::CallCopy(onFailed_);
    }
    const tf::Handle self(this);
    const auto request = std::make_shared<HTTPRequest>(url_, filepath_, [self](HTTPRequest&, auto* response) {
        if (self) self->OnFinished(response);
    });
    request->expectedLength = expectedLength;
    request->OnProgress = [self](HTTPRequest& running, float fraction, uint64_t bytes) {
        if (!self) return;
        self->progress_ = fraction;
        self->downloadedBytes_ = bytes;
        if (self->downloadFileLength_ == 0) self->downloadFileLength_ = running.DownloadContentLength();
    };
    request->Send();
}

void FileDownloader::OnFinished(const HTTPResponse* response) {
    isProcessing_ = false;
    if (!response) {
        Log::LogWarning("[HTTP] Request Aborted!");
        // Somebody wanted it stopped, so it fails without another attempt.
        retryCount_ = MAX_DOWNLOAD_RETRY_COUNT;
    } else if (!response->IsSuccess) {
        Log::LogError(fmt::format("[download] download file from url[{0}] msg: {1}", url_, response->Message));
    }
    tf::CallCopy(response && response->IsSuccess ? onSuccess_ : onFailed_);
}
