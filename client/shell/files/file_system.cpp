/*
 * Turns a file name into a path and then into bytes, by following the mounted lists and the search
 * paths in their order. A name found in a bundle list is exchanged for the name of that bundle and
 * looked up again, so a patch list can supply either the file or the bundle around it. LoadBytes
 * resolves the path, lets LoaderFor choose a loader and hands the work over; it needs Init to have
 * run. Opening a bundle may change resLists_, so no iterator into it may be kept across such a
 * call.
 */
#include "client/shell/files/file_system.h"

#include <algorithm>

#include <fmt/core.h>

#include "client/shell/app_const.h"
#include "client/shell/files/bundle_source.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/files/res_manifest.h"
#include "client/shell/log/log.h"
#include "platform/assets/bundle.h"
#include "platform/base/event.h"
#include "platform/base/text.h"
#include "platform/host/device.h"
#include "platform/scene/world.h"
#include "platform/storage/files.h"

namespace {

struct CurrentFileSystem final : tf::System {
    std::shared_ptr<FileSystem> fileSystem = std::make_shared<FileSystem>();
};

// Guards the index into locPaths_, which has no place for Loc_None (-1) or Loc_Count (3).
bool IsRoot(FileSystem::LocPath loc) {
    return loc > FileSystem::Loc_None && loc < FileSystem::Loc_Count;
}

bool OnAndroid() {
    return tf::Device::RunningPlatform() == tf::Platform::Android;
}

// Opens the shipped bundle directly and not through BundleSource, so a patched copy of the same
// name is not what gets read. A bundle that fails to load is logged and gives nothing, while an
// empty file in it still counts as found.
std::optional<std::string> ReadFromShippedBundle(const std::string& bundleName, const std::string& filename) {
    if (!tf::files::IsPathInside(bundleName)) return std::nullopt;
    const std::string file = FileUtils::GetStreamingAssetsPath(JoinPath(AppConst::ResBundlesDirName, bundleName));
    if (!tf::files::IsFile(file)) return std::nullopt;
    std::shared_ptr<tf::TextAsset> text;
    LoggingFailure("[res] ", [&] { text = tf::Bundle(file).Load<tf::TextAsset>(FileNameOf(filename)); });
    return text ? std::optional(std::move(text->bytes)) : std::nullopt;
}

}  // namespace

std::shared_ptr<FileSystem> FileSystem::Current() {
    return tf::Use<CurrentFileSystem>().fileSystem;
}

void FileSystem::SetCurrent(std::shared_ptr<FileSystem> fileSystem) {
    tf::Use<CurrentFileSystem>().fileSystem = fileSystem ? std::move(fileSystem) : std::make_shared<FileSystem>();
}

void FileSystem::Init() {
    resLoaders_[LoaderType::Resource] = std::make_unique<ResResourceLoader>();
    resLoaders_[LoaderType::Asset] = std::make_unique<ResAssetLoader>(*this);
    resLoaders_[LoaderType::File] = std::make_unique<ResFileLoader>();
}

void FileSystem::SetupPath(LocPath loc, std::string path) {
    if (IsRoot(loc)) locPaths_[loc] = std::move(path);
}

// Works on the text alone and resolves no links: "a\b\..\c" becomes "a/c" below the current
// folder. Paths are compared in this form, so adding and removing must both go through it.
std::string FileSystem::NormalizePath(const std::string& path) {
    if (OnAndroid()) return path;
    return std::filesystem::absolute(tf::ReplaceAll(path, "\\", "/")).lexically_normal();
}

void FileSystem::AddPath(const std::string& path, const std::string& extensionPattern) {
    InsertPath(searchPaths_.size(), path, extensionPattern);
}

void FileSystem::AddFirstPath(const std::string& path, const std::string& extensionPattern) {
    InsertPath(0, path, extensionPattern);
}

// The order of searchPaths_ is the order of preference, since GetFilePath takes the first match.
// With A and B added, AddFirstPath(C) gives C, A, B; calling it for B then changes nothing.
void FileSystem::InsertPath(size_t place, const std::string& path, const std::string& extensionPattern) {
    if (path.empty()) return;
    const std::string normal = NormalizePath(path);
    if (std::ranges::count(searchPaths_, normal, &SearchPath::path) > 0) return;
    searchPaths_.insert(searchPaths_.begin() + static_cast<ptrdiff_t>(place), {normal, extensionPattern});
}

void FileSystem::RemovePath(const std::string& path) {
    if (path.empty()) return;
    std::erase_if(searchPaths_,
                  [normal = NormalizePath(path)](const SearchPath& known) { return known.path == normal; });
}

// A replacement does not inherit the place of the old list: it goes behind all the others, and the
// first list with a name wins. Mounting the same list again is possible, as `resList` keeps it
// alive while the old entry is erased.
void FileSystem::AddResList(std::shared_ptr<IResList> resList) {
    if (!resList) return;
    std::erase_if(resLists_, [&](const auto& mounted) {
        return mounted->GetListType() == resList->GetListType() && mounted->GetPackName() == resList->GetPackName();
    });
    resLists_.push_back(std::move(resList));
}

// Takes the first list of that name, whatever its type. Unlike DropPatchOf, it closes no bundles
// and does not call OnDropped.
bool FileSystem::RemoveResList(const std::string& resPackName) {
    const auto mounted = std::ranges::find(resLists_, resPackName, &IResList::GetPackName);
    if (mounted == resLists_.end()) return false;
    resLists_.erase(mounted);
    return true;
}

void FileSystem::AddPatchResList(const std::string& patchRootPath, const std::string& resManifestPath,
                                 std::function<void()> onDropped) {
    if (!IsExistsFile(resManifestPath)) return;
    const std::optional<ResManifest> manifest = ResManifest::LoadFromFile(resManifestPath);
    if (manifest) AddParsedPatchResList(patchRootPath, resManifestPath, *manifest, std::move(onDropped));
}

// The list is filled and given its callback before it is mounted, so no lookup meets it half done.
// Each key is also announced to BundleSource.
void FileSystem::AddParsedPatchResList(const std::string& patchRootPath, const std::string& resManifestPath,
                                       const ResManifest& manifest, std::function<void()> onDropped) {
    const std::string folder = JoinPath(patchRootPath, manifest.PatchFolder());
    auto list = std::make_shared<PatchResList>(resManifestPath);
    list->OnDropped = std::move(onDropped);
    for (const auto& asset : manifest.assets) {
        if (!asset) continue;
        list->AddFile(JoinPath(folder, asset->key), asset->md5, asset->size);
        BundleSource::Current().AddExternalAssetBundle(asset->key);
    }
    AddResList(std::move(list));
}

// Entries go in without their folders, because FirstListWith cuts a name down in the same way
// before it asks a list.
void FileSystem::AddBundleResList(const std::string& assetbundleName) {
    BundleSource& bundles = BundleSource::Current();
    bundles.AddExternalAssetBundle(assetbundleName);
    const std::shared_ptr<tf::Bundle> bundle = bundles.LoadAssetBundle(assetbundleName);
    if (!bundle) return;
    auto list = std::make_shared<BundleResList>(assetbundleName);
    for (const std::string& path : bundle->AssetPaths()) list->AddFile(FileNameOf(path));
    AddResList(std::move(list));
}

// `patch` keeps the list alive after it has been erased, for its paths and its callback. The
// erasing comes before the bundles are closed and opened again, or they would be found in the same
// patch once more. The owner is told last, when the bundle lists have been renewed.
bool FileSystem::DropPatchOf(const std::string& filename, std::string_view problem) {
    const std::shared_ptr<PatchResList> patch = PatchServing(filename);
    if (!patch) return false;
    Log::LogError(fmt::format("[res] {} failed its check ({}), so the files of {} are no longer used", filename,
                              problem, patch->GetPackName()));
    std::erase(resLists_, patch);
    RemountBundleLists(BundleSource::Current().CloseBundlesAt(patch->FilePaths()));
    tf::CallCopy(patch->OnDropped);
    return true;
}

// The names are copied out first, so the one passed to DropPatchOf stays valid while that changes
// resLists_. A shipped bundle is opened only when a patch serves its name, and the search ends
// with the first one that holds the file.
bool FileSystem::DropPatchHiding(const std::string& filename) {
    std::vector<std::string> bundles;
    for (const auto& list : resLists_) {
        if (list->GetListType() == ResListType::Bundle) bundles.push_back(list->GetPackName());
    }
    for (const std::string& bundle : bundles) {
        if (PatchServing(bundle) && ReadFromShippedBundle(bundle, filename))
            return DropPatchOf(bundle, filename + " is missing from it");
    }
    return false;
}

// For "a.txt" in the bundle "b", the first round finds no patch with "a.txt" and goes on with "b";
// the second returns the patch that has "b". The cast relies on every list of type Patch being a
// PatchResList.
std::shared_ptr<PatchResList> FileSystem::PatchServing(const std::string& filename) const {
    std::string name = FileNameOf(filename);
    // Bounded as in GetFilePath.
    for (size_t hops = 0; hops <= resLists_.size(); ++hops) {
        for (const auto& list : resLists_) {
            if (list->GetListType() == ResListType::Patch && list->HasFile(name))
                return std::static_pointer_cast<PatchResList>(list);
        }
        const std::optional<std::string> bundle = GetAssetBundleNameFromBundleList(name);
        if (!bundle) break;
        name = *bundle;
    }
    return nullptr;
}

// The names that a bundle list holds are those of the copy that was open.
void FileSystem::RemountBundleLists(const std::vector<std::string>& closedBundles) {
    const auto mounted = [this](const std::string& name) {
        return std::ranges::find_if(resLists_, [&](const auto& list) {
            return list->GetListType() == ResListType::Bundle && list->GetPackName() == name;
        });
    };
    // Each list is looked up again after the bundle has been opened, and is replaced where it
    // stands, so its rank among the others is kept. When the bundle cannot be opened, an empty
    // list takes the place, and the old names no longer lead to it.
    for (const std::string& name : closedBundles) {
        if (mounted(name) == resLists_.end()) continue;
        auto remounted = std::make_shared<BundleResList>(name);
        // Opening may drop another patch, and so change the lists.
        if (const std::shared_ptr<tf::Bundle> bundle = BundleSource::Current().LoadAssetBundle(name)) {
            for (const std::string& path : bundle->AssetPaths()) remounted->AddFile(FileNameOf(path));
        }
        if (const auto list = mounted(name); list != resLists_.end()) *list = std::move(remounted);
    }
}

// The pointer is good only while the list stays mounted.
const IResList* FileSystem::FirstListWith(ResListType type, const std::string& filename) const {
    const std::string name = FileNameOf(filename);
    for (const auto& list : resLists_) {
        if (list->GetListType() == type && list->HasFile(name)) return list.get();
    }
    return nullptr;
}

std::optional<std::string> FileSystem::GetAssetBundleNameFromBundleList(const std::string& filename) const {
    const IResList* list = FirstListWith(ResListType::Bundle, filename);
    return list ? std::optional(list->GetPackName()) : std::nullopt;
}

// In each round a patch is asked before the bundle lists, so a patched loose file wins over the
// one in a bundle. With n lists there are n + 1 rounds, enough for a chain through every list.
std::string FileSystem::GetFilePath(const std::string& filename) const {
    std::string name = filename;
    // Bounded, because a bundle may list its own name.
    for (size_t hops = 0; hops <= resLists_.size(); ++hops) {
        if (const IResList* patch = FirstListWith(ResListType::Patch, name)) {
            if (std::string path = patch->GetFilePath(name).value_or(""); !path.empty()) return path;
        }
        const std::optional<std::string> bundle = GetAssetBundleNameFromBundleList(name);
        if (!bundle) break;
        name = *bundle;
    }
    // By now `name` may be that of a bundle, and then it is the bundle's extension that chooses
    // the search path.
    const std::string extension = ExtensionOf(name);
    for (const auto& [path, pattern] : searchPaths_) {
        if (pattern == "*.*" || pattern.ends_with(extension)) return JoinPath(path, name);
    }
    return {};
}

// The order decides when several roots occur in a path: with "/app" as the content root and
// "/app/data" as the persistent one, "/app/data/x" counts as content.
FileSystem::LocPath FileSystem::GetFileLocation(const std::string& filepath) const {
    for (LocPath loc : {Loc_StreamingAssets, Loc_Persistent, Loc_Custom}) {
        if (IsInPath(filepath, loc)) return loc;
    }
    return Loc_None;
}

bool FileSystem::IsInPath(const std::string& path, LocPath loc) const {
    return IsRoot(loc) && locPaths_[loc] && path.find(*locPaths_[loc]) != std::string::npos;
}

std::string FileSystem::GetWWWPath(const std::string& url) const {
    const bool isUrl = url.starts_with(kFileUrlPrefix) || (OnAndroid() && IsInPath(url, Loc_StreamingAssets));
    return isUrl ? url : std::string(kFileUrlPrefix) + url;
}

// The cases go from special to general: a bundle's extension decides before any location, and a
// patched file in the persistent folder before GetFileLocation could take it for content. An
// unresolved, empty path has no location and so falls to the built-in texts.
FileSystem::LoaderType FileSystem::LoaderFor(const std::string& filename, const std::string& path) const {
    if (path.ends_with(AppConst::AssetBundleExtName)) return LoaderType::Asset;
    // On a desktop the persistent folder's path may well contain the content folder's.
    if (FirstListWith(ResListType::Patch, filename) && IsInPath(path, Loc_Persistent)) return LoaderType::File;
    switch (GetFileLocation(path)) {
        case Loc_None: return LoaderType::Resource;
        case Loc_StreamingAssets: return LoaderType::Asset;
        default: return LoaderType::File;
    }
}

std::optional<std::string> FileSystem::LoadText(const std::string& filename) const {
    return AsText(LoadBytes(filename));
}

std::optional<std::string> FileSystem::LoadBytes(const std::string& filename) const {
    if (resLoaders_.empty()) return std::nullopt;
    const std::string path = GetFilePath(filename);
    const LoaderType type = LoaderFor(filename, path);
    // Only the file loader works from the resolved path; the others get the name as it was asked
    // for.
    return resLoaders_.at(type)->LoadBytes(type == LoaderType::File ? path : filename);
}

// Neither patch lists nor search paths are consulted. The last resort is a loader made on the
// spot, so this works before Init too.
std::optional<std::string> FileSystem::LoadShippedBytes(const std::string& filename) const {
    // A list may describe a downloaded copy of its bundle, so only its name is of use here.
    for (const auto& list : resLists_) {
        if (list->GetListType() != ResListType::Bundle) continue;
        if (auto bytes = ReadFromShippedBundle(list->GetPackName(), filename)) return bytes;
    }
    return ResResourceLoader().LoadBytes(filename);
}
