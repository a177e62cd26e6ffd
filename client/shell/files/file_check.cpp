#include "client/shell/files/file_check.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "client/shell/app_const.h"
#include "client/shell/files/file_utils.h"
#include "client/shell/files/sprite_map.h"
#include "platform/assets/archive.h"
#include "platform/assets/bundle.h"
#include "platform/assets/manifest.h"
#include "platform/base/text.h"
#include "platform/crypto/md5.h"
#include "platform/scene/worker.h"
#include "platform/storage/files.h"

namespace {

// What the main thread may unpack at once: a few milliseconds.
constexpr uint64_t kQuickBytes = 1 << 20;
// A bundle's directory is read whole before anything else, at a few microseconds an entry, and each entry takes at
// least 46 bytes of it: a bundle file of this size takes two milliseconds to open, and one of a hundred megabytes
// seconds. A check opens it twice.
constexpr uint64_t kQuickBundleFileBytes = 32 << 10;
constexpr const char* kGivenUp = "its check was given up";

bool IsBundle(const std::string& name) {
    return name.ends_with(AppConst::AssetBundleExtName) || name == tf::kManifestBundleName;
}

// Hashing takes some milliseconds a megabyte.
bool IsQuickToHash(const std::string& path, const std::optional<std::string>& md5) {
    std::error_code unknown;  // a size that cannot be had is the largest, and its check fails beside the frames
    return !md5 || std::filesystem::file_size(path, unknown) <= kQuickBytes;
}

// An empty hash is one that no file has.
std::optional<std::string> HashProblem(const std::string& path, const std::optional<std::string>& md5,
                                       const std::stop_token& stop) {
    if (!md5) return std::nullopt;
    try {
        // A device or a pipe would be read without end.
        if (!tf::files::IsFile(path)) return "it is not a plain file";
        const std::optional<std::string> hash = tf::Md5HexOfFile(path, stop);
        if (!hash) return kGivenUp;
        if (tf::EqualsIgnoringCase(*hash, *md5)) return std::nullopt;
        return "its MD5 is not " + *md5;
    } catch (const std::exception& problem) {
        return problem.what();
    }
}

std::optional<std::string> ProblemWithHash(const FileCheck* check, const std::string& path, const std::string& name,
                                           const std::optional<std::string>& md5, const std::stop_token& stop) {
    if (stop.stop_requested()) return kGivenUp;
    std::optional<std::string> problem = HashProblem(path, md5, stop);
    return problem || !check ? problem : check->Problem(path, name, stop);
}

}  // namespace

FileCheck::FileCheck(bool signatures) : signatures_(signatures) {
    if (signatures_) decoder_.Create(AppConst::PublicKeyFileName, AppConst::AES());
}

bool FileCheck::IsQuick(const std::string& path, const std::string& name) const {
    try {
        const auto size = static_cast<uint64_t>(tf::files::Size(path));
        if (!IsBundle(name)) return !IsChecked(FileNameOf(name)) || size <= kQuickBytes;
        if (size > kQuickBundleFileBytes) return false;
        const tf::Archive archive(path);
        uint64_t unpacked = 0;
        for (size_t i = 0; i < archive.Paths().size() && unpacked <= kQuickBytes; ++i)
            unpacked += std::min(archive.Size(i), kQuickBytes + 1);
        return unpacked <= kQuickBytes;
    } catch (const std::exception&) {
        return true;  // what cannot be opened fails its check at once
    }
}

std::optional<std::string> FileCheck::Problem(const std::string& path, const std::string& name,
                                              const std::stop_token& stop) const {
    try {
        if (!IsBundle(name)) {
            // Any other loose file, a video say, may be larger than memory.
            if (IsChecked(FileNameOf(name))) CheckEntry(name, tf::files::Read(path));
            return std::nullopt;
        }
        const tf::Archive archive(path);
        CheckSizes(archive);
        for (size_t i = 0; i < archive.Paths().size(); ++i) {
            if (stop.stop_requested()) throw std::runtime_error(kGivenUp);
            CheckEntry(archive.Paths()[i], archive.Read(i));
        }
        if (name == tf::kManifestBundleName) {
            tf::Bundle(path).Load<tf::BundleManifest>(tf::BundleManifest::kAssetName);
        }
        return std::nullopt;
    } catch (const std::exception& problem) {
        return problem.what();
    }
}

// Before anything is unpacked, so that a bundle of a few megabytes cannot keep the check busy with what the game would
// refuse to read anyway.
void FileCheck::CheckSizes(const tf::Archive& archive) {
    for (size_t i = 0; i < archive.Paths().size(); ++i) {
        if (archive.Size(i) > tf::Archive::kMaxEntrySize) {
            throw std::runtime_error(archive.Paths()[i] + " declares more bytes than an entry may hold");
        }
    }
}

bool FileCheck::IsChecked(const std::string& fileName) const {
    return (signatures_ && fileName.ends_with(AppConst::CryptDataExtension)) || fileName == AppConst::SpriteMapFileName;
}

void FileCheck::CheckEntry(const std::string& name, const std::string& bytes) const {
    const std::string fileName = FileNameOf(name);
    if (signatures_ && fileName.ends_with(AppConst::CryptDataExtension) && !decoder_.Decode(fileName, bytes)) {
        throw std::runtime_error(fileName + " is not signed with the trusted key");
    }
    if (fileName == AppConst::SpriteMapFileName) {
        std::set<std::string> atlases;
        ReadAtlasSpritesMap(fileName, bytes,
                            [&](const std::string& atlas, const auto&) { return atlases.insert(atlas).second; });
    }
}

BackgroundFileCheck::BackgroundFileCheck(const FileCheck& check, std::string path, std::string name,
                                         std::optional<std::string> md5) {
    Start(&check, std::move(path), std::move(name), std::move(md5));
}

BackgroundFileCheck::BackgroundFileCheck(std::string path, std::string md5) {
    Start(nullptr, std::move(path), {}, std::move(md5));
}

void BackgroundFileCheck::Start(const FileCheck* check, std::string path, std::string name,
                                std::optional<std::string> md5) {
    if (IsQuickToHash(path, md5) && (!check || check->IsQuick(path, name))) {
        result_->problem = ProblemWithHash(check, path, name, md5, {});
        result_->ended = true;
        return;
    }
    // The worker has a copy of the check, since the one that it came from may change or go before it ends.
    std::optional<FileCheck> copy;
    if (check) copy.emplace(*check);
    tf::Use<tf::Worker>().RunInBackground([check = std::move(copy), path = std::move(path), name = std::move(name),
                                           md5 = std::move(md5), result = result_, stop = stop_] {
        std::stop_source stopping = stop;
        const std::stop_callback worldEnds(tf::Worker::Ending(), [&stopping] { stopping.request_stop(); });
        result->problem = ProblemWithHash(check ? &*check : nullptr, path, name, md5, stopping.get_token());
        result->ended = true;
    });
}

BackgroundFileCheck::~BackgroundFileCheck() {
    stop_.request_stop();
}

tf::Routine BackgroundFileCheck::Ended() const {
    if (result_->ended) co_return;
    // Named, since a lambda that holds a value must not be a temporary of a co_await expression.
    tf::Wait ended = tf::Until([result = result_] { return result->ended.load(); });
    co_await ended;
}
