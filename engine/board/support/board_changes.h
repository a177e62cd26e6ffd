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
    // Any change to a cell or to a block.
    static uint64_t count() { return count_; }
    // The changes to what stands where: the piece in each cell, the items in it, its counted states and its tile.
    // Each is also a change.
    static uint64_t layoutCount() { return layoutCount_; }

    static void note() { ++count_; }
    static void noteLayout() {
        ++count_;
        ++layoutCount_;
    }

private:
    static inline uint64_t count_ = 0;
    static inline uint64_t layoutCount_ = 0;
};

// A field whose changes are counted. It reads as its value; writing the value that it already holds counts nothing.
template <class T, void (*Note)() = &BoardChanges::note>
class Tracked {
public:
    Tracked(T value = T()) : value_(value) {}  // NOLINT(google-explicit-constructor): it stands for the field
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator=(T value) {
        if (value_ != value) {
            value_ = value;
            Note();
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
