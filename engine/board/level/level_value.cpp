/*
 * Wraps the nodes of a parsed JSON tree in values that carry their path from the root. Stepping
 * down to a member or item goes through child, which lengthens the path and shares ownership of
 * the tree. Reading a value goes through a checked cast, and a mismatch ends in fail, which puts
 * the path before the message. On top of this, readElementEntries turns the nested "element"
 * arrays into a flat list of entries with their cells.
 */
#include "engine/board/level/level_value.h"

#include <algorithm>

namespace MatchThree {
namespace {

std::string quoted(std::string_view key) {
    return '"' + std::string(key) + '"';
}

// A cell is one flat array of entries: kind, level, then the kind's options. Nothing marks where
// an entry ends except the length worked out from its kind, so a wrong option count would shift
// every later entry of the cell.
void readCell(const LevelValue& value, CoordinateInt cell, std::vector<ElementEntry>& entries) {
    const std::vector<int> numbers = value.numbers();
    for (auto next = numbers.begin(); next != numbers.end();) {
        const auto kind = static_cast<MyElement>(*next);
        const int length = 2 + elementOptionCount(kind);
        // Must come before next[1] is read, as a lone kind at the end of the array has no level
        // behind it.
        if (numbers.end() - next < length) {
            value.fail("element " + std::to_string(kind) + " in cell " + toString(cell) + " needs " +
                       std::to_string(length) + " numbers");
        }
        ElementEntry entry{cell, kind, next[1]};
        // Options that the kind does not have stay 0.
        std::copy(next + 2, next + length, entry.options.begin());
        entries.push_back(entry);
        next += length;
    }
}

}  // namespace

std::optional<LevelValue> LevelValue::parse(std::string_view text) {
    // Editors put a byte-order mark before UTF-8.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    try {
        Node root = MyJson::Parse(text);
        if (!root || root->IsNull()) return std::nullopt;
        return LevelValue(std::move(root), "");
    } catch (const MyJson::ParseError& error) {
        // Takes the cause and not what(), which would repeat the whole level text.
        throw LevelError(std::string("parse err: ") + error.cause());
    }
}

void LevelValue::fail(const std::string& fault) const {
    throw LevelError(place_.empty() ? fault : place_ + ": " + fault);
}

// The cast also fails on a null node, and fail never returns, so the dereference below is reached
// only with a node of the right kind.
template <typename Kind>
const Kind& LevelValue::as(const char* expected) const {
    const auto* node = dynamic_cast<const Kind*>(node_.get());
    if (!node) fail(std::string("expected ") + expected);
    return *node;
}

LevelValue LevelValue::child(const MyJson::IJsonNode& node, const std::string& step) const {
    // An aliasing shared_ptr: it points at the inner node but counts as an owner of the whole
    // tree, so a child may outlive the value it came from.
    return {Node(node_, &node), place_ + step};
}

std::optional<LevelValue> LevelValue::find(std::string_view key) const {
    const MyJson::IJsonNode* member = as<MyJson::JsonNode_Object>("an object").find(key);
    if (!member) return std::nullopt;
    return child(*member, quoted(key));
}

int LevelValue::numberOr(std::string_view key, int fallback) const {
    const std::optional<LevelValue> member = find(key);
    return member ? member->number() : fallback;
}

LevelValue LevelValue::list(std::string_view key) const {
    // Static because child does not own the node it is given; it only keeps the level's tree
    // alive. A local array would leave the result dangling.
    static const MyJson::JsonNode_Array kEmpty;
    return find(key).value_or(child(kEmpty, quoted(key)));
}

std::vector<std::pair<std::string, LevelValue>> LevelValue::members() const {
    std::vector<std::pair<std::string, LevelValue>> result;
    for (const auto& [name, node] : as<MyJson::JsonNode_Object>("an object").members()) {
        result.emplace_back(name, child(*node, "[" + quoted(name) + "]"));
    }
    return result;
}

std::vector<LevelValue> LevelValue::items() const {
    std::vector<LevelValue> result;
    for (const auto& node : as<MyJson::JsonNode_Array>("an array").items) {
        result.push_back(child(*node, "[" + std::to_string(result.size()) + "]"));
    }
    return result;
}

int LevelValue::number() const {
    return as<MyJson::JsonNode_ValueNumber>("a number").AsInt();
}

std::vector<int> LevelValue::numbers() const {
    const auto& nodes = as<MyJson::JsonNode_Array>("an array").items;
    std::vector<int> result;
    result.reserve(nodes.size());
    // A level holds many numbers; only one that is not a number needs a place of its own.
    for (const auto& node : nodes) {
        // Booleans and null are nodes of this class too, so they pass and come out as -1.
        const auto* number = dynamic_cast<const MyJson::JsonNode_ValueNumber*>(node.get());
        if (!number) child(*node, "[" + std::to_string(result.size()) + "]").fail("expected a number");
        result.push_back(number->AsInt());
    }
    return result;
}

// Part of the level format: readCell steps through a cell by these counts. None may exceed the
// size of ElementEntry::options.
int elementOptionCount(MyElement kind) {
    switch (kind) {
        case Ele_TransBoard: return 2;
        case Ele_ColourStone:
        case Ele_BearBottomIce:
        case Ele_MagicStone:
        case Ele_RocketShell:
        case Ele_RoadLine:
        case Ele_Fence: return 1;
        default: return 0;
    }
}

std::vector<ElementEntry> readElementEntries(const LevelValue& root) {
    std::vector<ElementEntry> entries;
    for (int row = 0; const LevelValue& cells : root.list("element").items()) {
        // The column advances for each cell, also for one with an empty array, so later cells keep
        // their place.
        for (int column = 0; const LevelValue& cell : cells.items()) readCell(cell, {column++, row}, entries);
        ++row;
    }
    return entries;
}

}  // namespace MatchThree
