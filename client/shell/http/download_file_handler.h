// Streams a download into a partial file beside its target, from which a later attempt resumes.
#pragma once

#include <optional>
#include <string>

#include "platform/net/web_request.h"
#include "platform/storage/files.h"

class DownloadFileHandler final : public tf::ResponseHandler {
public:
    static constexpr const char* TEMP_SUFFIX = "_dl";

    // Throws when the partial file cannot be opened. A file that grows past `largestLength` fails.
    DownloadFileHandler(const std::string& filePath, int64_t largestLength);

    // Both count what earlier attempts have stored.
    int64_t DownloadedLength() const { return lastDownloadedLength_ + curDownloadedLength_; }
    int64_t ContentLength() const { return lastDownloadedLength_ + curDownloadContentLength_; }

    void Begin(const tf::WebRequest& request) override;
    void ReceiveContentLength(int64_t length) override;
    bool ReceiveData(std::string_view bytes) override;
    void CompleteContent() override;
    // -1 while the length is unknown.
    float GetProgress() const override;

    // Closes the partial file and keeps it.
    void OnDispose() { fs_.reset(); }
    // Deletes it.
    void Discard();

    // For a caller that owns `folder` and puts a file at `relative` inside it: removes what an earlier set of files
    // may have left in the way, a folder at that place or a file where a folder above it goes.
    static void ClearWay(const std::string& folder, const std::string& relative);
    // The same for the partial file too, before a download.
    static void ClearWayForDownload(const std::string& folder, const std::string& relative);

private:
    std::string targetFilePath_;
    std::string cacheFilePath_;
    std::optional<tf::files::Appender> fs_;
    int64_t largestLength_;
    int64_t lastDownloadedLength_ = 0;
    int64_t curDownloadedLength_ = 0;
    int64_t curDownloadContentLength_ = 0;
};
