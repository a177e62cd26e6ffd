// MD5 digests, which manifests and protected files use to tell whether a file has changed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tf {

// The 16 bytes of the digest.
std::string Md5(std::string_view bytes);

// 32 lower-case digits.
std::string Md5Hex(std::string_view bytes);

// Reads the file in pieces. Throws when it cannot be read.
std::string Md5HexOfFile(const std::filesystem::path& path);

}  // namespace tf
