// Bytes as text, and compressed. Here, as everywhere in this layer, a std::string holds any bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tf {

// Lower case, two digits a byte.
std::string HexEncode(std::string_view bytes);
std::optional<std::string> HexDecode(std::string_view text);

// The standard alphabet, padded with "=". Decoding skips white space, and throws on anything else that is wrong.
std::string Base64Encode(std::string_view bytes);
std::string Base64Decode(std::string_view text);

constexpr size_t kDefaultGzipLimit = size_t{64} << 20;

std::string GzipCompress(std::string_view bytes);
// Throws when the stream is damaged or cut short, or holds more than `limit` bytes.
std::string GzipDecompress(std::string_view packed, size_t limit = kDefaultGzipLimit);

}  // namespace tf
