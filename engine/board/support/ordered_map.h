// A small map that keeps its entries in insertion order, which seeded games depend on.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace MatchThree {

// Looks keys up one by one. Adding or erasing a key invalidates pointers to the values.
template <typename Key, typename Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using value_type = Entry;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using key_type = Key;
    using mapped_type = Value;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : entries_(entries) {}

    // Null when the key is absent.
    const Value* find(const Key& key) const {
        const auto found = position(key);
        return found == entries_.end() ? nullptr : &found->second;
    }
    Value* find(const Key& key) { return const_cast<Value*>(std::as_const(*this).find(key)); }

    bool contains(const Key& key) const { return find(key) != nullptr; }

    Value valueOr(const Key& key, Value fallback = Value()) const {
        const Value* value = find(key);
        return value ? *value : fallback;
    }

    // Adds an absent key at the end.
    Value& operator[](const Key& key) {
        if (Value* value = find(key)) return *value;
        return entries_.emplace_back(key, Value()).second;
    }

    void erase(const Key& key) {
        const auto found = position(key);
        if (found != entries_.end()) entries_.erase(found);
    }

    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap&) const = default;

private:
    auto position(const Key& key) const {
        return std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) { return entry.first == key; });
    }

    std::vector<Entry> entries_;
};

}  // namespace MatchThree
