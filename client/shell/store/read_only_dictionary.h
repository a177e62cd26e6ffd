// A view that lets others read a map, and refuses every change.
#pragma once

#include <algorithm>
#include <map>
#include <ranges>
#include <span>
#include <stdexcept>
#include <utility>

// The map must outlive the view. What its owner changes shows at once.
template <class TKey, class TValue>
class ReadOnlyDictionary {
public:
    using Pair = std::pair<TKey, TValue>;

    explicit ReadOnlyDictionary(const std::map<TKey, TValue>& dictionary) : dictionary_(dictionary) {}
    explicit ReadOnlyDictionary(std::map<TKey, TValue>&&) = delete;

    bool IsReadOnly() const { return true; }
    int Count() const { return static_cast<int>(dictionary_.size()); }
    bool ContainsKey(const TKey& key) const { return dictionary_.contains(key); }
    bool Contains(const Pair& pair) const { return ContainsKey(pair.first) && (*this)[pair.first] == pair.second; }
    // Throws std::out_of_range for a missing key.
    const TValue& operator[](const TKey& key) const { return dictionary_.at(key); }
    auto Keys() const { return std::views::keys(dictionary_); }
    auto Values() const { return std::views::values(dictionary_); }
    auto begin() const { return dictionary_.begin(); }
    auto end() const { return dictionary_.end(); }

    bool TryGetValue(const TKey& key, TValue& value) const {
        const bool found = ContainsKey(key);
        value = found ? (*this)[key] : TValue();
        return found;
    }

    void CopyTo(std::span<Pair> array, size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < dictionary_.size()) {
            throw std::out_of_range("the array is too short for the dictionary");
        }
        std::ranges::copy(dictionary_, array.subspan(arrayIndex).begin());
    }

    void Add(const TKey&, const TValue&) { Refuse(); }
    void Add(const Pair&) { Refuse(); }
    void Set(const TKey&, const TValue&) { Refuse(); }
    void Remove(const TKey&) { Refuse(); }
    void Remove(const Pair&) { Refuse(); }
    void Clear() { Refuse(); }

private:
    [[noreturn]] static void Refuse() { throw std::logic_error("This dictionary is read-only"); }

    const std::map<TKey, TValue>& dictionary_;
};
