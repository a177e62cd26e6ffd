// Fetches the missing files of one content pack, one after the other, and checks each.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <stop_token>

#include "client/shell/dlc/dlc_pack_info.h"
#include "client/shell/files/file_check.h"
#include "platform/base/object.h"
#include "platform/scene/routine.h"

class DownloadTask;

namespace DLC {

enum class DLCDownloadState : int32_t { NONE, DOWNLOADING, STOP, COMPLETE, ERR_NOT_ENOUGH_SPACE };

// It may destroy the processor.
using DLCPackDownloadCallback = std::function<void(DLCDownloadState state, const std::string& dlcName)>;

class DLCDownloadProcessor : public tf::Object {
public:
    // Files that are there with the right size are taken to be right: the manager has just deleted those with a wrong
    // hash, or that the client could not read.
    DLCDownloadProcessor(DLCPackInfo info, const std::string& localPackPath, const std::string& remotePackDownloadUrl,
                         DLCPackDownloadCallback downloadCallback);

    // Fetches the next file, or reports that there is none or no room for them.
    void DownloadAssetByChain();
    // Also while the file just downloaded is checked.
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

    // Whether the client could read the pack's file, as the check of a downloaded copy asks; logs why not. Once `stop`
    // is requested, false without a word.
    static bool IsReadable(const FileCheck& check, const std::string& file, const std::string& pack,
                           const std::string& asset, const std::stop_token& stop);

private:
    struct DownloadAsset {
        DLCPackInfo::DLCAsset assetInfo;
        std::string downloadUrl;
        std::string localAssetPath;
        int badCopies = 0;
    };

    void OnFileComplete(bool success);
    tf::Routine KeepDownloaded();
    static const std::optional<std::string>& Logged(const std::optional<std::string>& problem, const std::string& pack,
                                                    const std::string& asset);

    FileCheck check_;
    DLCPackInfo downloadPackInfo_;
    DLCPackDownloadCallback downloadCallback_;
    std::deque<DownloadAsset> downloadAssetsChain_;
    std::shared_ptr<DownloadTask> curDownloadingTask_;
    tf::Handle<tf::RunningRoutine> keeping_;  // while a downloaded file is checked
    DLCDownloadState state_ = DLCDownloadState::NONE;
    int64_t totalDownloadBytes_ = 0;
    int totalDownloadAssetCount_ = 0;
};

}  // namespace DLC
