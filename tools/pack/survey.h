// Reads a folder of content sources into a plan. This is where the layout in docs/content.md is known.
#pragma once

#include <vector>

#include "tools/pack/keys.h"
#include "tools/pack/plan.h"

namespace pack {

// The shipped bundles, those of every content pack, and the manifest.
Plan Survey(const Path& content, const Keys& keys);

// The art folder of the content and those of its packs.
std::vector<Path> ArtFolders(const Path& content);

}  // namespace pack
