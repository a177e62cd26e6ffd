// Tells whether a downloaded file may join the files in use: what the client will read of it must read.
#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "client/shell/files/file_decoder.h"
#include "platform/scene/routine.h"

namespace tf {
class Archive;
}

class FileCheck {
public:
    // The protected files are checked against the key that ResourceMgr trusts, unless `signatures` is false.
    explicit FileCheck(bool signatures = true);

    // Whether Problem reads so little of the file that it may run within a frame: a bundle must be small, and unpack to
    // little.
    bool IsQuick(const std::string& path, const std::string& name) const;
    // Nothing when the file may be used; otherwise what is wrong with it. `name` is the name under which it is mounted.
    // A bundle must open and every entry read, the bundle manifest too; each protected file, loose or in a bundle,
    // must bear a good signature, and a sprite map must read as one. Other files cannot be checked.
    // Once `stop` is requested, the next entry is not read and the file counts as unusable.
    std::optional<std::string> Problem(const std::string& path, const std::string& name,
                                       const std::stop_token& stop = {}) const;

private:
    static void CheckSizes(const tf::Archive& archive);
    // Whether a file of this name is one that the game reads whole and that can be checked.
    bool IsChecked(const std::string& fileName) const;
    void CheckEntry(const std::string& name, const std::string& bytes) const;

    bool signatures_;
    FileDecoder decoder_;
};

// A check made on the world's worker thread, since a bundle of a few megabytes may unpack to gigabytes and the frames
// must go on meanwhile; a quick one is made at once, so that a set of small files is not held a frame for each.
// Dropping it, or the world's end, stops the check at the end of the entry that is being read, and a hash at the end
// of the piece of the file that is being read.
class BackgroundFileCheck {
public:
    // With `md5` (hexadecimal, either case; no file has an empty one), the file must also have that hash, which is
    // computed first, and beside the frames for a file of more than a megabyte.
    BackgroundFileCheck(const FileCheck& check, std::string path, std::string name,
                        std::optional<std::string> md5 = std::nullopt);
    // Only whether the file has the hash `md5`, in the same way.
    BackgroundFileCheck(std::string path, std::string md5);
    ~BackgroundFileCheck();
    BackgroundFileCheck(const BackgroundFileCheck&) = delete;
    BackgroundFileCheck& operator=(const BackgroundFileCheck&) = delete;

    // Awaited, it resumes the routine once the check has ended: at once when it has.
    tf::Routine Ended() const;
    // Of FileCheck::Problem, or what is wrong with the hash, once the check has ended.
    const std::optional<std::string>& Problem() const { return result_->problem; }

private:
    struct Result {
        std::optional<std::string> problem;
        std::atomic<bool> ended = false;  // set after `problem`
    };

    // Without a check, only the hash is compared.
    void Start(const FileCheck* check, std::string path, std::string name, std::optional<std::string> md5);

    std::shared_ptr<Result> result_ = std::make_shared<Result>();
    std::stop_source stop_;
};
