// Where tests find the project's files, and where they put their own.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support {

// The root of the source tree.
std::filesystem::path SourceFolder();

// The preset's build folder, which holds bin/ and the packed content/.
std::filesystem::path BuildFolder();

// Throws when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Makes the folders above the file too. Throws when it cannot be written.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// A new empty folder that goes away with this object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
