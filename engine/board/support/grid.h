// One value for each cell of a board.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

#include "engine/board/geometry.h"

namespace MatchThree {

// Stored, and iterated, column by column from the left, each column from the bottom.
template <typename T>
class Grid {
public:
    // An empty grid has no columns or rows, so contains answers false for every cell.
    Grid() = default;
    Grid(int32_t columns, int32_t rows, const T& value = T())
        : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * rows, value) {}

    int32_t columns() const { return columns_; }
    int32_t rows() const { return rows_; }

    bool contains(int32_t column, int32_t row) const {
        // One comparison covers both bounds, since a negative coordinate turns into a huge
        // unsigned one: -1 becomes 4,294,967,295.
        return static_cast<uint32_t>(column) < static_cast<uint32_t>(columns_) &&
               static_cast<uint32_t>(row) < static_cast<uint32_t>(rows_);
    }
    bool contains(CoordinateInt cell) const { return contains(cell.column, cell.row); }

    // The cell must lie in the grid.
    decltype(auto) operator()(int32_t column, int32_t row) { return cells_[indexOf(column, row)]; }
    // Passes on exactly what the vector's subscript returns, which is a reference for most types
    // but a proxy or plain value for bool.
    decltype(auto) operator()(int32_t column, int32_t row) const { return cells_[indexOf(column, row)]; }
    decltype(auto) operator[](CoordinateInt cell) { return (*this)(cell.column, cell.row); }
    decltype(auto) operator[](CoordinateInt cell) const { return (*this)(cell.column, cell.row); }

    // Sets every cell and keeps the dimensions.
    void fill(const T& value) { cells_.assign(cells_.size(), value); }

    auto begin() { return cells_.begin(); }
    auto end() { return cells_.end(); }
    auto begin() const { return cells_.begin(); }
    auto end() const { return cells_.end(); }

private:
    size_t indexOf(int32_t column, int32_t row) const {
        // Checked only in builds with assertions; elsewhere the caller must have tested contains.
        // With 9 rows, cell (2, 4) is at 2 * 9 + 4 = 22.
        assert(contains(column, row));
        return static_cast<size_t>(column) * static_cast<size_t>(rows_) + static_cast<size_t>(row);
    }

    int32_t columns_ = 0;
    int32_t rows_ = 0;
    std::vector<T> cells_;
};

}  // namespace MatchThree
