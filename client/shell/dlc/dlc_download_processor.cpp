/*
 * Works through a queue of files that are missing or wrongly sized, one download at a time.
 * DownloadAssetByChain starts the front file, OnFileComplete takes its end, and KeepDownloaded
 * checks the copy, drops it from the queue or deletes it, and calls DownloadAssetByChain again. A
 * file leaves the queue only once its check has passed, so the queue is what remains to be done. A
 * state change may run a callback that destroys the processor, so members must not be touched
 * after one unless a handle shows that it still lives.
 */
#include "client/shell/dlc/dlc_download_processor.h"

#include <fmt/core.h>

#include "client/shell/files/file_utils.h"
#include "client/shell/http/download_mgr.h"
#include "client/shell/log/log.h"
#include "platform/host/device.h"
#include "platform/scene/routine.h"

namespace DLC {
namespace {

using enum DLCDownloadState;

constexpr int64_t MageBytes = 1048576;
constexpr int kRetriesAfterFailure = 10;
constexpr int kMostBadCopies = 3;

}  // namespace

DLCDownloadProcessor::DLCDownloadProcessor(DLCPackInfo info, const std::string& localPackPath,
                                           const std::string& remotePackDownloadUrl,
                                           DLCPackDownloadCallback downloadCallback)
    : downloadPackInfo_(std::move(info)), downloadCallback_(std::move(downloadCallback)) {
    for (const DLCPackInfo::DLCAsset& asset : downloadPackInfo_.assets) {
        const std::string file = JoinPath(localPackPath, asset.asset);
        if (DLCUtils::CheckDLCLocalAssetAvailable(asset, file, /*checkMD5=*/false)) continue;
        downloadAssetsChain_.push_back({asset, remotePackDownloadUrl + "/" + asset.asset, file});
    }
    totalDownloadBytes_ = GetTotalDownloadSize();
    totalDownloadAssetCount_ = static_cast<int>(downloadAssetsChain_.size());
}

// A file that the client could not read is as good as a wrong copy.
bool DLCDownloadProcessor::IsReadable(const FileCheck& check, const std::string& file, const std::string& pack,
                                      const std::string& asset, const std::stop_token& stop) {
    const std::optional<std::string> problem = check.Problem(file, FileNameOf(asset), stop);
    // The stop is looked at first, so a check that was given up logs nothing.
    return !stop.stop_requested() && !Logged(problem, pack, asset);
}

const std::optional<std::string>& DLCDownloadProcessor::Logged(const std::optional<std::string>& problem,
                                                               const std::string& pack, const std::string& asset) {
    if (problem) Log::LogError(fmt::format("[DLC] {0} of {1} cannot be used: {2}", asset, pack, *problem));
    return problem;
}

void DLCDownloadProcessor::DownloadAssetByChain() {
    // Space is checked anew before each file, against what is still queued. An empty queue asks
    // for 0 megabytes.
    if (!CheckIfDiskSpaceAvailable()) return ChangeDownloadState(ERR_NOT_ENOUGH_SPACE);
    if (downloadAssetsChain_.empty()) return ChangeDownloadState(COMPLETE);

    const DownloadAsset& next = downloadAssetsChain_.front();
    const auto task = DownloadMgr::Instance().AddDownload(next.downloadUrl, next.localAssetPath);
    task->MaxRetryCount = kRetriesAfterFailure;
    task->expectedLength = next.assetInfo.size;
    task->OnProgress.Add(this, [this](float progress) {
        if (progress > 0.0f) ChangeDownloadState(DOWNLOADING);
    });
    task->OnComplete.Add(this, [this](bool success) { OnFileComplete(success); });
    // Set, like the handlers, before Start, so that a task that ends at once finds everything in
    // place.
    curDownloadingTask_ = task;
    task->Start();
}

void DLCDownloadProcessor::StopDownload() {
    // The state stays as it is here; OnFileComplete sets STOP once the task reports failure.
    if (const auto task = curDownloadingTask_) return task->Stop();
    // Between two files, while the last one is checked: the file stays, to be checked again when the pack resumes.
    if (keeping_) {
        keeping_->Stop();
        ChangeDownloadState(STOP);
    }
}

int64_t DLCDownloadProcessor::TotalDownloadedBytes() const {
    if (!curDownloadingTask_) return totalDownloadBytes_;
    // For files of 100, 200 and 300 bytes, with the first kept and 50 bytes of the second fetched:
    // 600 - 500 + 50 = 150.
    return totalDownloadBytes_ - GetTotalDownloadSize() + curDownloadingTask_->DownloadedBytes();
}

bool DLCDownloadProcessor::CanResumeDownload() const {
    return state_ == STOP || state_ == ERR_NOT_ENOUGH_SPACE;
}

int64_t DLCDownloadProcessor::GetTotalDownloadSize() const {
    int64_t total = 0;
    // Adds no more than still fits, so huge sizes end at INT64_MAX instead of overflowing.
    for (const DownloadAsset& file : downloadAssetsChain_) total += std::min(file.assetInfo.size, INT64_MAX - total);
    return total;
}

bool DLCDownloadProcessor::CheckIfDiskSpaceAvailable() const {
    return tf::Device::FreeMegabytes() >= GetTotalDownloadSize() / MageBytes;
}

void DLCDownloadProcessor::ChangeDownloadState(DLCDownloadState state) {
    // A repeated state is not reported, so a run of progress calls gives one DOWNLOADING. The name
    // is copied because the callback may destroy the pack info that it comes from.
    if (std::exchange(state_, state) != state) tf::CallCopy(downloadCallback_, state, std::string(DlcPackName()));
}

void DLCDownloadProcessor::OnFileComplete(bool success) {
    // The finished task leaves the queue now, so that asking for its URL again gives a fresh one.
    if (DownloadMgr* queue = DownloadMgr::Existing()) queue->RemoveDownload(curDownloadingTask_);
    curDownloadingTask_.reset();
    if (!success) return ChangeDownloadState(STOP);

    // Its first step may end the pack, and the processor with it.
    const tf::Handle<DLCDownloadProcessor> self = this;
    tf::Handle<tf::RunningRoutine> keeping = tf::StartRoutine(*this, KeepDownloaded());
    if (self) keeping_ = std::move(keeping);
}

tf::Routine DLCDownloadProcessor::KeepDownloaded() {
    DownloadAsset& file = downloadAssetsChain_.front();
    const std::string name = FileNameOf(file.assetInfo.asset);
    // The cheap size check comes first; only a file that passes it goes to the background check,
    // which gets the hash.
    bool kept = DLCUtils::CheckDLCLocalAssetAvailable(file.assetInfo, file.localAssetPath, /*checkMD5=*/false);
    if (kept) {
        const BackgroundFileCheck check(check_, file.localAssetPath, name, file.assetInfo.md5);
        co_await check.Ended();
        kept = !Logged(check.Problem(), DlcPackName(), file.assetInfo.asset);
    }
    if (kept) {
        // From here on `file` refers to a removed element and must not be used.
        downloadAssetsChain_.pop_front();
    } else {
        DLCUtils::DeleteDLCPackAsset(file.localAssetPath);
        // Counts the bad copies of this one file: the first and second are fetched again, the
        // third stops the pack. Retries inside a task are not counted here.
        if (++file.badCopies == kMostBadCopies) {
            ChangeDownloadState(STOP);
            co_return;
        }
    }
    DownloadAssetByChain();
}

}  // namespace DLC
