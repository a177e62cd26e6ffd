// A value of a level text that knows its place, so that every fault can say where it is.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"
#include "engine/board/level/level_error.h"
#include "engine/board/level/my_json.h"

namespace MatchThree {

// Asking for the wrong kind of value throws LevelError.
class LevelValue {
public:
    // Nothing for a blank or null text.
    static std::optional<LevelValue> parse(std::string_view text);

    std::optional<LevelValue> find(std::string_view key) const;
    bool has(std::string_view key) const { return find(key).has_value(); }
    // An absent key reads as `fallback`.
    int numberOr(std::string_view key, int fallback) const;
    // An absent key reads as an empty array.
    LevelValue list(std::string_view key) const;

    std::vector<std::pair<std::string, LevelValue>> members() const;
    std::vector<LevelValue> items() const;
    int number() const;
    std::vector<int> numbers() const;

    // The first N numbers of an array, which may hold more.
    template <size_t N>
    std::array<int, N> first() const {
        const std::vector<LevelValue> values = items();
        if (values.size() < N) fail("expected " + std::to_string(N) + " numbers");
        std::array<int, N> result{};
        for (size_t i = 0; i < N; ++i) result[i] = values[i].number();
        return result;
    }

    // A flat array, N numbers at a time.
    template <size_t N>
    std::vector<std::array<int, N>> groups() const {
        const std::vector<int> flat = numbers();
        if (flat.size() % N != 0) fail("the last group of " + std::to_string(N) + " numbers is incomplete");
        std::vector<std::array<int, N>> result(flat.size() / N);
        for (size_t i = 0; i < flat.size(); ++i) result[i / N][i % N] = flat[i];
        return result;
    }

    [[noreturn]] void fail(const std::string& fault) const;

private:
    using Node = std::shared_ptr<const MyJson::IJsonNode>;

    LevelValue(Node node, std::string place) : node_(std::move(node)), place_(std::move(place)) {}
    LevelValue child(const MyJson::IJsonNode& node, const std::string& step) const;
    template <typename Kind>
    const Kind& as(const char* expected) const;

    // Keeps the whole tree alive.
    Node node_;
    // "element"[3][4]; empty for the root.
    std::string place_;
};

// One entry of a level's "element".
struct ElementEntry {
    CoordinateInt cell;
    MyElement kind = Ele_None;
    int level = 0;
    std::array<int, 2> options{};
};

// How many numbers follow the kind and the level of an entry.
int elementOptionCount(MyElement kind);

// Row by row from the bottom, each row from the left.
std::vector<ElementEntry> readElementEntries(const LevelValue& root);

}  // namespace MatchThree
