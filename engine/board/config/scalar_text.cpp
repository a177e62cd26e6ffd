/*
 * Trims blanks and parses with from_chars, which ignores the locale; one template serves all three
 * number types.
 */
#include "engine/board/config/scalar_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace MatchThree {
namespace {

template <typename Number>
std::optional<Number> parseNumber(std::string_view text) {
    text = trimBlanks(text);
    // from_chars accepts a minus but no plus. "+5" becomes "5", while "+-5" keeps its plus and is
    // rejected.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "12x" fails. The last test rejects "inf" and "nan", which
    // from_chars accepts for floating-point types.
    if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCaseWord) {
    // Only the first text is folded, so a capital in lowerCaseWord could never match.
    return std::ranges::equal(text, lowerCaseWord, {}, toLower);
}

std::optional<int> parseInt(std::string_view text) {
    return parseNumber<int>(text);
}

std::optional<float> parseFloat(std::string_view text) {
    return parseNumber<float>(text);
}

std::optional<double> parseDouble(std::string_view text) {
    return parseNumber<double>(text);
}

}  // namespace MatchThree
