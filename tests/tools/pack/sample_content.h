// A small game in a temporary folder, to be written file by file and packed.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/folders.h"
#include "tools/pack/commands.h"

namespace testing_support {

class SampleContent {
public:
    using Sources = std::map<std::string, std::string>;

    void Write(const Sources& sources) const {
        for (const auto& [path, bytes] : sources) WriteFile(source / path, bytes);
    }

    // Answers the bundles that were made anew.
    std::vector<std::string> Pack(const Sources& sources = {}) const {
        Write(sources);
        return pack::BuildContent(source, keys, packed);
    }

    TempFolder folder;
    std::filesystem::path source = folder / "source";
    std::filesystem::path keys = folder / "keys";
    std::filesystem::path packed = folder / "packed";
};

}  // namespace testing_support
