/*
 * Wraps the system's file calls so that each failure is thrown with the path it concerns.
 * Whole-file writes and copies fill a temporary file through an Appender, sync it and rename it
 * over the target, so readers of the target see the old content or the new. Steps that create,
 * fill, move or remove something first pass through AnnounceChange, which refuses paths with a
 * zero byte and lets a shared, mutex-guarded hook make the step fail.
 */
#include "platform/storage/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tf::files {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPieceSize = size_t{64} << 10;

// Held while the hook runs as well, so a hook must not itself call anything here that announces a
// change.
std::mutex hookLock;
ChangeHook changeHook;

void Check(const std::error_code& error, std::string_view action, const Path& path) {
    if (error) throw Error(action, path, error.message());
}

// Reads errno, so it has to follow the failed call before another call can overwrite it.
void CheckCall(bool ok, std::string_view action, const Path& path) {
    if (!ok) throw Error(action, path, std::generic_category().message(errno));
}

// The system would act on the part before a zero byte, which is another file.
bool IsCutShort(const Path& path) {
    return path.native().find('\0') != std::string::npos;
}

void MakeParent(const Path& file) {
    if (file.has_parent_path()) MakeFolder(file.parent_path());
}

// The temporary lies beside the target because rename cannot cross file systems. The sync comes
// before the move, or a power loss could leave the target's name on content that never reached the
// disk.
void Replace(const Path& file, const std::function<void(Appender&)>& fill) {
    // Always the same name, so that what a crash leaves behind goes with the next write.
    const Path temporary = Path(file) += ".writing~";
    try {
        Appender appender(temporary);
        // The Appender writes at the end, so leftovers of a crashed write would otherwise precede
        // the new bytes.
        if (appender.Size() > 0) appender.Restart();
        fill(appender);
        appender.Sync();
        Move(temporary, file);
    } catch (const Error&) {
        // For "a\0b" the system would see only "a" and unlink that unrelated file.
        if (!IsCutShort(temporary)) unlink(temporary.c_str());
        throw;
    }
}

Path FreeNameAside(const Path& file) {
    Path aside = Path(file) += ".damaged";
    for (int copy = 2; IsFile(aside) || IsFolder(aside); ++copy)
        aside = Path(file) += ".damaged-" + std::to_string(copy);
    return aside;
}

// An error ends the loop and is thrown after it, so a partly read folder is never answered as a
// full list. Sorting is needed because directory order is unspecified.
template <typename Iterator>
std::vector<Path> SortedEntries(const Path& folder) {
    std::error_code error;
    std::vector<Path> paths;
    for (Iterator entry(folder, error); !error && entry != Iterator(); entry.increment(error)) {
        paths.push_back(entry->path());
    }
    Check(error, "list", folder);
    std::ranges::sort(paths);
    return paths;
}

}  // namespace

// Move passes "move a to" as the action, which gives "cannot move a to b: " and the reason.
Error::Error(std::string_view action, const Path& path, std::string_view reason)
    : std::runtime_error("cannot " + std::string(action) + " " + path.c_str() + ": " + std::string(reason)) {}

bool IsFile(const Path& path) {
    std::error_code ignored;
    return !IsCutShort(path) && fs::is_regular_file(path, ignored);
}

bool IsFolder(const Path& path) {
    std::error_code ignored;
    return !IsCutShort(path) && fs::is_directory(path, ignored);
}

int64_t Size(const Path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    Check(error, "measure", file);
    return static_cast<int64_t>(size);
}

std::string Read(const Path& file) {
    std::string bytes;
    ReadInPieces(file, [&](std::string_view piece) { bytes += piece; });
    return bytes;
}

// The view given to `receive` is valid only during that call, and may be empty: a file of exactly
// 65536 bytes gives one full piece, then an empty one, since the end shows only at the next read.
void ReadInPieces(const Path& file, const std::function<void(std::string_view)>& receive) {
    const std::unique_ptr<FILE, int (*)(FILE*)> stream(std::fopen(file.c_str(), "rbe"), std::fclose);
    CheckCall(stream != nullptr, "read", file);
    std::string piece(kPieceSize, '\0');
    while (!std::feof(stream.get())) {
        const size_t size = std::fread(piece.data(), 1, piece.size(), stream.get());
        CheckCall(!std::ferror(stream.get()), "read", file);
        receive({piece.data(), size});
    }
}

std::vector<Path> List(const Path& folder) {
    return SortedEntries<fs::directory_iterator>(folder);
}

// Linked folders are not entered, but a link to a regular file is listed, as IsFile follows links.
std::vector<Path> ListFilesDeep(const Path& folder) {
    std::vector<Path> paths = SortedEntries<fs::recursive_directory_iterator>(folder);
    std::erase_if(paths, [](const Path& path) { return !IsFile(path); });
    return paths;
}

void Write(const Path& file, std::string_view bytes) {
    Replace(file, [&](Appender& appender) { appender.Append(bytes); });
}

void Copy(const Path& from, const Path& to) {
    Replace(to,
            [&](Appender& appender) { ReadInPieces(from, [&](std::string_view piece) { appender.Append(piece); }); });
}

void Move(const Path& from, const Path& to) {
    MakeParent(to);
    AnnounceChange("replace", to);
    CheckCall(std::rename(from.c_str(), to.c_str()) == 0, "move " + from.string() + " to", to);
}

Path MoveAside(const Path& file) {
    const Path aside = FreeNameAside(file);
    Move(file, aside);
    return aside;
}

Path CopyAside(const Path& file) {
    const Path aside = FreeNameAside(file);
    Copy(file, aside);
    return aside;
}

void MakeFolder(const Path& folder) {
    if (IsFolder(folder)) return;
    AnnounceChange("make", folder);
    std::error_code error;
    fs::create_directories(folder, error);
    Check(error, "make", folder);
}

// Looks at the link itself, so that a link whose target is gone is still removed.
void Remove(const Path& file) {
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(file, ignored))) return;
    AnnounceChange("remove", file);
    CheckCall(unlink(file.c_str()) == 0, "remove", file);
}

void RemoveFolder(const Path& folder) {
    if (!IsFolder(folder)) return;
    // A link goes, and what it points to stays.
    if (fs::is_symlink(folder)) return Remove(folder);
    // The contents go first because rmdir takes only an empty folder. A failure midway leaves the
    // rest in place.
    for (const Path& entry : List(folder)) IsFolder(entry) ? RemoveFolder(entry) : Remove(entry);
    AnnounceChange("remove", folder);
    CheckCall(rmdir(folder.c_str()) == 0, "remove", folder);
}

// When this throws, the destructor does not run; open is the last step that acquires anything, so
// no descriptor is left open.
Appender::Appender(Path file) : path_(std::move(file)) {
    MakeParent(path_);
    AnnounceChange("write", path_);
    descriptor_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, DEFFILEMODE);
    CheckCall(descriptor_ >= 0, "write", path_);
}

Appender::~Appender() {
    close(descriptor_);
}

int64_t Appender::Size() const {
    struct stat status {};
    CheckCall(fstat(descriptor_, &status) == 0, "measure", path_);
    return status.st_size;
}

// A write may take only part: if 60 of 100 bytes go, the loop offers the other 40. After an error,
// the bytes already written stay in the file.
void Appender::Append(std::string_view bytes) {
    AnnounceChange("write", path_);
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        CheckCall(written >= 0, "write", path_);
        bytes.remove_prefix(written);
    }
}

void Appender::Restart() {
    AnnounceChange("empty", path_);
    CheckCall(ftruncate(descriptor_, 0) == 0, "empty", path_);
}

void Appender::Sync() {
    CheckCall(fdatasync(descriptor_) == 0, "write", path_);
}

// The folder must exist already. The lock belongs to this opening of the file, so a second
// FolderLock on the folder is refused within the same process too.
FolderLock::FolderLock(const Path& folder) {
    const Path file = folder / "lock";
    descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, DEFFILEMODE);
    CheckCall(descriptor_ >= 0, "lock", file);
    if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
    // Saved first, as close may change errno.
    const int error = errno;
    close(descriptor_);
    if (error == EWOULDBLOCK) throw Taken("use", folder, "another copy of the game is using it");
    throw Error("lock", file, std::generic_category().message(error));
}

// The lock file itself stays: were it removed, another process could lock a new file of that name
// while the old one was still held.
FolderLock::~FolderLock() {
    close(descriptor_);
}

// For "a/../b", "a" passes and ".." fails. "/a" and "a/" fail too, by their empty part.
bool IsPathInside(std::string_view relative) {
    for (size_t slash = 0; (slash = relative.find('/')) != std::string_view::npos; relative.remove_prefix(slash + 1)) {
        if (!IsPlainName(relative.substr(0, slash))) return false;
    }
    return IsPlainName(relative);
}

bool IsPlainName(std::string_view name) {
    // The length is given because the zero byte would otherwise end the string after two
    // characters.
    constexpr std::string_view kForbidden("/\\\0", 3);
    return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == std::string_view::npos;
}

void SetChangeHook(ChangeHook hook) {
    const std::scoped_lock lock(hookLock);
    changeHook = std::move(hook);
}

void AnnounceChange(std::string_view action, const Path& path) {
    if (IsCutShort(path)) throw Error(action, path, "the path holds a zero byte");
    const std::scoped_lock lock(hookLock);
    if (changeHook && !changeHook(path)) Check(std::make_error_code(std::errc::no_space_on_device), action, path);
}

}  // namespace tf::files
