// Turns a sprite's source into plain SVG, with its bases, parameters, repetitions and shared definitions worked in.
#pragma once

#include <vector>

#include "tools/pack/art/drawing.h"

namespace pack {

class ArtLibrary;

// The sprites of one file, or of the files under a folder.
std::vector<Drawing> ComposeDrawings(const ArtLibrary& library, const Path& path);

}  // namespace pack
