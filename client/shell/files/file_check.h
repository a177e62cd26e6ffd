// Tells whether a downloaded file may join the files in use: what the client will read of it must read.
#pragma once

#include <optional>
#include <string>

#include "client/shell/files/file_decoder.h"

namespace tf {
class Archive;
}

class FileCheck {
public:
    // The protected files are checked against the key that ResourceMgr trusts, unless `signatures` is false.
    explicit FileCheck(bool signatures = true);

    // Nothing when the file may be used; otherwise what is wrong with it. `name` is the name under which it is mounted.
    // A bundle must open and every entry read, the bundle manifest too; each protected file, loose or in a bundle,
    // must bear a good signature, and a sprite map must read as one. Other files cannot be checked.
    std::optional<std::string> Problem(const std::string& path, const std::string& name) const;

private:
    static void CheckSizes(const tf::Archive& archive);
    // Whether a file of this name is one that the game reads whole and that can be checked.
    bool IsChecked(const std::string& fileName) const;
    void CheckEntry(const std::string& name, const std::string& bytes) const;

    bool signatures_;
    FileDecoder decoder_;
};
