// The scripts' access to content packs: which the server offers, downloading them, mounting and removing them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/shell/dlc/dlc_download_processor.h"
#include "client/shell/dlc/dlc_installer.h"
#include "client/shell/singleton/singleton.h"

namespace DLC {

class DLCManager final : public SingletonComponent<DLCManager> {
public:
    // Whether that pack is downloading; files done, files in all, bytes done, bytes in all.
    using Progress = std::tuple<bool, int, int, int64_t, int64_t>;

    std::string DownloadBaseUrl;
    // Also when the pack could not be mounted.
    tf::Event<const std::string&> DLCInstalledCallback;
    tf::Event<DLCDownloadState, const std::string&> DLCDownloadCallback;

    void AddOnlineDLCPack(const std::string& dlcName, const std::string& version);
    int GetDLCCount() const { return static_cast<int>(onlineDLCPacks_.size()); }
    // Whether there is such a record; whether it is installed, its name and its version.
    std::tuple<bool, bool, std::string, std::string> GetDLCDataByIndex(int index) const;
    bool CheckDLCIfNeedUpdate(const std::string& dlcName) const;

    // One pack at a time. A complete one is installed, but only InstallDLC mounts it.
    bool DownloadDLC(const std::string& dlcName);
    // Stops the current download, whichever pack it belongs to.
    void StopDownloadDLC(const std::optional<std::string>& /*dlcName*/);
    // Without a name, of the current download.
    Progress GetDlcDownloadProgress(const std::optional<std::string>& dlcName) const;

    bool IsDlcInstalled(const std::string& dlcName) const { return installer_->GetInstallDLCPackInfo(dlcName); }
    bool IsDlcEnabled(const std::string& dlcName) const { return installer_->IsDLCPackEnabled(dlcName); }
    void InstallDLC(const std::string& dlcName);
    void UnInstallDLC(const std::string& dlcName, bool removeDlcAssets);
    void SetupAllDLCPacks();

private:
    void Init() override;
    void Dispose() override;

    // From the check of the files on the device to the last file fetched.
    bool IsDownloading() const { return checkingFiles_ || downloadProcessor_; }
    const DLCPackInfo* Online(const std::string& dlcName) const;
    void FetchDescription(const std::string& dlcName);
    tf::Routine FetchDescriptionLater(std::string dlcName);
    void ReadDescription(const std::string& dlcName, const std::string& text, const std::string& serverFolder);
    void StartDownload(const DLCPackInfo& pack, const std::string& folder, const std::string& serverFolder);
    void Report(DLCDownloadState state, const std::string& dlcName);
    bool Record(const DLCPackInfo& pack);

    std::optional<DLCInstaller> installer_;
    std::unique_ptr<DLCDownloadProcessor> downloadProcessor_;
    // The worker checks the files of a pack, which only one download may do at a time.
    bool checkingFiles_ = false;
    std::vector<DLCPackInfo> onlineDLCPacks_;  // only their alias and version
};

}  // namespace DLC
