#include "client/shell/files/res_list.h"

#include "client/shell/files/file_utils.h"
#include "platform/base/text.h"

bool PatchResList::HasFile(const std::string& filepath) const {
    return resEntries_.contains(FileNameOf(filepath));
}

std::optional<std::string> PatchResList::GetFilePath(const std::string& filename) const {
    const auto entry = GetResEntry(filename);
    return entry ? std::optional(entry->filepath) : std::nullopt;
}

void PatchResList::AddFile(const std::string& filepath, const std::string& md5, int64_t size) {
    resEntries_[FileNameOf(filepath)] = {filepath, md5, size};
}

void PatchResList::RemoveFile(const std::string& filepath) {
    resEntries_.erase(FileNameOf(filepath));
}

std::optional<PatchResList::ResEntry> PatchResList::GetResEntry(const std::string& filepath) const {
    const auto found = resEntries_.find(FileNameOf(filepath));
    return found == resEntries_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> PatchResList::GetFileMD5(const std::string& filepath) const {
    const auto entry = GetResEntry(filepath);
    return entry ? std::optional(entry->md5) : std::nullopt;
}

int64_t PatchResList::GetFileSize(const std::string& filepath) const {
    const auto entry = GetResEntry(filepath);
    return entry ? entry->size : -1;
}

std::vector<std::string> PatchResList::FilePaths() const {
    std::vector<std::string> paths;
    for (const auto& [name, entry] : resEntries_) paths.push_back(entry.filepath);
    return paths;
}

bool BundleResList::HasFile(const std::string& filename) const {
    return assetNames_.contains(tf::ToLower(filename));
}

std::optional<std::string> BundleResList::GetFilePath(const std::string& filename) const {
    return HasFile(filename) ? std::optional(assetNames_.at(tf::ToLower(filename))) : std::nullopt;
}

void BundleResList::AddFile(const std::string& filename) {
    if (!filename.empty()) assetNames_.emplace(tf::ToLower(filename), filename);
}
