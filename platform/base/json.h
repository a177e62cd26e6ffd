// Checked reading of JSON, with errors that name the file and the place. Cheap to include, unlike the library.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/base/enum_names.h"
#include "platform/base/math.h"

namespace tf {

class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One value of a parsed text; it keeps the text's tree alive. Asking for the wrong kind throws JsonError.
class Json {
public:
    // `source` names the text in errors. Comments are allowed; members keep their order.
    static Json Parse(std::string_view text, std::string source);

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool() const;
    int AsInt() const;
    int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    Vec2 AsVec2() const;                // [x, y], or one number for both
    Vec3 AsVec3(float z = 0.0f) const;  // [x, y, z], [x, y], or one number for x and y
    Vec4 AsVec4() const;                // [x, y, z, w], or one number for all
    Rect AsRect() const;                // [x, y, width, height]
    Color AsColor() const;              // "#rrggbb", "#rrggbbaa", [r, g, b] or [r, g, b, a]

    template <NamedEnum E>
    E AsEnum() const {
        const std::optional<E> value = EnumNamed<E>(AsString());
        if (!value) Fail("unknown name \"" + AsString() + '"');
        return *value;
    }

    std::vector<Json> Items() const;
    std::vector<std::pair<std::string, Json>> Members() const;
    // A member that must be there.
    Json operator[](std::string_view key) const;
    // A member that may be missing or null.
    std::optional<Json> Find(std::string_view key) const;
    // Refuses any other member, so that a misspelt key is not silently ignored.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    // The file and the path to this value, such as "town.scene: nodes[2].name".
    std::string Where() const;
    [[noreturn]] void Fail(std::string_view fault) const;

    const nlohmann::ordered_json& Raw() const { return *value_; }

private:
    struct Document;

    Json(std::shared_ptr<const Document> document, const nlohmann::ordered_json& value);
    std::vector<float> Numbers(size_t least, size_t most) const;

    std::shared_ptr<const Document> document_;
    const nlohmann::ordered_json* value_;
};

}  // namespace tf
