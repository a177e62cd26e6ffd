// Numbers and words in configuration texts, levels and script arguments, read the same way in every locale.
#pragma once

#include <optional>
#include <string_view>

namespace MatchThree {

// Space, tab, line feed or carriage return.
bool isBlank(char c);
std::string_view trimBlanks(std::string_view text);
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCaseWord);

// Decimal, with an optional sign and blanks around it. Empty for anything else, and for a value out of range.
std::optional<int> parseInt(std::string_view text);
std::optional<float> parseFloat(std::string_view text);
std::optional<double> parseDouble(std::string_view text);

}  // namespace MatchThree
