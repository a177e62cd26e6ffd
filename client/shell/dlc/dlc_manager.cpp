/*
 * Takes a content pack from its description on the server to its record in the index. DownloadDLC
 * fetches the description, ReadDescription judges it and has the worker thread check the files on
 * disk, StartDownload hands the pack to a processor, and Report receives that processor's state
 * changes. Init must come before the rest, since it creates the installer that they use. A
 * finished download is only recorded; mounting it is a separate step, through InstallDLC or
 * SetupAllDLCPacks.
 */
#include "client/shell/dlc/dlc_manager.h"

#include <fmt/core.h>

#include "client/shell/files/file_system.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/http/download_file_handler.h"
#include "client/shell/http/http_request.h"
#include "client/shell/log/log.h"
#include "client/shell/versions/version_control.h"
#include "platform/scene/routine.h"
#include "platform/scene/worker.h"

namespace DLC {
namespace {

using enum DLCDownloadState;

constexpr int kDescriptionTimeout = 30;
constexpr float kDescriptionRetryDelay = 15.0f;
// A description is parsed whole, which takes many times its size, and then kept in the index: a longer one fails.
constexpr size_t kLargestDescription = size_t{4} << 20;

// On the worker thread, since a bundle of a few megabytes may unpack to gigabytes. False when the world ends first: it
// stops once the file, or the entry of a bundle, that it reads is done, and leaves the rest to the next download.
bool DeleteInvalidFiles(const DLCPackInfo& pack, const std::string& folder, const FileCheck& check) {
    const std::stop_token ending = tf::Worker::Ending();
    for (const DLCPackInfo::DLCAsset& asset : pack.assets) {
        if (ending.stop_requested()) return false;
        const std::string file = JoinPath(folder, asset.asset);
        // This check includes the hash. The processor later accepts a file by its size alone, so a
        // wrong one must be gone by then.
        const bool usable = DLCUtils::CheckDLCLocalAssetAvailable(asset, file, /*checkMD5=*/true, ending) &&
                            DLCDownloadProcessor::IsReadable(check, file, pack.alias, asset.asset, ending);
        // A check given up tells nothing of the file.
        if (ending.stop_requested()) return false;
        if (usable) continue;
        DownloadFileHandler::ClearWayForDownload(folder, asset.asset);
        DLCUtils::DeleteDLCPackAsset(file);
        // The exception is caught by LoggingFailure in ReadDescription, and the download ends with
        // STOP.
        if (FileSystem::IsExistsFile(file)) throw std::runtime_error("cannot delete " + file);
    }
    return true;
}

}  // namespace

void DLCManager::Init() {
    installer_.emplace(DLCUtils::GetLocalInstallDLCPath());
    // An index that cannot be read vouches for no file, so the packs go with it and have to be
    // downloaded again.
    if (!installer_->LoadInstalledDLCIndexFile()) DLCUtils::DeleteLocalInstallDLCDirectory();
}

void DLCManager::Dispose() {
    DLCInstalledCallback.Clear();
    DLCDownloadCallback.Clear();
}

void DLCManager::AddOnlineDLCPack(const std::string& dlcName, const std::string& version) {
    onlineDLCPacks_.push_back({dlcName, version});
}

std::tuple<bool, bool, std::string, std::string> DLCManager::GetDLCDataByIndex(int index) const {
    if (index < 0 || index >= GetDLCCount()) return {};
    const DLCPackInfo& pack = onlineDLCPacks_[index];
    return {true, IsDlcInstalled(pack.alias), pack.alias, pack.version};
}

bool DLCManager::CheckDLCIfNeedUpdate(const std::string& dlcName) const {
    // A pack that is unknown or has no version counts as version 0. Online 1.2 with nothing
    // installed is compared as 1.2 against 0.
    const auto versionOf = [](const DLCPackInfo* pack) { return pack && !pack->version.empty() ? pack->version : "0"; };
    return VersionControl::CompareVersion(versionOf(Online(dlcName)),
                                          versionOf(installer_->GetInstallDLCPackInfo(dlcName))) > 0;
}

bool DLCManager::DownloadDLC(const std::string& dlcName) {
    if (IsDownloading()) {
        Log::LogWarning("[DLC] There was a downloding working.");
        return false;
    }
    // The old record goes but its files stay, so those that the new version shares need not be
    // fetched again.
    if (CheckDLCIfNeedUpdate(dlcName)) UnInstallDLC(dlcName, false);
    FetchDescription(dlcName);
    // True says only that no other download stood in the way.
    return true;
}

void DLCManager::StopDownloadDLC(const std::optional<std::string>&) {
    if (downloadProcessor_) downloadProcessor_->StopDownload();
}

DLCManager::Progress DLCManager::GetDlcDownloadProgress(const std::optional<std::string>& dlcName) const {
    const DLCDownloadProcessor* current = downloadProcessor_.get();
    if (!current || (dlcName && dlcName != current->DlcPackName())) return {};
    return {true, current->DownloadedAssetCount(), current->TotalDownloadAssetCount(), current->TotalDownloadedBytes(),
            current->TotalDownloadBytes()};
}

void DLCManager::InstallDLC(const std::string& dlcName) {
    installer_->EnableDLCPack(dlcName);
    DLCInstalledCallback(dlcName);
}

// Unmounts the pack, forgets it, rewrites the index and deletes the files last. `dlcName` must not
// refer into the pack's own record, which is gone before the name is last used.
void DLCManager::UnInstallDLC(const std::string& dlcName, bool removeDlcAssets) {
    if (!IsDlcInstalled(dlcName)) return;
    installer_->DisableDLCPack(dlcName);
    installer_->RemoveInstallDLCPackInfo(dlcName);
    installer_->SaveInstalledDLCIndexFile();
    if (removeDlcAssets) FileSystem::DeleteDirectory(DLCUtils::GetLocalInstallDLCPackPath(dlcName));
}

void DLCManager::SetupAllDLCPacks() {
    for (const DLCPackInfo& pack : installer_->GetInstalledDLCPackInfos()) installer_->EnableDLCPack(pack.alias);
}

const DLCPackInfo* DLCManager::Online(const std::string& dlcName) const {
    const auto pack = std::ranges::find(onlineDLCPacks_, dlcName, &DLCPackInfo::alias);
    return pack != onlineDLCPacks_.end() ? &*pack : nullptr;
}

void DLCManager::FetchDescription(const std::string& dlcName) {
    const DLCPackInfo* online = Online(dlcName);
    if (!online) return Log::LogError("[DLC] Can not found the download url, dlcName:" + dlcName);
    // For alias "snow" and version "1.2" this is DownloadBaseUrl/snow/1.2; dlcpack.json and the
    // pack's files are both fetched from there.
    const std::string serverFolder = fmt::format("{0}/{1}/{2}", DownloadBaseUrl, online->alias, online->version);
    const auto onFinished = [self = tf::Handle(this), dlcName, serverFolder](HTTPRequest&,
                                                                             const HTTPResponse* response) {
        if (!self || !response) return;
        if (response->IsSuccess) return self->ReadDescription(dlcName, response->DataAsText, serverFolder);
        Log::LogInfo("[DLC] get pack info failed, status code: " + std::to_string(response->ResponseCode));
        self->StartRoutine(self->FetchDescriptionLater(dlcName));
    };
    const auto request = std::make_shared<HTTPRequest>(serverFolder + "/dlcpack.json", HTTPMethods::Get, onFinished);
    request->TimeOut = kDescriptionTimeout;
    request->largestReply = kLargestDescription;
    request->Send();
}

tf::Routine DLCManager::FetchDescriptionLater(std::string dlcName) {
    co_await tf::Seconds(kDescriptionRetryDelay);
    // Looks the pack up again, so a retry uses the version listed by then.
    FetchDescription(dlcName);
}

void DLCManager::ReadDescription(const std::string& dlcName, const std::string& text, const std::string& serverFolder) {
    const std::optional<DLCPackInfo> pack = DLCPackInfo::LoadFromJson(text);
    if (!pack || pack->alias != dlcName) {
        return Log::LogWarning("[DLC] read pack info fail, e: not a description of " + dlcName);
    }
    if (!pack->SuitsThisApp()) {
        return Log::LogWarning(fmt::format("[DLC] dlcpack:{0} is not available for current client verison.", dlcName));
    }
    // Asked again, because another download may have started while the description was on its way.
    if (IsDownloading()) return Log::LogWarning("[DLC] There was a downloding working.");

    // Before any file changes, the index on disk must have stopped vouching for other ones.
    const DLCPackInfo* installed = installer_->GetInstallDLCPackInfo(dlcName);
    if (installed && installed->assets != pack->assets) UnInstallDLC(dlcName, false);
    const std::string folder = DLCUtils::GetLocalInstallDLCPackPath(dlcName);
    // Saved even when nothing was uninstalled here: a pack that loading left out is still in the
    // index on disk until the next save.
    if (!installer_->SaveInstalledDLCIndexFile()) return DLCDownloadCallback(STOP, dlcName);

    checkingFiles_ = true;
    tf::Worker& worker = tf::Use<tf::Worker>();
    // The task works on copies and does not touch the manager, which may be gone before the check
    // ends.
    worker.RunInBackground([&worker, pack = *pack, folder, serverFolder, check = FileCheck()] {
        bool ended = false;
        const bool clean = LoggingFailure("[DLC] ", [&] { ended = !DeleteInvalidFiles(pack, folder, check); });
        if (ended) return;
        worker.RunOnMainThread([clean, pack, folder, serverFolder] {
            DLCManager* self = Existing();
            if (!self) return;
            self->checkingFiles_ = false;
            clean ? self->StartDownload(pack, folder, serverFolder) : self->DLCDownloadCallback(STOP, pack.alias);
        });
    });
}

void DLCManager::StartDownload(const DLCPackInfo& pack, const std::string& folder, const std::string& serverFolder) {
    if (downloadProcessor_) return Log::LogWarning("[DLC] There was a downloding working.");
    // Stored before it is started, because DownloadAssetByChain may report at once, and Report
    // uses `downloadProcessor_`.
    downloadProcessor_ = std::make_unique<DLCDownloadProcessor>(
        pack, folder, serverFolder, [this](DLCDownloadState state, const std::string& name) { Report(state, name); });
    downloadProcessor_->DownloadAssetByChain();
}

void DLCManager::Report(DLCDownloadState state, const std::string& dlcName) {
    // The order matters. Record reads the pack from the processor, so it comes before the reset;
    // the reset comes before the callback, so that a listener no longer meets the old processor. A
    // stopped pack loses its processor too; downloading it again builds a new one, which skips the
    // files already there.
    if (state == COMPLETE && !Record(downloadProcessor_->DownloadPackInfo())) state = STOP;
    if (state != DOWNLOADING) downloadProcessor_.reset();
    DLCDownloadCallback(state, dlcName);
}

bool DLCManager::Record(const DLCPackInfo& pack) {
    if (!installer_->AddDLCPackInfo(pack)) {
        Log::LogError(
            fmt::format("[DLC] dlcpack:{0} download complete, but it is not available for current application version",
                        pack.alias));
        return true;
    }
    if (installer_->SaveInstalledDLCIndexFile()) return true;
    // What could not be written must not stay in memory, or this run would treat as installed a
    // pack that the saved index does not vouch for.
    installer_->DisableDLCPack(pack.alias);
    installer_->RemoveInstallDLCPackInfo(pack.alias);
    return false;
}

}  // namespace DLC
