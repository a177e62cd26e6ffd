/*
 * Converts, compares, trims, splits and parses text byte by byte, apart from the two conversions
 * between UTF-8 and code points.
 */
#include "platform/base/text.h"

#include <charconv>
#include <iterator>

#include <utf8cpp/utf8.h>

namespace tf {

std::u32string ToCodePoints(std::string_view text) {
    return utf8::utf8to32(utf8::replace_invalid(text));
}

std::string ToUtf8(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t codePoint : codePoints) {
        // Surrogates and values past 0x10FFFF have no UTF-8 form, and utf8::append would throw on
        // them.
        const bool valid = codePoint < 0xD800 || (codePoint > 0xDFFF && codePoint <= 0x10FFFF);
        utf8::append(valid ? codePoint : U'\uFFFD', text);
    }
    return text;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        // Bytes of multibyte characters lie outside A to Z, so they pass unchanged.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && ToLower(a) == ToLower(b);
}

// The answer is a view into the caller's text and lives no longer than that.
std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // What follows the last separator, even if empty: "a," gives "a" and "", and empty text gives
    // one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at = text.find(from); at != std::string_view::npos && !from.empty(); at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        // The search goes on behind the match, so inserted text is not searched again: "aaa" with
        // "aa" replaced by "b" gives "ba".
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    // from_chars takes a minus but no plus. In "+-5" the plus stays, so that the parse fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The error covers overflow and missing digits, the end pointer leftovers as in "12x".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace tf
