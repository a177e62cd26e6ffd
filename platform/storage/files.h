// Every file operation of the client. All may be called from any thread, and throw files::Error, which names the
// file, when they fail. Whatever writes a file also makes the folders above it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tf::files {

using Path = std::filesystem::path;

class Error : public std::runtime_error {
public:
    Error(std::string_view action, const Path& path, std::string_view reason);
};

// These two never throw.
bool IsFile(const Path& path);
bool IsFolder(const Path& path);

int64_t Size(const Path& file);
std::string Read(const Path& file);
void ReadInPieces(const Path& file, const std::function<void(std::string_view)>& receive);

// The files and folders directly inside, and the files at any depth; both sorted.
std::vector<Path> List(const Path& folder);
std::vector<Path> ListFilesDeep(const Path& folder);

// These replace their target in one step: after a failure or a crash it is the old file or the new, never a part.
void Write(const Path& file, std::string_view bytes);
void Copy(const Path& from, const Path& to);
// Also moves a folder, to a place where there is none.
void Move(const Path& from, const Path& to);

// Keeps a damaged file, which may hold all that is left of what it held, under the first free name beside it:
// "<file>.damaged", then "<file>.damaged-2" and so on, so that none set aside before is replaced. Answers the name.
// Another process could take the name between the look and the move: for a folder that one process holds.
Path MoveAside(const Path& file);
// The same, but leaves the file in its place, for a caller that then writes there what it could read of it.
Path CopyAside(const Path& file);

// These do nothing when the work is already done.
void MakeFolder(const Path& folder);
void Remove(const Path& file);
void RemoveFolder(const Path& folder);

// A file that grows at its end, as a download does. It is made when missing.
class Appender {
public:
    explicit Appender(Path file);
    ~Appender();
    Appender(const Appender&) = delete;
    Appender& operator=(const Appender&) = delete;

    int64_t Size() const;
    void Append(std::string_view bytes);
    // Empties the file.
    void Restart();
    // Waits until what was appended is on the disk.
    void Sync();

private:
    Path path_;
    int descriptor_ = -1;
};

// Held by the one process that keeps its files in a folder: a second one, with values read before the first saved
// its own, would write over them. The system lets it go when the process ends, however it ends, and a child made
// by fork shares it.
class FolderLock {
public:
    class Taken : public Error {
    public:
        using Error::Error;
    };

    // Throws Taken when another process holds the folder, and Error when the lock cannot be made there.
    explicit FolderLock(const Path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int descriptor_ = -1;
};

// Whether a path that came from outside stays below the folder it is joined to: relative, and without empty, "." or
// ".." parts, backslashes or zero bytes.
bool IsPathInside(std::string_view relative);
// The same, for a single name.
bool IsPlainName(std::string_view name);

// For tests: the hook runs before each step that changes the disk. When it returns false, that step fails as a full
// disk would; it may also end the process. Null removes it.
using ChangeHook = std::function<bool(const Path&)>;
void SetChangeHook(ChangeHook hook);

// Runs the hook, for code that changes a file through a library. Throws when the step is to fail.
void AnnounceChange(std::string_view action, const Path& path);

}  // namespace tf::files
