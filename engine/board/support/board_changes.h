// Counts the changes to the board's cells and to the blocks in them, so that a sweep of the whole board can tell that
// nothing it reads has changed since it last ran, and keep its answer.
#pragma once

#include <cstdint>
#include <type_traits>

namespace MatchThree {

// One count for the process. A change in another battle, or a write of the same value through a setter, only costs a
// sweep; what must never happen is a change that is not counted.
class BoardChanges {
public:
    static uint64_t count() { return count_; }
    static void note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

// A field whose changes are counted. It reads as its value; writing the value that it already holds counts nothing.
template <class T>
class Tracked {
public:
    Tracked(T value = T()) : value_(value) {}  // NOLINT(google-explicit-constructor): it stands for the field
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator=(T value) {
        if (value_ != value) {
            value_ = value;
            BoardChanges::note();
        }
        return *this;
    }
    ~Tracked() = default;

    operator T() const { return value_; }  // NOLINT(google-explicit-constructor)
    T get() const { return value_; }
    T operator->() const requires std::is_pointer_v<T> { return value_; }

private:
    T value_;
};

}  // namespace MatchThree
