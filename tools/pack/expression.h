// The small expressions that art and JSON assets compute from their parameters (docs/content.md).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/source.h"

namespace pack {

// `parameters` is an object. A text that reads as a number counts as that number. Mistakes throw.
Json Evaluate(std::string_view expression, const Json& parameters);

// Replaces each expression, from `opening` to the next "}", by its value.
std::string Interpolate(std::string_view text, std::string_view opening, const Json& parameters);

// False for null, false, 0 and whatever is empty.
bool IsTrue(const Json& value);

// The whole numbers of "first..last", counting up or down.
std::vector<int> Range(std::string_view text);

}  // namespace pack
