// Reads the bold and colour tags of a text.
#pragma once

#include <string_view>
#include <vector>

#include "platform/render/text/text_layout.h"

namespace tf {

struct StyledCharacter {
    char32_t code = 0;
    Color32 color{};
    bool bold = false;
};

// What is not a known tag, or closes none, is ordinary text.
std::vector<StyledCharacter> StyleCharacters(std::string_view text, const TextStyle& style);

}  // namespace tf
