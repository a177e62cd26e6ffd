// Fetches the missing files of one content pack, one after the other, and checks each.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "client/shell/dlc/dlc_pack_info.h"
#include "client/shell/files/file_check.h"
#include "platform/base/object.h"

class DownloadTask;

namespace DLC {

enum class DLCDownloadState : int32_t { NONE, DOWNLOADING, STOP, COMPLETE, ERR_NOT_ENOUGH_SPACE };

// It may destroy the processor.
using DLCPackDownloadCallback = std::function<void(DLCDownloadState state, const std::string& dlcName)>;

class DLCDownloadProcessor : public tf::Object {
public:
    // Files that are there with the right size, and readable, are taken to be right.
    DLCDownloadProcessor(DLCPackInfo info, const std::string& localPackPath, const std::string& remotePackDownloadUrl,
                         DLCPackDownloadCallback downloadCallback);

    // Fetches the next file, or reports that there is none or no room for them.
    void DownloadAssetByChain();
    void StopDownload();

    const std::string& DlcPackName() const { return downloadPackInfo_.alias; }
    const DLCPackInfo& DownloadPackInfo() const { return downloadPackInfo_; }
    int DownloadedAssetCount() const {
        return totalDownloadAssetCount_ - static_cast<int>(downloadAssetsChain_.size());
    }
    int TotalDownloadAssetCount() const { return totalDownloadAssetCount_; }
    int64_t TotalDownloadBytes() const { return totalDownloadBytes_; }
    int64_t TotalDownloadedBytes() const;
    bool IsDownloading() const { return state_ == DLCDownloadState::DOWNLOADING; }
    bool CanResumeDownload() const;
    // Of the files still to fetch.
    int64_t GetTotalDownloadSize() const;
    bool CheckIfDiskSpaceAvailable() const;
    void ChangeDownloadState(DLCDownloadState state);

private:
    struct DownloadAsset {
        DLCPackInfo::DLCAsset assetInfo;
        std::string downloadUrl;
        std::string localAssetPath;
        int badCopies = 0;
    };

    void OnFileComplete(bool success);
    bool IsReadable(const std::string& file, const std::string& asset) const;

    FileCheck check_;
    DLCPackInfo downloadPackInfo_;
    DLCPackDownloadCallback downloadCallback_;
    std::deque<DownloadAsset> downloadAssetsChain_;
    std::shared_ptr<DownloadTask> curDownloadingTask_;
    DLCDownloadState state_ = DLCDownloadState::NONE;
    int64_t totalDownloadBytes_ = 0;
    int totalDownloadAssetCount_ = 0;
};

}  // namespace DLC
