// The format of the sprite map, which tells which atlas holds which sprites: records of three lines, "label: atlas",
// anything, "sprite;sprite;...".
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Answers false for an atlas that an earlier record named.
using TakeAtlasRecord = std::function<bool(const std::string& atlas, std::vector<std::string> sprites)>;

// Hands each record to `take`, in order. Throws, naming the file and line, at a bad one.
void ReadAtlasSpritesMap(const std::string& filename, std::string_view text, const TakeAtlasRecord& take);
