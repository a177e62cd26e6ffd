/*
 * Gives tests the project's folders, whole-file reading and writing that throws on failure, and a
 * temporary folder tied to an object's lifetime.
 */
#include "tests/support/folders.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

fs::path SourceFolder() {
    return TREFOIL_SOURCE_DIR;
}

fs::path BuildFolder() {
    return TREFOIL_BUILD_DIR;
}

std::string ReadFile(const fs::path& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream bytes;
    // An empty file sets the fail bit of bytes here, which does no harm: str() still returns "".
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const fs::path& path, std::string_view bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    // Flushes so that a write error shows while it can still be thrown.
    if (!(file << bytes).flush()) throw std::runtime_error("cannot write " + path.string());
}

TempFolder::TempFolder() {
    std::string pattern = fs::temp_directory_path() / "trefoil-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The error code keeps remove_all from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace testing_support
