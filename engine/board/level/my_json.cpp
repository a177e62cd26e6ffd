/*
 * Turns lenient JSON text into a tree of nodes in one forward pass, and can write the tree back as
 * text. Scan skips blanks, lets ScanFirst choose a node class by the next character and has that
 * node read itself, which for arrays and objects calls Scan again. All of them share one ScanObj,
 * so each must leave the position just where its parent goes on. Faults are thrown as JsonError,
 * and Parse adds the line to them.
 */
#include "engine/board/level/my_json.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "engine/board/config/scalar_text.h"

namespace MatchThree::MyJson {
namespace {

// Bounds the recursion of Scan, so that deeply nested text raises an error before it can exhaust
// the stack.
constexpr int kMaxDepth = 64;

char peek(const ScanObj& scan) {
    if (scan.seed >= scan.json.size()) throw JsonError("the text ends too early");
    return scan.json[scan.seed];
}

char take(ScanObj& scan) {
    const char c = peek(scan);
    ++scan.seed;
    return c;
}

// Moves to the next value of an array or object. False when `closer` comes first, which is then taken.
bool seekValue(ScanObj& scan, std::string_view separators, char closer) {
    while (isBlank(peek(scan)) || separators.find(peek(scan)) != std::string_view::npos) ++scan.seed;
    // Separators may be missing or repeated: "[1 2]" and "[1,,2,]" both give two items.
    if (peek(scan) != closer) return true;
    ++scan.seed;
    return false;
}

// Takes everything up to and including the next double quote. Empty when a closing brace comes first: that ends an
// object even inside a name.
std::optional<std::string> takeUpToQuote(ScanObj& scan) {
    std::string text;
    for (char c = take(scan); c != '"'; c = take(scan)) {
        if (c == '}') return std::nullopt;
        text += c;
    }
    return text;
}

}  // namespace

// The cause sits in an exception object of its own because copying a std::runtime_error cannot
// throw, while copying a std::string can.
ParseError::ParseError(std::string_view json, const std::string& cause)
    : JsonError("parse err:" + std::string(json)), cause_(cause) {}

const IJsonNode& IJsonNode::GetArrayItem(int) const {
    throw JsonError("expected an array");
}

int IJsonNode::GetListCount() const {
    throw JsonError("expected an array");
}

int IJsonNode::AsInt() const {
    throw JsonError("expected a number");
}

const JsonNode_Object& IJsonNode::asDict() const {
    throw JsonError("expected an object");
}

const IJsonNode& IJsonNode::GetDictItem(std::string_view) const {
    throw JsonError("expected an object");
}

bool IJsonNode::HaveDictItem(std::string_view) const {
    throw JsonError("expected an object");
}

std::string IJsonNode::ToString() const {
    std::string text;
    ConvertToString(text);
    return text;
}

void JsonNode_Object::Scan(ScanObj& scan) {
    // This call skips to the quote that opens a name, and the next one takes the name. In {"a":1}
    // they take {" and then a", the value ends before the brace, and the next call here takes the
    // brace and ends the loop.
    while (takeUpToQuote(scan)) {
        std::optional<std::string> name = takeUpToQuote(scan);
        if (!name || !seekValue(scan, ",:", '}')) return;
        std::unique_ptr<IJsonNode> value = MyJson::Scan(scan);
        // Tested only after the value has been scanned, so that the position is past it even when
        // the member is dropped.
        if (name->empty() || equalsIgnoringCase(*name, "null")) continue;
        add(std::move(*name), std::move(value));
    }
}

void JsonNode_Object::add(std::string name, std::unique_ptr<IJsonNode> value) {
    // Stored first, because the index key is a view of the name and has to point at the string in
    // the deque.
    const Member& member = members_.emplace_back(std::move(name), std::move(value));
    // On a duplicate the index is unchanged, so removing the new member brings both containers
    // back in step. Its name is moved out first for the message.
    if (!index_.try_emplace(member.first, member.second.get()).second) {
        const std::string twice = std::move(members_.back().first);
        members_.pop_back();
        throw JsonError("\"" + twice + "\" appears twice");
    }
}

const IJsonNode* JsonNode_Object::find(std::string_view key) const {
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second;
}

const IJsonNode& JsonNode_Object::GetDictItem(std::string_view key) const {
    const IJsonNode* member = find(key);
    if (!member) throw JsonError("there is no member \"" + std::string(key) + "\"");
    return *member;
}

std::string& JsonNode_Object::ConvertToString(std::string& sb) const {
    sb += '{';
    for (const auto& [name, value] : members_) {
        // Each member owns a different node, so this pointer comparison is false only for the
        // first one, which takes no comma.
        if (value != members_.front().second) sb += ',';
        value->ConvertToString(sb += '"' + name + "\":");
    }
    return sb += '}';
}

void JsonNode_Array::Scan(ScanObj& scan) {
    // Steps over the opening bracket.
    ++scan.seed;
    while (seekValue(scan, ",", ']')) items.push_back(MyJson::Scan(scan));
}

const IJsonNode& JsonNode_Array::GetArrayItem(int index) const {
    if (index < 0 || index >= GetListCount()) throw JsonError("the array has no item " + std::to_string(index));
    return *items[index];
}

std::string& JsonNode_Array::ConvertToString(std::string& sb) const {
    sb += '[';
    for (const auto& item : items) {
        if (item != items.front()) sb += ',';
        item->ConvertToString(sb);
    }
    return sb += ']';
}

void JsonNode_ValueString::Scan(ScanObj& scan) {
    ++scan.seed;
    // The character after a backslash is taken literally: \" gives a quote, but \n gives the
    // letter n and no line break.
    for (char c = take(scan); c != '"'; c = take(scan)) value += c == '\\' ? take(scan) : c;
}

bool JsonNode_ValueString::IsNull() const {
    const std::string_view text = trimBlanks(value);
    return text.empty() || equalsIgnoringCase(text, "null");
}

std::string& JsonNode_ValueString::ConvertToString(std::string& sb) const {
    sb += '"';
    for (const char c : value) {
        // Escapes just the two characters that Scan would otherwise treat specially, so the text
        // reads back unchanged.
        if (c == '\\' || c == '"') sb += '\\';
        sb += c;
    }
    return sb += '"';
}

void JsonNode_ValueNumber::Scan(ScanObj& scan) {
    // At the end of the text the search gives npos, which min turns into the text's size. A line
    // break does not end a token and is erased below, so "7\n]" still reads as 7.
    const size_t end = std::min(scan.json.find_first_of(" ,]}", scan.seed), scan.json.size());
    std::string token(trimBlanks(scan.json.substr(scan.seed, end - scan.seed)));
    std::erase(token, '\n');
    const bool isTrue = equalsIgnoringCase(token, "true");
    isBool = isTrue || equalsIgnoringCase(token, "false");
    isNull = equalsIgnoringCase(token, "null");
    if (isBool || isNull) {
        value = isTrue ? 1.0 : 0.0;
    } else if (const std::optional<double> number = parseDouble(token)) {
        value = *number;
    } else {
        throw JsonError("expected a value");
    }
    // Stays on the character that ended the token, as the enclosing array or object has to see its
    // own closer.
    scan.seed = end;
}

int JsonNode_ValueNumber::AsInt() const {
    if (isBool || isNull) return -1;
    using Limits = std::numeric_limits<int>;
    // Clamped before the cast, since casting a double outside the range of int is undefined. So
    // 2.9 gives 2 and 1e12 gives 2147483647.
    return static_cast<int>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

std::string& JsonNode_ValueNumber::ConvertToString(std::string& sb) const {
    if (isNull) return sb += "null";
    if (isBool) return sb += *this ? "true" : "false";
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits here.
    char digits[32];
    return sb.append(digits, std::to_chars(std::begin(digits), std::end(digits), value).ptr);
}

std::unique_ptr<IJsonNode> ScanFirst(char c) {
    switch (c) {
        case '"': return std::make_unique<JsonNode_ValueString>();
        case '[': return std::make_unique<JsonNode_Array>();
        case '{': return std::make_unique<JsonNode_Object>();
        // Any other character lands here, and text that is no number, boolean or null is then
        // rejected by that node's Scan.
        default: return std::make_unique<JsonNode_ValueNumber>();
    }
}

std::unique_ptr<IJsonNode> Scan(ScanObj& scan) {
    while (scan.seed < scan.json.size() && isBlank(scan.json[scan.seed])) ++scan.seed;
    // Happens only for the root: before a nested value, seekValue has already stopped on a
    // character that is not blank.
    if (scan.seed >= scan.json.size()) return nullptr;
    if (++scan.depth > kMaxDepth) throw JsonError("values are nested too deeply");
    std::unique_ptr<IJsonNode> node = ScanFirst(peek(scan));
    node->Scan(scan);
    --scan.depth;
    return node;
}

std::unique_ptr<IJsonNode> Parse(std::string_view json) {
    ScanObj scan{json};
    try {
        return Scan(scan);
    } catch (const JsonError& error) {
        const auto line = 1 + std::ranges::count(json.substr(0, scan.seed), '\n');
        throw ParseError(json, "line " + std::to_string(line) + ": " + error.what());
    }
}

}  // namespace MatchThree::MyJson
