#include "platform/base/json.h"

#include <limits>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

using Value = nlohmann::ordered_json;

// Readers of JSON recurse, so the stack bounds how deep a text may nest.
constexpr int kDeepestNesting = 128;

// Builds the tree as the library's own parser does, and refuses a text that nests too deeply. (The library's parser
// with a callback looks over the whole of the enclosing list each time an object ends, which takes hours over a list
// of a million objects.)
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Value> {
public:
    DepthLimitedBuilder(Value& root, const std::string& source)
        : json_sax_dom_parser(root, /*allow_exceptions_=*/true), source_(source) {}

    bool start_object(std::size_t length) {
        Enter();
        return json_sax_dom_parser::start_object(length);
    }
    bool start_array(std::size_t length) {
        Enter();
        return json_sax_dom_parser::start_array(length);
    }
    bool end_object() {
        --depth_;
        return json_sax_dom_parser::end_object();
    }
    bool end_array() {
        --depth_;
        return json_sax_dom_parser::end_array();
    }

private:
    void Enter() {
        if (++depth_ > kDeepestNesting) throw JsonError(source_ + ": nested too deeply");
    }

    const std::string& source_;
    int depth_ = 0;
};

// Only errors need a path, so it is searched for instead of being carried by every value.
std::optional<std::string> PathTo(const Value& from, const Value* wanted) {
    if (&from == wanted) return "";
    if (!from.is_structured()) return std::nullopt;
    for (const auto& item : from.items()) {
        if (const auto rest = PathTo(item.value(), wanted)) {
            return (from.is_array() ? '[' + item.key() + ']' : '.' + item.key()) + *rest;
        }
    }
    return std::nullopt;
}

}  // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): what it finds is inside the JSON library, behind noexcept members.
struct Json::Document {
    std::string source;
    Value root;
};

Json::Json(std::shared_ptr<const Document> document, const Value& value)
    : document_(std::move(document)), value_(&value) {}

Json Json::Parse(std::string_view text, std::string source) {
    const auto document = std::make_shared<Document>();
    document->source = std::move(source);
    DepthLimitedBuilder builder(document->root, document->source);
    try {
        Value::sax_parse(text, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                         /*ignore_comments=*/true);
    } catch (const Value::exception& error) {
        throw JsonError(fmt::format("{}: {}", document->source, error.what()));
    }
    return {document, document->root};
}

bool Json::IsNull() const {
    return value_->is_null();
}

bool Json::IsBool() const {
    return value_->is_boolean();
}

bool Json::IsNumber() const {
    return value_->is_number();
}

bool Json::IsString() const {
    return value_->is_string();
}

bool Json::IsArray() const {
    return value_->is_array();
}

bool Json::IsObject() const {
    return value_->is_object();
}

bool Json::AsBool() const {
    if (!IsBool()) Fail("expected true or false");
    return value_->get<bool>();
}

int Json::AsInt() const {
    const int64_t number = AsInt64();
    if (!std::in_range<int>(number)) Fail("number out of range");
    return static_cast<int>(number);
}

int64_t Json::AsInt64() const {
    if (!value_->is_number_integer()) Fail("expected a whole number");
    if (value_->is_number_unsigned() && !std::in_range<int64_t>(value_->get<uint64_t>())) Fail("number out of range");
    return value_->get<int64_t>();
}

float Json::AsFloat() const {
    const double number = AsDouble();
    if (std::abs(number) > std::numeric_limits<float>::max()) Fail("number out of range");
    return static_cast<float>(number);
}

double Json::AsDouble() const {
    if (!IsNumber()) Fail("expected a number");
    return value_->get<double>();
}

const std::string& Json::AsString() const {
    if (!IsString()) Fail("expected a text");
    return value_->get_ref<const std::string&>();
}

std::vector<float> Json::Numbers(size_t least, size_t most) const {
    if (!IsArray() || value_->size() < least || value_->size() > most) {
        Fail(least == most ? fmt::format("expected a list of {} numbers", least)
                           : fmt::format("expected a list of {} or {} numbers", least, most));
    }
    std::vector<float> numbers;
    for (const Json& item : Items()) numbers.push_back(item.AsFloat());
    return numbers;
}

Vec2 Json::AsVec2() const {
    if (IsNumber()) return Vec2(AsFloat());
    const std::vector<float> n = Numbers(2, 2);
    return {n[0], n[1]};
}

Vec3 Json::AsVec3(float z) const {
    if (IsNumber()) return {AsVec2(), z};
    const std::vector<float> n = Numbers(2, 3);
    return {n[0], n[1], n.size() == 3 ? n[2] : z};
}

Vec4 Json::AsVec4() const {
    if (IsNumber()) return Vec4(AsFloat());
    const std::vector<float> n = Numbers(4, 4);
    return {n[0], n[1], n[2], n[3]};
}

Rect Json::AsRect() const {
    const std::vector<float> n = Numbers(4, 4);
    return {n[0], n[1], n[2], n[3]};
}

Color Json::AsColor() const {
    if (IsString()) {
        const std::optional<Color> color = Color::Parse(AsString());
        if (!color) Fail("expected a colour such as \"#ff8800\"");
        return *color;
    }
    const std::vector<float> n = Numbers(3, 4);
    return {n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f};
}

std::vector<Json> Json::Items() const {
    if (!IsArray()) Fail("expected a list");
    std::vector<Json> items;
    for (const Value& item : *value_) items.push_back({document_, item});
    return items;
}

std::vector<std::pair<std::string, Json>> Json::Members() const {
    if (!IsObject()) Fail("expected an object");
    std::vector<std::pair<std::string, Json>> members;
    for (const auto& item : value_->items()) members.emplace_back(item.key(), Json(document_, item.value()));
    return members;
}

Json Json::operator[](std::string_view key) const {
    std::optional<Json> member = Find(key);
    if (!member) Fail(fmt::format("\"{}\" is missing", key));
    return *std::move(member);
}

std::optional<Json> Json::Find(std::string_view key) const {
    if (!IsObject()) Fail("expected an object");
    const auto member = value_->find(std::string(key));
    if (member == value_->end() || member->is_null()) return std::nullopt;
    return Json(document_, *member);
}

void Json::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Members()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) value.Fail("unknown key");
    }
}

std::string Json::Where() const {
    const std::string path = PathTo(document_->root, value_).value_or("");
    if (path.empty()) return document_->source;
    return document_->source + ": " + path.substr(path.starts_with('.') ? 1 : 0);
}

void Json::Fail(std::string_view fault) const {
    throw JsonError(fmt::format("{}: {}", Where(), fault));
}

}  // namespace tf
