// Lists of files that can be mounted in the FileSystem. Both kinds know a file by its name alone, without folders.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

enum class ResListType : int32_t { Patch, Bundle };

class IResList {
public:
    virtual ~IResList() = default;

    virtual std::string GetPackName() const = 0;
    virtual ResListType GetListType() const = 0;
    virtual bool HasFile(const std::string& filename) const = 0;
    virtual std::optional<std::string> GetFilePath(const std::string& filename) const = 0;
};

// The loose files of a downloaded patch or a content pack. Names are compared exactly.
class PatchResList final : public IResList {
public:
    struct ResEntry {
        std::string filepath;
        std::string md5;
        int64_t size = 0;
    };

    explicit PatchResList(std::string patchManifestName) : patchManifestName_(std::move(patchManifestName)) {}

    std::string GetPackName() const override { return patchManifestName_; }
    ResListType GetListType() const override { return ResListType::Patch; }
    bool HasFile(const std::string& filepath) const override;
    std::optional<std::string> GetFilePath(const std::string& filename) const override;

    // Replaces an entry of the same file name.
    void AddFile(const std::string& filepath, const std::string& md5, int64_t size);
    void RemoveFile(const std::string& filepath);
    std::optional<ResEntry> GetResEntry(const std::string& filepath) const;
    std::optional<std::string> GetFileMD5(const std::string& filepath) const;
    // -1 without an entry.
    int64_t GetFileSize(const std::string& filepath) const;
    std::vector<std::string> FilePaths() const;

    // Told when the file system drops the list because one of its files failed its check.
    std::function<void()> OnDropped;

private:
    std::string patchManifestName_;
    std::map<std::string, ResEntry> resEntries_;
};

// The file names of the assets in one bundle. Case is ignored, and the first spelling added is the one answered.
class BundleResList final : public IResList {
public:
    explicit BundleResList(std::string assetBundleName) : assetBundleName_(std::move(assetBundleName)) {}

    std::string GetPackName() const override { return assetBundleName_; }
    ResListType GetListType() const override { return ResListType::Bundle; }
    bool HasFile(const std::string& filename) const override;
    std::optional<std::string> GetFilePath(const std::string& filename) const override;

    void AddFile(const std::string& filename);

private:
    std::string assetBundleName_;
    std::unordered_map<std::string, std::string> assetNames_;  // by lower-case name
};
