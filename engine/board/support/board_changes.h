// Counts the changes to the board's cells and to the blocks in them, so that a sweep of the whole board can tell that
// nothing it reads has changed since it last ran, and keep its answer. Changes that are known to touch one cell note
// it, so that a sweep can look again only there.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstddef>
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

    // The count at the last change that was not noted at a cell.
    static uint64_t wholeCount() { return wholeCount_; }

    static void note() {
        ++count_;
        wholeCount_ = count_;
    }
    static void noteLayout() {
        ++layoutCount_;
        note();
    }
    // A change to what a sweep reads at the cell alone. A cell below or left of the board's is no cell of it, and is
    // only counted; one beyond the grid of noted cells counts as the whole board.
    // Nearly every change falls in the grid, which one test of both coordinates tells, as its side is a power of
    // two and a negative coordinate reads as a large unsigned one.
    static void noteAt(int32_t column, int32_t row) {
        ++count_;
        const auto gridColumn = static_cast<uint32_t>(column);
        const auto gridRow = static_cast<uint32_t>(row);
        if ((gridColumn | gridRow) < static_cast<uint32_t>(kGridSide)) [[likely]] {
            lastAt_[static_cast<size_t>(gridColumn) * kGridSide + gridRow] = count_;
        } else {
            if (column < 0 || row < 0) return;
            if (column >= kNotedSide || row >= kNotedSide) {
                wholeCount_ = count_;
                return;
            }
            beyondGrid_ = count_;
        }
        // A block's changes come in runs at its cell: the last entry only moves on.
        const uint64_t cell = uint64_t{gridColumn} << 16 | gridRow;
        assert(lastLogged_ == newestLogged() && "the newest entry's cell went unkept");
        if (cell == lastLogged_) {
            log_[(logged_ - 1) % kLogSize].count = count_;
        } else {
            log_[logged_++ % kLogSize] = {count_, static_cast<uint16_t>(column), static_cast<uint16_t>(row)};
            lastLogged_ = cell;
        }
    }
    static void noteLayoutAt(int32_t column, int32_t row) {
        ++layoutCount_;
        noteAt(column, row);
    }

    // Calls visit(column, row) for every cell noted since the count stood at `since`, newest first and perhaps more
    // than once, and answers true; or answers false when a change since was not noted at a cell, or is no longer
    // held, and the whole board must be looked at. The cells are those of any board of the process: a change that
    // another battle notes only costs a look.
    template <class Visit>
    static bool forEachCellSince(uint64_t since, Visit&& visit) {
        if (wholeCount_ > since || since > count_) return false;
        if (logged_ > kLogSize && log_[logged_ % kLogSize].count > since) return false;
        for (uint64_t entry = logged_; entry > 0;) {
            const Noted& noted = log_[--entry % kLogSize];
            if (noted.count <= since) break;
            visit(noted.column, noted.row);
        }
        return true;
    }

    // The cells below kGridSide in both column and row also hold the count at their last noted change, for a sweep
    // that would rather look at each of its cells than at every note since it last ran.
    static constexpr int32_t kGridSide = 64;
    // Whether lastChangeAt answers for every change since the count stood at `since`: none went without its cell,
    // or to a cell beyond the grid.
    static bool cellsAnswerSince(uint64_t since) {
        return wholeCount_ <= since && beyondGrid_ <= since && since <= count_;
    }
    // The count at the last change noted at the cell, or 0. The cell must lie in the grid.
    static uint64_t lastChangeAt(int32_t column, int32_t row) {
        return lastAt_[static_cast<size_t>(column) * kGridSide + static_cast<size_t>(row)];
    }

private:
    static constexpr int32_t kNotedSide = 1 << 16;
    static constexpr size_t kLogSize = 1024;
    struct Noted {
        uint64_t count;
        uint16_t column;
        uint16_t row;
    };

    static inline uint64_t count_ = 0;
    static inline uint64_t layoutCount_ = 0;
    static inline uint64_t wholeCount_ = 0;
    static inline std::array<Noted, kLogSize> log_{};
    static inline uint64_t logged_ = 0;
    // The cell of the newest entry, column above row, or none before the first: no cell reads as none.
    static inline uint64_t lastLogged_ = ~uint64_t{0};
    // What lastLogged_ keeps, read from the log.
    static uint64_t newestLogged() {
        if (logged_ == 0) return ~uint64_t{0};
        const Noted& newest = log_[(logged_ - 1) % kLogSize];
        return uint64_t{newest.column} << 16 | newest.row;
    }
    static inline std::array<uint64_t, static_cast<size_t>(kGridSide) * kGridSide> lastAt_{};
    static inline uint64_t beyondGrid_ = 0;

    // What noteAt's one test of both coordinates and its key of an entry's cell rely on.
    static_assert(std::has_single_bit(static_cast<uint32_t>(kGridSide)), "the grid's side is a power of two");
    static_assert(kGridSide <= kNotedSide, "a cell of the grid is a noted cell");
    static_assert(kNotedSide <= 1 << 16, "a noted cell's column and row fit an entry and its key");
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
