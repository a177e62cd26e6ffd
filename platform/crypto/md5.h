// MD5 digests, which manifests and protected files use to tell whether a file has changed.
#pragma once

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tf {

// The 16 bytes of the digest.
std::string Md5(std::string_view bytes);

// 32 lower-case digits.
std::string Md5Hex(std::string_view bytes);

// Reads the file in pieces. Throws when it cannot be read.
std::string Md5HexOfFile(const std::filesystem::path& path);
// The same, but once `stop` is requested it reads no further piece and gives nothing, so that a file of gigabytes
// need not be read to the end to be given up.
std::optional<std::string> Md5HexOfFile(const std::filesystem::path& path, const std::stop_token& stop);

}  // namespace tf
