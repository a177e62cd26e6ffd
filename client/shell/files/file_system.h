// Finds resource files by name: in patch lists, then in bundle lists, then on search paths, then among the built-in
// texts. It also offers file operations that log their failures.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "client/shell/files/res_list.h"
#include "client/shell/files/res_loader.h"
#include "client/shell/files/res_manifest.h"

class FileSystem {
public:
    enum LocPath : int32_t { Loc_None = -1, Loc_StreamingAssets, Loc_Persistent, Loc_Custom, Loc_Count };
    enum class LoaderType : int32_t { Resource, Asset, File };

    // The world's one, which is GameApp::Fs. It is never null: dropping it leaves an empty one, which finds nothing.
    static std::shared_ptr<FileSystem> Current();
    static void SetCurrent(std::shared_ptr<FileSystem> fileSystem);

    FileSystem() = default;
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // Registers the loaders.
    void Init();
    void SetupPath(LocPath loc, std::string path);

    static std::string NormalizePath(const std::string& path);
    // A path that is there already keeps its place and its pattern. "*.*" matches every name; any other pattern
    // matches the extensions that it ends with.
    void AddPath(const std::string& path, const std::string& extensionPattern);
    void AddFirstPath(const std::string& path, const std::string& extensionPattern);
    void RemovePath(const std::string& path);

    // The list goes last, and replaces one of the same type and name.
    void AddResList(std::shared_ptr<IResList> resList);
    bool RemoveResList(const std::string& resPackName);
    // These mount nothing when the manifest or the bundle cannot be read. The bundle stays open.
    void AddPatchResList(const std::string& patchRootPath, const std::string& resManifestPath,
                         std::function<void()> onDropped = {});
    // With the manifest that was read from `resManifestPath`.
    void AddParsedPatchResList(const std::string& patchRootPath, const std::string& resManifestPath,
                               const ResManifest& manifest, std::function<void()> onDropped = {});
    void AddBundleResList(const std::string& assetbundleName);
    // For a file that failed its check as it was loaded: when a patch list supplies it, itself or the bundle that holds
    // it, that list is unmounted and its owner told, the bundles opened from its files are closed, and the file comes
    // from wherever it came before. False when no patch list supplies it.
    bool DropPatchOf(const std::string& filename, std::string_view problem);
    // For a file that is missing: when a patch list supplies a bundle whose shipped copy holds the file, that list is
    // dropped as by DropPatchOf. False when none does.
    bool DropPatchHiding(const std::string& filename);
    std::optional<std::string> GetAssetBundleNameFromBundleList(const std::string& filename) const;

    // For a file in a bundle, the bundle's path. Empty when nothing matches; the file may not exist when something
    // does.
    std::string GetFilePath(const std::string& filename) const;
    // A root counts wherever in the path it occurs.
    LocPath GetFileLocation(const std::string& filepath) const;
    bool IsInPath(const std::string& path, LocPath loc) const;
    std::string GetWWWPath(const std::string& url) const;

    std::optional<std::string> LoadText(const std::string& filename) const;
    std::optional<std::string> LoadBytes(const std::string& filename) const;
    // The file as it was shipped, whatever has been downloaded since: for what is trusted without a signature.
    std::optional<std::string> LoadShippedBytes(const std::string& filename) const;

    // The file operations may be used from any thread. A failure is logged and gives false or nothing. Reading a
    // missing file gives nothing without a log line, and what is written replaces its target in one step.
    static bool IsExistsFile(const std::string& path);
    static bool IsExistsDir(const std::string& dirpath);
    static std::optional<std::string> ReadFileBytes(const std::string& path);
    static std::optional<std::string> ReadFile(const std::string& path);
    static std::optional<std::vector<std::string>> ReadAllLines(const std::string& path);
    static bool WriteBytes(const std::string& path, std::string_view bytes);
    static bool WriteFile(const std::string& path, std::string_view content);
    static bool MakeDirectory(const std::string& pathdir);
    static bool DeleteDirectory(const std::string& pathdir);
    static bool DeleteFile(const std::string& filepath);
    // False, without a log line, when there is no source.
    static bool CopyFile(const std::string& srcFile, const std::string& destFile);
    // The paths of the files at any depth whose lower-case extension occurs in `files` (or that is empty) and not in
    // `filters`, through no link to a folder. Throws when the directory cannot be listed.
    static std::vector<std::string> GetFiles(const std::string& directory, std::string_view files,
                                             std::string_view filters);

private:
    struct SearchPath {
        std::string path;
        std::string extensionPattern;
    };

    void InsertPath(size_t place, const std::string& path, const std::string& extensionPattern);
    const IResList* FirstListWith(ResListType type, const std::string& filename) const;
    // The patch list that GetFilePath takes the file from, itself or its bundle.
    std::shared_ptr<PatchResList> PatchServing(const std::string& filename) const;
    void RemountBundleLists(const std::vector<std::string>& closedBundles);
    LoaderType LoaderFor(const std::string& filename, const std::string& path) const;

    std::array<std::optional<std::string>, Loc_Count> locPaths_;
    std::vector<SearchPath> searchPaths_;
    std::vector<std::shared_ptr<IResList>> resLists_;
    std::map<LoaderType, std::unique_ptr<ResLoader>> resLoaders_;
};

// The lines of a text, which end with a line feed, a carriage return or both.
std::vector<std::string> SplitLines(std::string_view text);
