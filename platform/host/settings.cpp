/*
 * Holds one set of JSON values for the whole process, with the name of its file for error
 * messages. Load replaces the set, Set changes one value in memory, and the typed getters read
 * through Find and check the type.
 */
#include "platform/host/settings.h"

#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

using nlohmann::json;

struct State {
    std::string fileName = "settings.json";
    json values = json::object();
};

// Made at the first call, so it is ready even for code that runs before main.
State& Current() {
    static State state;
    return state;
}

template <class T>
T Read(std::string_view key, T fallback, bool (json::*hasType)() const noexcept, std::string_view typeName) {
    const json* value = Settings::Find(key);
    if (!value) return fallback;
    // Without this check the library would quietly turn 2.5 into 2 for an integer.
    if (!(value->*hasType)()) {
        throw std::runtime_error(fmt::format("{}: \"{}\" must be {}", Current().fileName, key, typeName));
    }
    return value->get<T>();
}

}  // namespace

void Settings::Load(const std::filesystem::path& file) {
    std::ifstream stream(file);
    // On some systems a folder opens as a stream without an error, hence the second test.
    if (!stream || !std::filesystem::is_regular_file(file))
        throw std::runtime_error(file.string() + ": cannot be read");
    // The parser's own message quotes the text around the fault, which may be a password.
    json values = json::parse(stream, nullptr, false);
    // With exceptions off, a syntax error gives a discarded value, which is no object either, so
    // it ends here too. The old settings stay in place after any of these failures.
    if (!values.is_object()) throw std::runtime_error(file.string() + ": is not a JSON object");
    Current() = {file.string(), std::move(values)};
}

std::string Settings::Text(std::string_view key, std::string_view fallback) {
    return Read(key, std::string(fallback), &json::is_string, "a text");
}

// 3.0 counts as a fraction and is refused, while Number takes both 3 and 3.0.
int64_t Settings::Integer(std::string_view key, int64_t fallback) {
    return Read(key, fallback, &json::is_number_integer, "a whole number");
}

double Settings::Number(std::string_view key, double fallback) {
    return Read(key, fallback, &json::is_number, "a number");
}

bool Settings::Flag(std::string_view key, bool fallback) {
    return Read(key, fallback, &json::is_boolean, "true or false");
}

const json* Settings::Find(std::string_view key) {
    const json& values = Current().values;
    const auto found = values.find(key);
    // A null in the file counts as absent, so the getters give their fallback for it.
    return found == values.end() || found->is_null() ? nullptr : &*found;
}

void Settings::Set(std::string_view key, const json& value) {
    Current().values[std::string(key)] = value;
}

void Settings::Reset() {
    Current() = {};
}

}  // namespace tf
