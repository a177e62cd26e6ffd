// The file form of a bundle: a ZIP archive.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct zip;

namespace tf {

struct ArchiveEntry {
    std::string path;
    std::string bytes;
};

class Archive {
public:
    // No entry is unpacked beyond this, nor beyond the size that the archive's directory gives it.
    static constexpr size_t kMaxEntrySize = size_t{128} << 20;

    // Keeps the file open. Throws, naming it, when it is missing or damaged.
    explicit Archive(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }
    // In the archive's order.
    const std::vector<std::string>& Paths() const { return paths_; }
    // What the entry unpacks to, as the directory declares it, before anything is unpacked.
    uint64_t Size(size_t index) const { return sizes_[index]; }
    // Throws, naming the file and the entry, when the entry is damaged, declares more than kMaxEntrySize, or unpacks
    // past what it declares.
    std::string Read(size_t index) const;

private:
    std::filesystem::path file_;
    std::unique_ptr<zip, void (*)(zip*)> zip_;
    std::vector<std::string> paths_;
    std::vector<uint64_t> sizes_;
};

// The same entries always give the same bytes. There must be at least one.
std::string MakeArchive(std::span<const ArchiveEntry> entries);

}  // namespace tf
