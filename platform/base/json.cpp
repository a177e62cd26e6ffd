/*
 * Parses a JSON text into one shared tree and hands out light views of its values, each a pointer
 * into the tree with a share of the document that keeps it alive. The library's parser sends
 * events to TreeBuilder, which keeps a stack of the open lists and objects. Readers check type and
 * range before they convert, and report a mismatch through Fail, which finds the value's place by
 * its address. So the tree must not change or move once views exist.
 */
#include "platform/base/json.h"

#include <limits>
#include <unordered_map>
#include <vector>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace tf {
namespace {

using Value = nlohmann::ordered_json;

// Readers of JSON recurse, so the stack bounds how deep a text may nest.
constexpr size_t kDeepestNesting = 128;

// Builds the tree as the library's own parser does, a repeated key keeping its first place and its last value, and
// refuses a text that nests too deeply. (The library's parser with a callback looks over the whole of the enclosing
// list each time an object ends, and its own builder over the whole of an object for each key: either takes hours
// over a million members.)
class TreeBuilder {
public:
    TreeBuilder(Value& root, const std::string& source) : root_(root), source_(source) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Value::number_integer_t value) { return Put(value); }
    bool number_unsigned(Value::number_unsigned_t value) { return Put(value); }
    bool number_float(Value::number_float_t value, const Value::string_t&) { return Put(value); }
    bool string(Value::string_t& value) { return Put(std::move(value)); }
    bool binary(Value::binary_t& value) { return Put(Value::binary(std::move(value))); }
    bool start_object(std::size_t) { return Enter(Value::object()); }
    bool start_array(std::size_t) { return Enter(Value::array()); }
    bool end_object() { return Leave(); }
    bool end_array() { return Leave(); }
    bool key(Value::string_t& name) {
        // The slot that the next value fills. Place uses it at once, so keys of a nested object
        // may overwrite it afterwards.
        member_ = &MemberOf(open_.back(), name);
        return true;
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& error) {
        // Thrown instead of returning false, so that Parse can catch it and put the source's name
        // before the message.
        throw error;
    }

private:
    // Below this many members a key is looked for by a search, since most objects are small.
    static constexpr size_t kIndexedFrom = 16;

    struct Open {
        Value* value = nullptr;
        // Holds positions rather than addresses, because the members move when their storage
        // grows.
        std::unordered_map<std::string, size_t> index;  // of an object's members, once it has many
    };

    // Only the innermost open value grows, so the places of those around it hold.
    template <class T>
    bool Put(T&& value) {
        Place(Value(std::forward<T>(value)));
        return true;
    }
    // Puts a scalar or a still empty container where the parser stands: as the root, at the end of
    // the innermost list, or in the slot that key() chose. Returns its address in the tree, which
    // Enter needs for filling the container.
    Value& Place(Value value) {
        if (open_.empty()) return root_ = std::move(value);
        Value& innermost = *open_.back().value;
        if (innermost.is_array()) return innermost.get_ref<Value::array_t&>().emplace_back(std::move(value));
        return *member_ = std::move(value);
    }
    bool Enter(Value value) {
        // 128 containers may be open at once, and the 129th is refused before it is placed.
        if (open_.size() >= kDeepestNesting) throw JsonError(source_ + ": nested too deeply");
        Value& placed = Place(std::move(value));
        open_.push_back({&placed, {}});
        return true;
    }
    bool Leave() {
        open_.pop_back();
        return true;
    }
    // Finds the slot of a key or adds a null one at the end. A repeated key gets its old slot, so
    // {"a":1,"b":2,"a":3} ends as a = 3, b = 2.
    static Value& MemberOf(Open& open, std::string& name) {
        auto& members = open.value->get_ref<Value::object_t&>();
        if (members.size() < kIndexedFrom) {
            for (auto& [key, value] : members) {
                if (key == name) return value;
            }
        } else {
            // Runs once per object, at the first key after it reaches 16 members: positions 0 to
            // 15 are indexed here, and a new key then gets 16.
            if (open.index.empty()) {
                for (size_t i = 0; i < members.size(); ++i) open.index.emplace((members.begin() + i)->first, i);
            }
            // Copies the name, which is moved into the member list only below. The position is the
            // one that the new member is about to take.
            const auto [known, added] = open.index.emplace(name, members.size());
            if (!added) return (members.begin() + known->second)->second;
        }
        members.emplace_back(std::move(name), nullptr);
        return members.back().second;
    }

    Value& root_;
    const std::string& source_;
    std::vector<Open> open_;
    Value* member_ = nullptr;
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

// `value` must lie in the tree of `document`, since only the document is kept alive.
Json::Json(std::shared_ptr<const Document> document, const Value& value)
    : document_(std::move(document)), value_(&value) {}

Json Json::Parse(std::string_view text, std::string source) {
    const auto document = std::make_shared<Document>();
    document->source = std::move(source);
    TreeBuilder builder(document->root, document->source);
    try {
        // Strict parsing refuses anything left over after the value. The result needs no check,
        // because each handler returns true or throws.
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
    // The parser stores whole numbers without a minus sign as unsigned, so one above
    // 9223372036854775807 must be caught before the conversion wraps it to a negative.
    if (value_->is_number_unsigned() && !std::in_range<int64_t>(value_->get<uint64_t>())) Fail("number out of range");
    return value_->get<int64_t>();
}

float Json::AsFloat() const {
    const double number = AsDouble();
    // Tested before the cast, which is undefined beyond the range of float: 1e39 fits a double but
    // fails here.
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

// The message reads "least or most", so keep the two bounds equal or adjacent. Items are read
// through AsFloat, so a bad one is reported with its own place in the list.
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
    // `z` fills in for a missing third number: [1, 2] with z = 5 gives 1, 2, 5.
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
    // Must be a reference: the view keeps the address, and a copy's would dangle and have no path
    // in the tree.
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
    // A null member counts as missing here and so in operator[] too, although Members still lists
    // it.
    if (member == value_->end() || member->is_null()) return std::nullopt;
    return Json(document_, *member);
}

void Json::AllowOnly(std::initializer_list<std::string_view> keys) const {
    // Members includes those that are null, so an unknown key fails whatever its value.
    for (const auto& [key, value] : Members()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) value.Fail("unknown key");
    }
}

std::string Json::Where() const {
    const std::string path = PathTo(document_->root, value_).value_or("");
    if (path.empty()) return document_->source;
    // Drops only a leading dot: ".stages[2]" becomes "stages[2]", while "[0]" in a root list stays
    // whole.
    return document_->source + ": " + path.substr(path.starts_with('.') ? 1 : 0);
}

// Must always throw, because callers go on to use the value without another check.
void Json::Fail(std::string_view fault) const {
    throw JsonError(fmt::format("{}: {}", Where(), fault));
}

}  // namespace tf
