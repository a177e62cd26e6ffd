// Lays drawings out on the pages of an atlas, or on a sheet for their author to look at.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/assets/archive.h"
#include "tools/pack/art/drawing.h"

namespace pack {

// The entries of the atlas's bundle: one for each sprite, in the order given, and then the pages.
std::vector<tf::ArchiveEntry> MakeAtlas(const std::string& name, std::span<const Drawing> drawings);

// A PNG of the drawings with their names, on a chequered ground.
std::string MakeSheet(std::span<const Drawing> drawings, double zoom);

}  // namespace pack
