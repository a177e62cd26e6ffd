/*
 * Converts bytes to and from hex, Base64 and gzip, with no state kept between calls. Hex is done
 * by hand, Base64 with OpenSSL's block functions and gzip with zlib. Both libraries take lengths
 * narrower than size_t, so those paths pass their input through CheckedSize first. HexDecode
 * answers bad text with nullopt, while the other decoders throw.
 */
#include "platform/crypto/encoding.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>

#include <openssl/evp.h>
#define ZLIB_CONST
#include <zlib.h>

#include "platform/crypto/openssl.h"

namespace tf {
namespace {

using openssl::Input;
using openssl::Output;

// zlib reads and writes the gzip wrapper when 16 is added to the window size.
constexpr int kGzipWindowBits = MAX_WBITS + 16;
constexpr int kGzipMemoryLevel = 8;

// Half of INT_MAX leaves room for growth: Base64 turns 3 bytes into 4 digits, so even the largest
// input accepted gives a length that fits an int.
int CheckedSize(std::string_view bytes) {
    if (bytes.size() > INT_MAX / 2) throw std::runtime_error("too much data to encode");
    return static_cast<int>(bytes.size());
}

z_stream StreamOver(std::string_view bytes) {
    z_stream stream{};
    stream.next_in = Input(bytes);
    stream.avail_in = CheckedSize(bytes);
    return stream;
}

}  // namespace

std::string HexEncode(std::string_view bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 15]};
    return text;
}

std::optional<std::string> HexDecode(std::string_view text) {
    if (text.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned char byte = 0;
        const char* end = text.data() + i + 2;
        // from_chars stops at the first character that is no hex digit, so "4g" leaves the pointer
        // short of `end` and is refused.
        if (std::from_chars(text.data() + i, end, byte, 16).ptr != end) return std::nullopt;
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

std::string Base64Encode(std::string_view bytes) {
    // EVP_EncodeBlock also writes a closing zero byte, hence the extra one: 4 bytes need (4 + 2) /
    // 3 * 4 + 1 = 9, and the resize to the returned 8 drops it.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Output(text), Input(bytes), CheckedSize(bytes)));
    return text;
}

std::string Base64Decode(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](unsigned char c) { return std::isspace(c); });
    const size_t end = std::min(digits.find('='), digits.size());
    const size_t padding = digits.size() - end;
    const bool wellFormed = digits.size() % 4 == 0 && padding <= 2 &&
                            digits.find_first_not_of('=', end) == std::string::npos &&
                            std::all_of(digits.begin(), digits.begin() + end,
                                        [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '/'; });
    openssl::Check(wellFormed, "the text is not valid Base64");

    std::string bytes(digits.size() / 4 * 3, '\0');
    EVP_DecodeBlock(Output(bytes), Input(digits), CheckedSize(digits));
    // EVP_DecodeBlock fills 3 bytes for every 4 digits and takes "=" as zero bits: "TQ==" gives 3
    // bytes, and cutting the 2 that stand for padding leaves "M".
    bytes.resize(bytes.size() - padding);
    return bytes;
}

std::string GzipCompress(std::string_view bytes) {
    z_stream stream = StreamOver(bytes);
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kGzipMemoryLevel,
                     Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("cannot start a gzip stream");
    }
    const std::unique_ptr<z_stream, decltype(&deflateEnd)> end(&stream, deflateEnd);
    // deflateBound has to follow deflateInit2 to count the gzip wrapper too; with that much room a
    // single Z_FINISH call completes the stream.
    std::string packed(deflateBound(&stream, bytes.size()), '\0');
    stream.next_out = Output(packed);
    stream.avail_out = static_cast<uInt>(packed.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) throw std::runtime_error("cannot write a gzip stream");
    packed.resize(stream.total_out);
    return packed;
}

std::string GzipDecompress(std::string_view packed, size_t limit) {
    z_stream stream = StreamOver(packed);
    if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::runtime_error("cannot start a gzip stream");
    const std::unique_ptr<z_stream, decltype(&inflateEnd)> end(&stream, inflateEnd);
    std::string bytes;
    std::array<unsigned char, 16384> piece{};
    for (int status = Z_OK; status != Z_STREAM_END;) {
        stream.next_out = piece.data();
        stream.avail_out = piece.size();
        status = inflate(&stream, Z_NO_FLUSH);
        // When the input ends early, inflate returns Z_BUF_ERROR, so a stream cut short throws
        // here instead of looping for ever.
        if (status != Z_OK && status != Z_STREAM_END) throw std::runtime_error("the gzip stream is damaged");
        // Checked after each piece, so at most 16384 bytes beyond the limit are unpacked.
        if (stream.total_out > limit) {
            throw std::runtime_error("the gzip stream holds more than " + std::to_string(limit) + " bytes");
        }
        bytes.append(piece.begin(), piece.end() - stream.avail_out);
    }
    return bytes;
}

}  // namespace tf
