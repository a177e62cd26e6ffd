#include "client/shell/update/game_res_mgr.h"

#include <filesystem>
#include <system_error>

#include <fmt/core.h>

#include "client/shell/app_const.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/http/http.h"
#include "client/shell/http/http_request.h"
#include "client/shell/log/log.h"
#include "client/shell/timing/global_routine.h"
#include "client/shell/util/util.h"
#include "platform/base/text.h"
#include "platform/host/application.h"
#include "platform/host/device.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"

namespace files = tf::files;
using State = GameResMgr::ResUpdateState;

namespace {

// What the check before a downloaded set moves in hashes in one frame: some 10 ms here.
constexpr int64_t kHashedPerFrame = 4 << 20;

constexpr const char* kStateNames[] = {
    "None", "GetResManifest", "CheckLocalRes", "DownloadRes", "ApplyLatestDownloadedRes", "Complete", "OnError"};
constexpr const char* kErrorNames[] = {"Error_None",
                                       "Error_GetResManifest",
                                       "Error_NotEnoughAvailableSpace",
                                       "Error_ApplyLatestDownloadedRes",
                                       "Error_ResManifestNotFound",
                                       "Error_DownloadFile"};

// As the manifest gives a hash: any other text is one that no file has.
bool IsDigest(const std::string& md5) {
    return md5.size() == 32 && md5.find_first_not_of("0123456789abcdef") == std::string::npos;
}

}  // namespace

std::string_view GameResMgr::NameOf(State state) {
    return kStateNames[static_cast<size_t>(state)];
}

void GameResMgr::Initialize() {
    currentResAppVersion_ = tf::Application::Version();
    currentResVersion_ = tf::Prefs().GetInt(KEY_RES_VERSION_INFO);
    ReadLocalManifest();
    Log::LogInfo(
        fmt::format("[res_up] local res version: {0}, current res version: {1}", localResVersion_, currentResVersion_));
}

bool GameResMgr::IsPatchesResAvailable() const {
    const std::string appliedBy = tf::Prefs().GetString(KEY_RES_APP_VERSION_INFO);
    const bool available =
        currentResVersion_ != 0 && appliedBy == currentResAppVersion_ && currentResVersion_ == localResVersion_;
    Log::LogInfo(fmt::format("[res_up] patches available:{0} app_ver(prev/cur):{1}/{2} res_ver(local/cur):{3}/{4}",
                             available, appliedBy, currentResAppVersion_, localResVersion_, currentResVersion_));
    return available;
}

void GameResMgr::ForgetPatches() {
    LoggingFailure("[res_up] ", [this] { StoreVersion(0); });
}

void GameResMgr::StartUpdateRes(OnStateChange onStateChange, OnFileDownloading onFileDownloading, OnError onError) {
    onStateChange_ = std::move(onStateChange);
    onFileDownloading_ = std::move(onFileDownloading);
    onError_ = std::move(onError);
    ChangeState(State::GetResManifest);
}

void GameResMgr::Update() {
    if (currentUpdateState_ != State::DownloadRes) return;
    if (downloader_ && downloader_->IsDownloading()) {
        tf::CallCopy(onFileDownloading_,
                     DownloadingInfo{downloader_->DownloadProgress(), downloader_->DownloadedBytes(),
                                     downloader_->DownloadFileLength(), downloadedCount_,
                                     downloadedCount_ + static_cast<int>(downloads_.size())});
    }
    if (downloads_.empty()) ChangeState(State::ApplyLatestDownloadedRes);
}

int64_t GameResMgr::GetTotalDownloadSize() const {
    int64_t total = 0;
    for (const DownloadFile& file : downloads_) total += std::clamp(file.size, int64_t{0}, INT64_MAX - total);
    return total;
}

std::string GameResMgr::GetPatchesPath() const {
    return FileUtils::GetPersistentDataPath(manifest_ ? manifest_->PatchFolder() : AppConst::ResPatchDirName);
}

std::string GameResMgr::GetTempPatchesPath() const {
    return FileUtils::GetPersistentDataPath(AppConst::ResPatchTempDirName);
}

void GameResMgr::ChangeState(State state, ErrorCode code) {
    Log::LogInfo("[res_up] change to update state:" + std::string(NameOf(state)));
    ++stateChanges_;
    if (state != currentUpdateState_) lastUpdateState_ = std::exchange(currentUpdateState_, state);
    tf::CallCopy(onStateChange_, state);
    switch (state) {
        case State::None: break;
        case State::GetResManifest: FetchManifest(); break;
        case State::CheckLocalRes: GlobalRoutine::Current().StartRoutine(CompareLocalFiles()); break;
        case State::DownloadRes: DownloadNext(); break;
        case State::ApplyLatestDownloadedRes: GlobalRoutine::Current().StartRoutine(Apply()); break;
        case State::Complete:
            LoggingFailure("[res_up] clear patches ununsed res exception: ", [this] { CleanUp(); });
            break;
        case State::OnError: ReportError(code); break;
    }
}

void GameResMgr::ReportError(ErrorCode code) {
    const auto choice = [self = tf::Handle(this), code](const char* lead, State next) -> Action {
        return [=] {
            Log::LogInfo(std::string(lead) + kErrorNames[code]);
            if (self) self->ChangeState(next);
        };
    };
    State retryFrom = lastUpdateState_;
    if (code == Error_ResManifestNotFound) retryFrom = State::GetResManifest;
    if (code == Error_ApplyLatestDownloadedRes) retryFrom = State::CheckLocalRes;
    tf::CallCopy(onError_, code, choice("[res_up] on GUI ok clicked, error:", retryFrom),
                 choice("[res_up] on GUI cancel clicked, error:", State::Complete));
}

void GameResMgr::ReadLocalManifest() {
    const std::string file = JoinPath(GetPatchesPath(), AppConst::ResManifestFileName);
    localManifest_ = files::IsFile(file) ? ResManifest::LoadFromFile(file) : std::nullopt;
    localResVersion_ = localManifest_ ? tf::ParseInt(localManifest_->version).value_or(0) : 0;
}

std::vector<ResManifest::Asset> GameResMgr::Assets() const {
    std::vector<ResManifest::Asset> assets;
    for (const auto& asset : manifest_->assets) {
        if (asset) assets.push_back(*asset);
    }
    return assets;
}

// One line for a manifest, however many nulls it holds: a server may send hundreds of thousands.
void GameResMgr::LogNullAssets() const {
    const auto& assets = manifest_->assets;
    const auto isNull = [](const std::optional<ResManifest::Asset>& asset) { return !asset; };
    const auto first = std::ranges::find_if(assets, isNull);
    if (first == assets.end()) return;
    const auto more = std::count_if(first + 1, assets.end(), isNull);
    const std::string others = more > 0 ? fmt::format(", and {} more", more) : "";
    Log::LogError(fmt::format("[res_up] found null asset, index: {}{}", first - assets.begin(), others));
}

void GameResMgr::FetchManifest() {
    Http::Get(RemoteResUrl + "/res_manifest", [self = tf::Handle(this)](auto code, const std::string& text) {
        if (self) code == Http::HttpResultCode::Success ? self->TakeManifest(text) : self->Fail(Error_GetResManifest);
    });
}

void GameResMgr::TakeManifest(const std::string& text) {
    std::optional<ResManifest> manifest = ResManifest::LoadFromJson(text);
    if (!manifest) {
        Log::LogError("[res_up] get res_manifest response raw: " + text);
        return Fail(Error_GetResManifest);
    }
    manifest_ = std::move(manifest);
    applied_ = false;
    LogNullAssets();
    ChangeState(State::CheckLocalRes);
}

tf::Routine GameResMgr::CompareLocalFiles() {
    if (!manifest_) {
        Fail(Error_ResManifestNotFound);
        co_return;
    }
    // A set that brings the key for its own files may be checked only with that key, which is in use from the next
    // start on.
    const uint64_t run = stateChanges_;
    check_.emplace(
        /*signatures=*/!(FileDecoder::KeyMayBePatched() && manifest_->HasAsset(AppConst::PublicKeyFileName)));
    downloads_.clear();
    downloadedCount_ = 0;
    excess_ = 0;
    allInPlace_ = false;
    // One file a frame at least, so that the loading panel keeps drawing.
    const std::vector<ResManifest::Asset> assets = Assets();
    for (const ResManifest::Asset& asset : assets) {
        const long frame = tf::Time().frame;
        co_await Compare(asset, run);
        if (tf::Time().frame == frame) co_await tf::NextFrame();
        if (IsLeft(run)) co_return;
    }
    const int64_t freeMegabytes = tf::Device::FreeMegabytes();
    if (freeMegabytes < GetTotalDownloadSize() / (1024 * 1024)) {
        Fail(Error_NotEnoughAvailableSpace);
        co_return;
    }
    Log::LogInfo(fmt::format("[res_up] need download {0} files({1}KB) size available: {2}MB", downloads_.size(),
                             GetTotalDownloadSize() / 1024, freeMegabytes));
    allInPlace_ = downloads_.empty();
    ChangeState(downloads_.empty() ? State::ApplyLatestDownloadedRes : State::DownloadRes);
}

// Once the state of run `run` was left, the files are another comparison's, and this one changes nothing; its caller
// tells of it.
tf::Routine GameResMgr::Compare(ResManifest::Asset asset, uint64_t run) {
    const std::string temporary = JoinPath(GetTempPatchesPath(), asset.key);
    bool inPlace = false;
    co_await CheckUsable(JoinPath(GetPatchesPath(), asset.key), asset, inPlace);
    bool waiting = false;
    if (!inPlace) co_await CheckUsable(temporary, asset, waiting);
    if (waiting || run != stateChanges_) co_return;
    LoggingFailure("[res_up] ", [&] {
        DownloadFileHandler::ClearWayForDownload(GetTempPatchesPath(), asset.key);
        files::Remove(temporary);
    });
    if (inPlace) co_return;
    // The part may be of the file of another set, which a killed update was fetching.
    const bool resumes = files::IsFile(temporary + DownloadFileHandler::TEMP_SUFFIX);
    downloads_.push_back(
        {JoinPath(RemoteResUrl, asset.key), temporary, asset.size, resumes ? std::optional(asset.md5) : std::nullopt});
}

// Awaited, so that `usable` outlives it.
tf::Routine GameResMgr::CheckUsable(std::string file, ResManifest::Asset asset, bool& usable) const {
    co_await Match(file, asset.md5, usable);
    if (usable) co_await CheckReadable(std::move(file), FileNameOf(asset.key), usable);
}

// A file of some hundreds of megabytes takes a second to hash, so a large one is hashed beside the frames. One that
// cannot be hashed does not match. Awaited, so that `matches` outlives it.
tf::Routine GameResMgr::Match(std::string file, std::string md5, bool& matches) {
    matches = false;
    if (!files::IsFile(file) || !IsDigest(md5)) co_return;
    const BackgroundFileCheck hash(file, std::move(md5));
    co_await hash.Ended();
    if (hash.Problem()) Log::LogInfo(fmt::format("[res_up] {0} does not match: {1}", file, *hash.Problem()));
    matches = !hash.Problem();
}

tf::Routine GameResMgr::CheckReadable(std::string file, std::string name, bool& readable,
                                      std::optional<std::string> md5) const {
    const BackgroundFileCheck check(*check_, std::move(file), name, std::move(md5));
    co_await check.Ended();
    if (check.Problem()) Log::LogError(fmt::format("[res_up] {0} cannot be used: {1}", name, *check.Problem()));
    readable = !check.Problem();
}

void GameResMgr::DownloadNext() {
    downloader_ = std::make_unique<FileDownloader>();
    if (downloads_.empty()) return;
    const DownloadFile& file = downloads_.front();
    downloader_->expectedLength = file.size;
    downloader_->Download(
        file.remoteFileUrl, file.localFilePath, [this] { OnFileDownloaded(); }, [this] { OnFileFailed(); });
}

void GameResMgr::OnFileFailed() {
    downloader_->CanRetry() ? downloader_->Retry() : Fail(Error_DownloadFile);
}

void GameResMgr::OnFileDownloaded() {
    tf::StartRoutine(*this, KeepDownloaded(stateChanges_));
}

tf::Routine GameResMgr::KeepDownloaded(uint64_t run) {
    const DownloadFile file = downloads_.front();
    bool kept = true;
    if (!files::IsFile(file.localFilePath)) {
        Log::LogError("[res_up] download file size error! filename: " + file.localFilePath);
    } else {
        co_await CheckKept(file, kept);
    }
    if (IsLeft(run)) co_return;
    if (!kept) {
        LoggingFailure("[res_up] ", [&] { files::Remove(file.localFilePath); });
        OnFileFailed();
        co_return;
    }
    downloads_.pop_front();
    ++downloadedCount_;
    DownloadNext();
}

// A wrong size alone is only logged: the hash decides, when the files are applied. But the free space was measured by
// the sizes, so the set may not go far past them. A file that the client could not read is as good as one that did
// not come, and so is one resumed from an earlier process's part without the hash that it must have: the part may
// have been of another set's file, and the file is then fetched whole. Awaited, so that `kept` outlives it.
tf::Routine GameResMgr::CheckKept(DownloadFile file, bool& kept) {
    kept = false;
    const int64_t size = Util::GetFileSize(file.localFilePath);
    if (size != file.size) Log::LogError("[res_up] download file size error! filename: " + file.localFilePath);
    const int64_t over = std::max(size - file.size, int64_t{0});
    if (over > HTTPRequest::kToleratedExcess - excess_) {
        Log::LogError("[res_up] the files run too far past their sizes: " + file.localFilePath);
        co_return;
    }
    co_await CheckReadable(file.localFilePath, FileNameOf(file.localFilePath), kept, file.md5);
    if (kept) excess_ += over;
}

tf::Routine GameResMgr::Apply() {
    if (!manifest_) {
        Fail(Error_ResManifestNotFound);
        co_return;
    }
    const uint64_t run = stateChanges_;
    const std::vector<ResManifest::Asset> assets = Assets();
    bool allThere = true;
    // Only a comparison that ended, with nothing waiting, has found every file in place: one that was redone away from
    // may not have looked at them all.
    if (!allInPlace_ || files::IsFolder(GetTempPatchesPath()) || downloadedCount_ > 0) {
        co_await MatchAll(assets, run, allThere);
    }
    if (run != stateChanges_) co_return;
    applied_ = allThere && LoggingFailure("[res_up] ", [&] { Install(assets); });
    applied_ ? ChangeState(State::Complete) : Fail(Error_ApplyLatestDownloadedRes);
}

// Small files are hashed a few MiB a frame, since a large set takes seconds to hash and the loading panel must keep
// drawing; a large file takes frames of its own. Awaited, so that `all` outlives it.
tf::Routine GameResMgr::MatchAll(std::vector<ResManifest::Asset> assets, uint64_t run, bool& all) {
    int64_t hashedThisFrame = 0;
    long frame = tf::Time().frame;
    for (const ResManifest::Asset& asset : assets) {
        if (hashedThisFrame >= kHashedPerFrame) co_await tf::NextFrame();
        if (tf::Time().frame != frame) {
            if (IsLeft(run)) co_return;
            frame = tf::Time().frame;
            hashedThisFrame = 0;
        }
        const std::string file = PlaceOf(asset);
        co_await Match(file, asset.md5, all);
        if (!all) co_return;
        std::error_code error;
        hashedThisFrame += static_cast<int64_t>(std::filesystem::file_size(file, error));
    }
}

// The update was redone, restarted or cancelled while a routine waited for a frame: what it was doing is no longer
// wanted, and another routine may be doing it again.
bool GameResMgr::IsLeft(uint64_t run) const {
    if (run == stateChanges_) return false;
    Log::LogInfo("[res_up] a step that the update has left stops");
    return true;
}

std::string GameResMgr::PlaceOf(const ResManifest::Asset& asset) const {
    const std::string temporary = JoinPath(GetTempPatchesPath(), asset.key);
    return files::IsFile(temporary) ? temporary : JoinPath(GetPatchesPath(), asset.key);
}

void GameResMgr::Install(const std::vector<ResManifest::Asset>& assets) {
    // While the folder is between two sets, the stored version says that there is none.
    StoreVersion(0);
    for (const ResManifest::Asset& asset : assets) {
        const std::string temporary = JoinPath(GetTempPatchesPath(), asset.key);
        if (!files::IsFile(temporary)) continue;
        DownloadFileHandler::ClearWay(GetPatchesPath(), asset.key);
        files::Move(temporary, JoinPath(GetPatchesPath(), asset.key));
    }
    if (!manifest_->WriteToFile(JoinPath(GetPatchesPath(), AppConst::ResManifestFileName))) {
        throw std::runtime_error("the manifest could not be written");
    }
    ReadLocalManifest();
    StoreVersion(tf::ParseInt(manifest_->version).value_or(0));
}

void GameResMgr::StoreVersion(int version) {
    tf::Prefs().SetString(KEY_RES_APP_VERSION_INFO, currentResAppVersion_);
    tf::Prefs().SetInt(KEY_RES_VERSION_INFO, version);
    const bool saved = tf::Prefs().Save();
    currentResVersion_ = saved ? version : 0;
    tf::Prefs().SetInt(KEY_RES_VERSION_INFO, currentResVersion_);
    if (!saved) throw std::runtime_error("the resource version could not be stored");
}

void GameResMgr::CleanUp() const {
    files::RemoveFolder(GetTempPatchesPath());
    // After a cancelled update the folder still holds the old set, which the new manifest does not describe.
    if (!applied_) return;
    // A set of names, since the folder of a large set holds as many files as its manifest has assets.
    const std::unordered_set<std::string> listed = manifest_->FileNames();
    for (const files::Path& file : files::List(GetPatchesPath())) {
        const std::string name = file.filename();
        if (files::IsFile(file) && name != AppConst::ResManifestFileName && !listed.contains(name)) files::Remove(file);
    }
}
