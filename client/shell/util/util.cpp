/*
 * Hashes, measures and packs data for the shell and its scripts, and wraps stored settings and
 * device services. Packing compresses a text, encodes it as Base64 and swaps the three special
 * characters for configured substitutes; unpacking takes the same steps backwards, so both ends
 * need the same setting. The file helpers rethrow a failure under their own message, while the two
 * payload helpers log it and return the empty text.
 */
#include "client/shell/util/util.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "client/shell/log/log.h"
#include "platform/base/text.h"
#include "platform/crypto/encoding.h"
#include "platform/crypto/md5.h"
#include "platform/host/device.h"
#include "platform/host/settings.h"
#include "platform/storage/files.h"
#include "platform/storage/preferences.h"

namespace {

// The order matters: each character is paired with the one at the same place in the setting. With
// "-_." a '+' becomes '-', a '/' becomes '_' and a '=' becomes '.'.
constexpr std::string_view kBase64Specials = "+/=";

std::string EnvelopeSubstitutes() {
    std::string substitutes = tf::Settings::Text("envelopeSubstitutes", kBase64Specials);
    // Translate uses a place in one string as an index into the other, so the lengths must agree.
    // The payload helpers call this inside their try blocks, so a bad setting ends there as a
    // logged failure.
    if (substitutes.size() != kBase64Specials.size()) {
        throw std::runtime_error("the setting envelopeSubstitutes must hold three characters");
    }
    return substitutes;
}

// Looks up each character once, so replacements never chain, even when a substitute is itself one
// of the characters sought. `to` must be at least as long as `from`.
std::string Translate(std::string text, std::string_view from, std::string_view to) {
    for (char& c : text) {
        if (const size_t place = from.find(c); place != std::string_view::npos) c = to[place];
    }
    return text;
}

std::string ToUtf16(char32_t codePoint) {
    // The low byte goes first, which makes the result little-endian.
    const auto unit = [](char32_t value) { return std::string{char(value & 0xFF), char(value >> 8)}; };
    if (codePoint <= 0xFFFF) return unit(codePoint);
    // Above 0xFFFF a character takes two units. For 0x1F600 the first is 0xD800 + 0x3D = 0xD83D
    // and the second 0xDC00 + 0x200 = 0xDE00, four bytes in all.
    return unit(0xD800 + ((codePoint - 0x10000) >> 10)) + unit(0xDC00 + (codePoint & 0x3FF));
}

std::string ToAscii(char32_t codePoint) {
    return {codePoint < 0x80 ? static_cast<char>(codePoint) : '?'};
}

}  // namespace

std::string Util::CaculateMD5(const std::string& file) {
    try {
        // A device or a pipe would be read without end, and no script could stop it.
        std::error_code ignored;
        // The error code keeps the existence check itself from throwing. A path that does not
        // exist passes on to Md5HexOfFile.
        if (std::filesystem::exists(file, ignored) && !tf::files::IsFile(file)) {
            throw tf::files::Error("read", file, "not a plain file");
        }
        return tf::Md5HexOfFile(file);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("calculate file md5 fail, error:") + error.what());
    }
}

int64_t Util::GetFileSize(const std::string& filepath) {
    try {
        return tf::files::Size(filepath);
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("GetFileSize fail, error:") + error.what());
    }
}

std::string Util::GetMD5HashString(std::string_view sourceStr) {
    return tf::Md5Hex(sourceStr);
}

std::string Util::GetMD5HashString(std::string_view encode, std::string_view sourceStr) {
    // The name is matched without regard to case. UTF-8 text is hashed as it stands; the other two
    // encodings are first rebuilt character by character, with '?' for whatever ASCII lacks.
    const std::string encoding = tf::ToLower(encode);
    if (encoding == "utf-8") return GetMD5HashString(sourceStr);
    if (encoding != "utf-16" && encoding != "ascii") throw std::invalid_argument("unknown text encoding " + encoding);
    std::string bytes;
    for (const char32_t c : tf::ToCodePoints(sourceStr)) bytes += encoding == "ascii" ? ToAscii(c) : ToUtf16(c);
    return tf::Md5Hex(bytes);
}

void Util::SetString(const std::string& key, const std::string& value) {
    tf::Prefs().SetString(key, value);
    tf::Prefs().Save();
}

std::string Util::GetString(const std::string& key) {
    return tf::Prefs().GetString(key);
}

std::string Util::GZipCompressString(std::string_view rawString) {
    // Empty text stays empty and is not packed, so an empty result means either an empty input or
    // a logged failure.
    if (rawString.empty()) return {};
    try {
        return Translate(tf::Base64Encode(Compress(rawString)), kBase64Specials, EnvelopeSubstitutes());
    } catch (const std::exception& error) {
        Log::LogError(std::string("compress net data error: ") + error.what());
        return {};
    }
}

std::string Util::GZipDecompressString(std::string_view zippedString, size_t limit) {
    if (zippedString.empty()) return {};
    try {
        // The special characters must be restored before the Base64 step, which could not read the
        // substitutes.
        const std::string base64 = Translate(std::string(zippedString), EnvelopeSubstitutes(), kBase64Specials);
        return tf::GzipDecompress(tf::Base64Decode(base64), limit);
    } catch (const std::exception& error) {
        Log::LogError(std::string("decompress net data error: ") + error.what());
        return {};
    }
}

std::string Util::Compress(std::string_view rawData) {
    return tf::GzipCompress(rawData);
}

// Takes plain gzip bytes, without Base64 or substitutes, and lets an exception reach the caller.
std::string Util::Decompress(std::string_view zippedData) {
    return tf::GzipDecompress(zippedData);
}

std::optional<std::string> Util::GetBytes(std::string_view s) {
    return s.empty() ? std::nullopt : std::optional<std::string>(s);
}

std::string Util::SetNameLength(std::string_view name, int num) {
    const std::u32string characters = tf::ToCodePoints(name);
    // Signed, so that a negative `num` compares properly and cuts at the first character.
    std::ptrdiff_t bytes = 0;
    for (size_t kept = 0; kept < characters.size(); ++kept) {
        bytes += std::ssize(ToUtf16(characters[kept]));
        // The dots come on top of the limit. "abcd" with a `num` of 6 counts 2, 4, 6, then 8 at
        // the fourth character, and gives "abc...".
        if (bytes > num) return tf::ToUtf8(characters.substr(0, kept)) + "...";
    }
    return std::string(name);
}

void Util::CopyToClipboard(const std::string& s) {
    tf::Device::SetClipboard(s);
}

std::string Util::GetLocaleLanguageCode() {
    constexpr std::string_view kTranslated[] = {"nl", "fr", "de", "it", "ja", "ko", "pt", "ru", "es", "tr"};
    constexpr std::string_view kTraditionalChinese[] = {"TW", "HK", "MO"};
    const std::string language = tf::Device::Language();
    // Chinese is split by country: TW, HK and MO get the traditional form, and any other country
    // the simplified one.
    if (language == "zh") return std::ranges::count(kTraditionalChinese, tf::Device::Country()) > 0 ? "zh-tw" : "zh-cn";
    return std::ranges::count(kTranslated, language) > 0 ? language : "en";
}
