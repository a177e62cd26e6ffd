#include "client/shell/http/download_file_handler.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/core.h>

#include "client/shell/log/log.h"

DownloadFileHandler::DownloadFileHandler(const std::string& filePath, int64_t largestLength)
    : targetFilePath_(filePath),
      cacheFilePath_(filePath + TEMP_SUFFIX),
      fs_(std::in_place, cacheFilePath_),
      largestLength_(largestLength),
      lastDownloadedLength_(fs_->Size()) {}

void DownloadFileHandler::Begin(const tf::WebRequest& request) {
    constexpr int kPartialContent = 206;
    if (!fs_) return;
    if (request.ResponseCode() != kPartialContent) {
        fs_->Restart();
        lastDownloadedLength_ = 0;
        return;
    }
    const auto range = request.ResponseHeaders().find("content-range");
    if (range == request.ResponseHeaders().end()) return;
    if (range->second.starts_with(fmt::format("bytes {}-", lastDownloadedLength_))) return;
    Discard();
    throw std::runtime_error("the server sent another range than the one asked for");
}

void DownloadFileHandler::ReceiveContentLength(int64_t length) {
    // Whatever a server announces, ContentLength must not overflow.
    curDownloadContentLength_ = std::min(length, INT64_MAX - lastDownloadedLength_);
}

bool DownloadFileHandler::ReceiveData(std::string_view bytes) {
    if (bytes.empty()) return false;
    if (!fs_) {
        Log::LogWarning("HTTP received data but not stream valid, abort");
        return false;
    }
    if (DownloadedLength() + std::ssize(bytes) > largestLength_) {
        Discard();
        throw std::runtime_error("the file is far longer than it should be");
    }
    fs_->Append(bytes);
    curDownloadedLength_ += std::ssize(bytes);
    return true;
}

void DownloadFileHandler::CompleteContent() {
    if (fs_) fs_->Sync();
    OnDispose();
    if (!tf::files::IsFile(cacheFilePath_)) {
        const std::string error = "HTTP cache file not found! path: " + cacheFilePath_;
        Log::LogError(error);
        throw std::runtime_error(error);
    }
    tf::files::Move(cacheFilePath_, targetFilePath_);
}

float DownloadFileHandler::GetProgress() const {
    return ContentLength() == 0 ? -1.0f : static_cast<float>(DownloadedLength()) / static_cast<float>(ContentLength());
}

void DownloadFileHandler::Discard() {
    OnDispose();
    LoggingFailure("[download] ", [this] { tf::files::Remove(cacheFilePath_); });
}

void DownloadFileHandler::ClearWay(const std::string& folder, const std::string& relative) {
    std::filesystem::path place = folder;
    for (const std::filesystem::path& part : std::filesystem::path(relative).parent_path()) {
        place /= part;
        // What lies past a link is not the caller's.
        std::error_code error;
        if (std::filesystem::is_symlink(place, error)) return;
        if (tf::files::IsFile(place)) tf::files::Remove(place);
    }
    tf::files::RemoveFolder(place / std::filesystem::path(relative).filename());
}

void DownloadFileHandler::ClearWayForDownload(const std::string& folder, const std::string& relative) {
    ClearWay(folder, relative);
    ClearWay(folder, relative + TEMP_SUFFIX);
}
