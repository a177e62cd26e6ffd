// The lenient JSON reader of level files: separators are optional, stray characters between members are skipped, and
// a backslash only protects the character after it.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace MatchThree::MyJson {

// A text that cannot be read, or a question that a node of this kind cannot answer.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What Parse throws. The message is "parse err:" and the whole text.
class ParseError : public JsonError {
public:
    ParseError(std::string_view json, const std::string& cause);
    // What is wrong, and on which line.
    const char* cause() const { return cause_.what(); }

private:
    JsonError cause_;
};

struct ScanObj {
    std::string_view json;
    // Before a node's Scan, the position of its first character; afterwards, where the enclosing node goes on.
    size_t seed = 0;
    int depth = 0;
};

class JsonNode_Object;

// The accessors throw JsonError on a node of another kind.
class IJsonNode {
public:
    virtual ~IJsonNode() = default;

    virtual std::string& ConvertToString(std::string& sb) const = 0;
    virtual void Scan(ScanObj& scan) = 0;
    virtual const IJsonNode& GetArrayItem(int index) const;
    virtual const IJsonNode& GetDictItem(std::string_view key) const;
    virtual int AsInt() const;
    virtual bool IsNull() const { return false; }
    virtual const JsonNode_Object& asDict() const;
    virtual bool HaveDictItem(std::string_view key) const;
    virtual int GetListCount() const;
    virtual std::string ToString() const;
};

// Looks members up by hash, so that reading and asking take the same time for any number of members.
class JsonNode_Object final : public IJsonNode {
public:
    using Member = std::pair<std::string, std::unique_ptr<IJsonNode>>;

    JsonNode_Object() = default;
    // The index points into the members' names.
    JsonNode_Object(JsonNode_Object&&) = delete;
    JsonNode_Object& operator=(JsonNode_Object&&) = delete;

    std::string& ConvertToString(std::string& sb) const override;
    void Scan(ScanObj& scan) override;
    const IJsonNode& GetDictItem(std::string_view key) const override;
    const JsonNode_Object& asDict() const override { return *this; }
    bool HaveDictItem(std::string_view key) const override { return find(key) != nullptr; }

    // Null when there is no such member.
    const IJsonNode* find(std::string_view key) const;
    // In the order of the text.
    const std::deque<Member>& members() const { return members_; }
    // Throws JsonError when the name is taken.
    void add(std::string name, std::unique_ptr<IJsonNode> value);

private:
    // A deque, because it never moves a member that the index names.
    std::deque<Member> members_;
    std::unordered_map<std::string_view, const IJsonNode*> index_;
};

class JsonNode_Array final : public IJsonNode {
public:
    std::string& ConvertToString(std::string& sb) const override;
    void Scan(ScanObj& scan) override;
    const IJsonNode& GetArrayItem(int index) const override;
    int GetListCount() const override { return static_cast<int>(items.size()); }

    std::vector<std::unique_ptr<IJsonNode>> items;
};

class JsonNode_ValueString final : public IJsonNode {
public:
    std::string& ConvertToString(std::string& sb) const override;
    void Scan(ScanObj& scan) override;
    // True for a blank text and for "null".
    bool IsNull() const override;
    std::string ToString() const override { return value; }

    std::string value;
};

// A number, a boolean or null.
class JsonNode_ValueNumber final : public IJsonNode {
public:
    std::string& ConvertToString(std::string& sb) const override;
    void Scan(ScanObj& scan) override;
    // Truncated toward zero and saturated; -1 for a boolean or null.
    int AsInt() const override;
    bool IsNull() const override { return isNull; }
    explicit operator bool() const { return value <= -1.0 || value >= 1.0; }

    double value = 0.0;
    bool isBool = false;
    bool isNull = false;
};

// The root node, or null for a blank text. Whatever follows the root is ignored. Throws ParseError.
std::unique_ptr<IJsonNode> Parse(std::string_view json);

// Reads the node at or after the scan's position; null when only blanks are left.
std::unique_ptr<IJsonNode> Scan(ScanObj& scan);

// An empty node of the kind that starts with this character.
std::unique_ptr<IJsonNode> ScanFirst(char c);

}  // namespace MatchThree::MyJson
