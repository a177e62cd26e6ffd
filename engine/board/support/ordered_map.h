// A small map that keeps its entries in insertion order, which seeded games depend on.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace MatchThree {

// Looks keys up one by one while it is small, and through a hash index once it is large, so that a level with
// thousands of entries loads in linear time. A large map of numbered keys that came in rising order, like the pieces
// by their ids, is searched by halving instead and keeps no index, so that erasing a key only closes the gap. Adding
// or erasing a key invalidates pointers to the values.
template <typename Key, typename Value>
class OrderedMap {
public:
    using Entry = std::pair<Key, Value>;
    using value_type = Entry;
    using const_iterator = typename std::vector<Entry>::const_iterator;
    using key_type = Key;
    using mapped_type = Value;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<Entry> entries) : entries_(entries) {
        rising_ = isRising();
        reindex();
    }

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
        if (!(rising_ && risesTo(key))) {
            if (Value* value = find(key)) return *value;
            rising_ = false;
        }
        entries_.emplace_back(key, Value());
        if (!index_.empty()) {
            index_.emplace(key, entries_.size() - 1);
        } else if (entries_.size() > kLinearSize && !rising_) {
            reindex();
        }
        assert(isConsistent() && "the map's order or index does not follow its entries");
        return entries_.back().second;
    }

    void erase(const Key& key) {
        const auto found = position(key);
        if (found == entries_.end()) return;
        const auto erased = static_cast<size_t>(found - entries_.begin());
        entries_.erase(found);
        if (entries_.size() <= kLinearSize) {
            index_.clear();
        } else if (!index_.empty()) {
            index_.erase(key);
            for (auto& [indexed, at] : index_) at -= at > erased ? 1 : 0;
        }
        assert(isConsistent() && "the map's order or index does not follow its entries");
    }

    // Erases every entry that the predicate accepts, keeping the order of the rest, in one pass: erasing many keys one
    // by one closes the gap each time, which is quadratic.
    template <typename Predicate>
    void eraseIf(Predicate&& erased) {
        if (std::erase_if(entries_, std::forward<Predicate>(erased)) == 0) return;
        reindex();
        assert(isConsistent() && "the map's order or index does not follow its entries");
    }

    void clear() {
        entries_.clear();
        rising_ = kNumbered;
        // Clearing a hash table costs a pass over its buckets even when it is empty, and a frame clears its
        // statistics whether it kept any or not.
        if (!index_.empty()) index_.clear();
    }
    // Orders the entries by key; seeded games then no longer depend on the order in which they came.
    void sortByKey() {
        std::ranges::sort(entries_, {}, &Entry::first);
        rising_ = kNumbered;
        reindex();
    }

    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }

    // The keys must not be changed through these.
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    bool operator==(const OrderedMap& other) const { return entries_ == other.entries_; }

private:
    // Up to this many entries a scan beats hashing.
    static constexpr size_t kLinearSize = 32;
    // Keys whose order is cheap to compare, and which a map can take in rising order.
    static constexpr bool kNumbered = std::is_integral_v<Key> || std::is_enum_v<Key>;

    bool isHalved() const { return rising_ && entries_.size() > kLinearSize; }

    bool risesTo(const Key& key) const {
        if constexpr (kNumbered) return entries_.empty() || entries_.back().first < key;
        return false;
    }
    bool isRising() const {
        if constexpr (kNumbered) {
            return std::ranges::adjacent_find(entries_, std::greater_equal<>(), &Entry::first) == entries_.end();
        }
        return false;
    }

    auto position(const Key& key) const {
        if (isHalved()) {
            const auto found = std::ranges::lower_bound(entries_, key, {}, &Entry::first);
            return found != entries_.end() && found->first == key ? found : entries_.end();
        }
        if (index_.empty()) {
            return std::find_if(entries_.begin(), entries_.end(),
                                [&](const Entry& entry) { return entry.first == key; });
        }
        const auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<ptrdiff_t>(found->second);
    }

    // The index is there exactly while the map holds more than kLinearSize entries and is not searched by halving.
    void reindex() {
        index_.clear();
        if (entries_.size() <= kLinearSize || isHalved()) return;
        index_.reserve(entries_.size());
        for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    }

    // A map that stopped rising stays indexed: its keys may rise again only after erasures, which are rare there.
    // Larger maps are not checked, as a check on each write would make loading a large level quadratic.
    bool isConsistent() const {
        if (entries_.size() > 4 * 1024) return true;
        if (rising_ && !isRising()) return false;
        if (index_.size() != (entries_.size() <= kLinearSize || isHalved() ? 0 : entries_.size())) return false;
        for (const auto& [key, at] : index_) {
            if (at >= entries_.size() || !(entries_[at].first == key)) return false;
        }
        return true;
    }

    std::vector<Entry> entries_;
    std::unordered_map<Key, size_t> index_;
    // Each key is above the one before it; never so for keys that are not numbered.
    bool rising_ = kNumbered;
};

}  // namespace MatchThree
