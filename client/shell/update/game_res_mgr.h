// The hot update: fetches what differs from the server's patch set, verifies it, and makes it the set in use.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "client/shell/files/file_check.h"
#include "client/shell/files/res_manifest.h"
#include "client/shell/singleton/singleton.h"
#include "client/shell/update/file_downloader.h"

// Wherever an update stops, the next start runs the old set, the shipped one or the new one, never a mix.
class GameResMgr : public Singleton<GameResMgr>, public tf::Object {
public:
    static constexpr const char* KEY_RES_VERSION_INFO = "key_res_ver_info";
    static constexpr const char* KEY_RES_APP_VERSION_INFO = "key_res_app_ver_info";

    enum class ResUpdateState : int32_t {
        None,
        GetResManifest,
        CheckLocalRes,
        DownloadRes,
        ApplyLatestDownloadedRes,
        Complete,
        OnError
    };

    enum ErrorCode : int32_t {
        Error_None,
        Error_GetResManifest,
        Error_NotEnoughAvailableSpace,
        Error_ApplyLatestDownloadedRes,
        Error_ResManifestNotFound,
        Error_DownloadFile,
    };

    struct DownloadingInfo {
        // Of the current file.
        float downloadingProgress = 0.0f;
        uint64_t downloadedBytes = 0;
        uint64_t downloadLength = 0;
        // Files.
        int downloadedCount = 0;
        int totalDownloadCount = 0;
    };

    using Action = std::function<void()>;
    using OnStateChange = std::function<void(ResUpdateState)>;
    using OnFileDownloading = std::function<void(const DownloadingInfo&)>;
    using OnError = std::function<void(ErrorCode, const Action& retry, const Action& cancel)>;

    std::string RemoteResUrl;

    void Initialize();
    // The applied manifest as Initialize or the last apply step read it, handed over once, so that mounting the set
    // need not read the file again. Nothing once taken, or when the file did not read.
    std::optional<ResManifest> TakeLocalManifest() { return std::exchange(localManifest_, std::nullopt); }
    // Whether the downloaded patches belong to this app version and to the stored resource version.
    bool IsPatchesResAvailable() const;
    // After a patched file failed its check as it was loaded: the next start runs the shipped files, and the next
    // update fetches the set again.
    void ForgetPatches();
    int CurrentResVersion() const { return currentResVersion_; }
    int CurrentLocalResVerison() const { return localResVersion_; }

    void StartUpdateRes(OnStateChange onStateChange, OnFileDownloading onFileDownloading, OnError onError);
    // Call it every frame of an update.
    void Update();
    bool IsCompleteResUpdate() const { return currentUpdateState_ == ResUpdateState::Complete; }
    void RedoState(ResUpdateState state) { ChangeState(state); }

    int64_t GetTotalDownloadSize() const;
    std::string GetPatchesPath() const;
    std::string GetTempPatchesPath() const;

    static std::string_view NameOf(ResUpdateState state);

private:
    struct DownloadFile {
        std::string remoteFileUrl;
        std::string localFilePath;
        int64_t size = 0;
        // The hash that the file must have once it has come, when it resumes from a part that an earlier process left.
        std::optional<std::string> md5;
    };

    void ChangeState(ResUpdateState state, ErrorCode code = Error_None);
    void Fail(ErrorCode code) { ChangeState(ResUpdateState::OnError, code); }
    void ReportError(ErrorCode code);
    // Reads the applied manifest and its version.
    void ReadLocalManifest();
    // Without the null entries, which LogNullAssets tells of once, as the manifest comes.
    std::vector<ResManifest::Asset> Assets() const;
    void LogNullAssets() const;

    void FetchManifest();
    void TakeManifest(const std::string& text);
    tf::Routine CompareLocalFiles();
    tf::Routine Compare(ResManifest::Asset asset, uint64_t run);
    // With the right hash, and readable as what its name says.
    tf::Routine CheckUsable(std::string file, ResManifest::Asset asset, bool& usable) const;
    // With `md5`, the file must also have that hash.
    tf::Routine CheckReadable(std::string file, std::string name, bool& readable,
                              std::optional<std::string> md5 = std::nullopt) const;
    static tf::Routine Match(std::string file, std::string md5, bool& matches);
    void DownloadNext();
    void OnFileDownloaded();
    tf::Routine KeepDownloaded(uint64_t run);
    tf::Routine CheckKept(DownloadFile file, bool& kept);
    void OnFileFailed();
    tf::Routine Apply();
    // Whether every file of the set, where it waits or else in place, has its hash.
    tf::Routine MatchAll(std::vector<ResManifest::Asset> assets, uint64_t run, bool& all);
    // Whether the state has changed since a routine began as run `run` of ChangeState.
    bool IsLeft(uint64_t run) const;
    // Where the set's file is: in the temporary folder, or else in the patch folder.
    std::string PlaceOf(const ResManifest::Asset& asset) const;
    void Install(const std::vector<ResManifest::Asset>& assets);
    void StoreVersion(int version);
    void CleanUp() const;

    OnStateChange onStateChange_;
    OnFileDownloading onFileDownloading_;
    OnError onError_;
    std::string currentResAppVersion_;
    int currentResVersion_ = 0;
    int localResVersion_ = 0;
    ResUpdateState currentUpdateState_ = ResUpdateState::None;
    ResUpdateState lastUpdateState_ = ResUpdateState::None;
    uint64_t stateChanges_ = 0;  // so that the routine of a state that was left stops
    std::deque<DownloadFile> downloads_;
    int downloadedCount_ = 0;
    // Bytes that the files downloaded since the comparison have brought past their sizes.
    int64_t excess_ = 0;
    // Whether the last comparison ended, with every file of the set in place.
    bool allInPlace_ = false;
    std::optional<ResManifest> manifest_;
    std::optional<ResManifest> localManifest_;
    std::optional<FileCheck> check_;  // made anew for each comparison, from the key then trusted
    bool applied_ = false;
    std::unique_ptr<FileDownloader> downloader_;
};
