// The colours of an opening fill, drawn before any piece is made. A fill that holds a square is drawn again, and on
// a board of thousands of cells nearly every one does, so most fills are decided on this grid and never become
// pieces.
#pragma once

#include <cassert>
#include <cstddef>
#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"

namespace MatchThree {

// For each cell, the colour of a piece that could match at rest, or PiecesType_None for a cell with no piece, one
// outside the match zone or one that cannot match: none of those takes part in a run. Two cells of no colour stand
// round the grid.
class OpeningColours {
public:
    OpeningColours() = default;
    OpeningColours(int32_t columns, int32_t rows)
        : columns_(columns),
          rows_(rows),
          stride_(rows + 2 * kBorder),
          colours_(static_cast<size_t>(columns + 2 * kBorder) * stride_, PiecesType_None) {}

    // Where the cell, which must lie in the grid, is kept: a fill that is drawn many times finds it once.
    size_t indexOf(CoordinateInt cell) const {
        assert(cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < rows_);
        return static_cast<size_t>(cell.column + kBorder) * static_cast<size_t>(stride_) +
               static_cast<size_t>(cell.row + kBorder);
    }
    PiecesType& operator[](size_t index) { return colours_[index]; }
    PiecesType& operator[](CoordinateInt cell) { return colours_[indexOf(cell)]; }

    // Three of the colour in a row or a column through the cell at the index, whose own colour is not counted. The
    // border of cells of no colour ends every run without a test of bounds.
    bool lineThrough(size_t index, PiecesType colour) const {
        const PiecesType* at = colours_.data() + index;
        const auto lineAlong = [&](ptrdiff_t step) {
            const bool before = at[-step] == colour;
            const bool after = at[step] == colour;
            return (before && (after || at[-2 * step] == colour)) || (after && at[2 * step] == colour);
        };
        return lineAlong(stride_) || lineAlong(1);
    }

    // Four of one colour in a square, all of whose cells lie between the corners, both included.
    bool holdsSquare(CoordinateInt bottomLeft, CoordinateInt topRight) const {
        for (int32_t column = bottomLeft.column; column < topRight.column; ++column) {
            const PiecesType* at = colours_.data() + indexOf({column, bottomLeft.row});
            for (int32_t row = bottomLeft.row; row < topRight.row; ++row, ++at) {
                const PiecesType colour = *at;
                if (colour != PiecesType_None && at[1] == colour && at[stride_] == colour && at[stride_ + 1] == colour)
                    return true;
            }
        }
        return false;
    }

private:
    static constexpr int32_t kBorder = 2;

    int32_t columns_ = 0;
    int32_t rows_ = 0;
    ptrdiff_t stride_ = 0;
    std::vector<PiecesType> colours_;
};

// What every fill of the opening board starts from: the cells that it fills, in the order of their draws, whether a
// piece may match in each, and the colours of the pieces that are there already.
struct FillPlan {
    struct Cell {
        CoordinateInt cell;
        size_t index = 0;  // in the colours
        bool mayMatch = false;
    };
    std::vector<Cell> cells;
    OpeningColours before;
};

}  // namespace MatchThree
