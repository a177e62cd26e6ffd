// Reading source files, so that every error names its file.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace pack {

using Path = std::filesystem::path;
// Members keep their order: a component's fields are set in it.
using Json = nlohmann::ordered_json;

// Runs `work`, and puts `place` before the text of any error that it throws.
template <typename Work>
auto Within(const std::string& place, Work work) {
    try {
        return work();
    } catch (const std::exception& error) {
        throw std::runtime_error(place + ": " + error.what());
    }
}

// Sorted, and without hidden ones. A missing folder has none.
std::vector<Path> FilesUnder(const Path& folder);
std::vector<Path> FoldersIn(const Path& folder);

// Comments are allowed.
Json ReadJson(const Path& file);

std::vector<std::string> Words(std::string_view text);
std::optional<double> ParseNumber(std::string_view text);
// Throws when the text is not a finite number.
double Number(std::string_view text);

}  // namespace pack
