// What the packer can be asked to do (docs/content.md). Each throws, naming the file, on bad input.
#pragma once

#include <string>
#include <vector>

#include "tools/pack/source.h"

namespace pack {

// Packs the shipped content into `out`, and answers the bundles that had to be made anew. What each was made from is
// remembered beside the folder, in "<out>.stamps".
std::vector<std::string> BuildContent(const Path& content, const Path& keyFolder, const Path& out);

// Writes the bundles of `latest` that differ from those of `shipped`, and their "res_manifest".
void PublishUpdate(const Path& shipped, const Path& latest, int version, const Path& out);

// Writes a content pack and its "dlcpack.json" into "<out>/<alias>/<version>".
void PublishContentPack(const Path& content, const std::string& alias, const Path& keyFolder, const Path& out);

// Draws the sprites of an SVG file or a folder, whose names contain `only`, on one sheet.
void Preview(const Path& art, const Path& png, double zoom, const std::string& only);

}  // namespace pack
