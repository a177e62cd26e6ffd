#include "platform/assets/archive.h"

#include <array>
#include <ctime>
#include <mutex>
#include <stdexcept>

#include <zip.h>

#include "platform/storage/files.h"

namespace tf {
namespace {

// ZIP stores local time, so a fixed local time gives the same bytes in every time zone.
time_t FixedEntryTime() {
    std::tm noon{.tm_hour = 12, .tm_mday = 1, .tm_year = 100, .tm_isdst = -1};
    return std::mktime(&noon);
}

// libzip fills two statics without a lock in its first opening, and a thread that sees only one of them fails.
std::mutex openingMutex;

zip_t* OpenForWriting(zip_source_t* source) {
    const std::lock_guard lock(openingMutex);
    return zip_open_from_source(source, ZIP_TRUNCATE, nullptr);
}

zip_t* OpenForReading(const std::filesystem::path& file, int& errorCode) {
    const std::lock_guard lock(openingMutex);
    return zip_open(file.c_str(), ZIP_RDONLY, &errorCode);
}

void CheckWrite(bool ok) {
    if (!ok) throw std::runtime_error("cannot make a ZIP archive");
}

void AddEntry(zip_t* archive, const ArchiveEntry& entry) {
    constexpr unsigned kCompressionLevel = 6;
    zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
    const zip_int64_t index = zip_file_add(archive, entry.path.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        throw std::runtime_error("cannot add " + entry.path + " to a ZIP archive: " + zip_strerror(archive));
    }
    const bool compressed = entry.path.ends_with(".png");
    zip_set_file_compression(archive, index, compressed ? ZIP_CM_STORE : ZIP_CM_DEFLATE, kCompressionLevel);
    zip_file_set_mtime(archive, index, FixedEntryTime(), 0);
}

}  // namespace

Archive::Archive(std::filesystem::path file) : file_(std::move(file)), zip_(nullptr, zip_discard) {
    int code = 0;
    zip_.reset(OpenForReading(file_, code));
    if (!zip_) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw files::Error("open", file_, reason);
    }
    // Checks read every entry whole, so what a file unpacks to must stay in proportion to its size: entries that
    // share their bytes, or a method that packs far tighter than deflate, would let a few kilobytes take hours.
    const int64_t fileSize = files::Size(file_);
    int64_t packed = 0;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip_.get(), 0); ++i) {
        zip_stat_t status;
        if (zip_stat_index(zip_.get(), i, 0, &status) != 0) throw files::Error("open", file_, zip_strerror(zip_.get()));
        if (status.comp_method != ZIP_CM_STORE && status.comp_method != ZIP_CM_DEFLATE) {
            throw files::Error("open", file_, std::string(status.name) + " is packed in a way that bundles never are");
        }
        if (status.comp_size > static_cast<zip_uint64_t>(fileSize - packed)) {
            throw files::Error("open", file_, "its entries hold more bytes than the file");
        }
        packed += static_cast<int64_t>(status.comp_size);
        paths_.emplace_back(status.name);
        sizes_.push_back(status.size);
    }
}

std::string Archive::Read(size_t index) const {
    const auto failure = [&](const char* reason) {
        return files::Error("read " + paths_[index] + " in", file_, reason);
    };
    if (sizes_[index] > kMaxEntrySize) throw failure("it is too large");
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(zip_.get(), index, 0), zip_fclose);
    if (!entry) throw failure(zip_strerror(zip_.get()));

    // The checksum is tested by the read that finds the end. The declared size is not: a stream that runs on past it
    // could unpack to a thousand times its bytes while its directory claims a few.
    std::string bytes;
    std::array<char, 32768> piece{};
    while (const zip_int64_t size = zip_fread(entry.get(), piece.data(), piece.size())) {
        if (size < 0) throw failure(zip_file_strerror(entry.get()));
        if (bytes.size() + size > sizes_[index]) throw failure("it unpacks to more than its directory declares");
        bytes.append(piece.data(), size);
    }
    return bytes;
}

std::string MakeArchive(std::span<const ArchiveEntry> entries) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> memory(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    CheckWrite(memory != nullptr);
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(OpenForWriting(memory.get()), zip_discard);
    CheckWrite(archive != nullptr);
    // The archive has taken one reference, and gives it up when it closes.
    zip_source_keep(memory.get());
    for (const ArchiveEntry& entry : entries) AddEntry(archive.get(), entry);
    zip_t* finished = archive.release();
    if (zip_close(finished) != 0) archive.reset(finished);
    CheckWrite(archive == nullptr);

    zip_stat_t status;
    CheckWrite(zip_source_stat(memory.get(), &status) == 0 && zip_source_open(memory.get()) == 0);
    std::string bytes(status.size, '\0');
    CheckWrite(zip_source_read(memory.get(), bytes.data(), bytes.size()) == static_cast<zip_int64_t>(bytes.size()));
    return bytes;
}

}  // namespace tf
