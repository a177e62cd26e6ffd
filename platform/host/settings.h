// The values that belong to a deployment, from "settings.json" in the content folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tf {

// A key that the file lacks gives the fallback. A value of the wrong type throws std::runtime_error, naming file and
// key.
class Settings {
public:
    // Throws std::runtime_error, naming the file, unless it holds a JSON object.
    static void Load(const std::filesystem::path& file);

    static std::string Text(std::string_view key, std::string_view fallback = {});
    static int64_t Integer(std::string_view key, int64_t fallback = 0);
    static double Number(std::string_view key, double fallback = 0);
    static bool Flag(std::string_view key, bool fallback = false);
    // For lists and records. Null when the key is absent; valid until the settings change.
    static const nlohmann::json* Find(std::string_view key);

    // Changes a value for this run only.
    static void Set(std::string_view key, const nlohmann::json& value);
    static void Reset();
};

}  // namespace tf
