// Small operations on UTF-8 text. Case is ASCII case.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// Invalid bytes become U+FFFD.
std::u32string ToCodePoints(std::string_view text);
std::string ToUtf8(std::u32string_view codePoints);

std::string ToLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string_view Trim(std::string_view text);
// Empty pieces are kept, so there is always one more piece than separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// A whole decimal number with an optional sign and blanks around it, and nothing else.
std::optional<int> ParseInt(std::string_view text);

}  // namespace tf
