// The colours of an opening fill, drawn before any piece is made. A fill that holds a square is drawn again, and on
// a board of thousands of cells nearly every one does, so most fills are decided on this grid and never become
// pieces.
#pragma once

#include "engine/board/enums.h"
#include "engine/board/support/grid.h"

namespace MatchThree {

// For each cell, the colour of a piece that could match at rest, or PiecesType_None for a cell with no piece, one
// outside the match zone or one that cannot match: none of those takes part in a run.
class OpeningColours {
public:
    OpeningColours() = default;
    OpeningColours(int32_t columns, int32_t rows) : colours_(columns, rows, PiecesType_None) {}

    PiecesType& operator[](CoordinateInt cell) { return colours_[cell]; }

    // Three of the colour in a row or a column through the cell, whose own colour is not counted.
    bool lineThrough(CoordinateInt cell, PiecesType colour) const {
        for (CoordinateInt step : {CoordinateInt(1, 0), CoordinateInt(0, 1)}) {
            if (runFrom(cell - step, -step, colour) + runFrom(cell + step, step, colour) >= 2) return true;
        }
        return false;
    }

    // Four of one colour in a square, all of whose cells lie between the corners, both included.
    bool holdsSquare(CoordinateInt bottomLeft, CoordinateInt topRight) const {
        for (int32_t column = bottomLeft.column; column < topRight.column; ++column) {
            for (int32_t row = bottomLeft.row; row < topRight.row; ++row) {
                const PiecesType colour = colours_(column, row);
                if (colour != PiecesType_None && colours_(column, row + 1) == colour &&
                    colours_(column + 1, row) == colour && colours_(column + 1, row + 1) == colour)
                    return true;
            }
        }
        return false;
    }

private:
    // Up to two cells of the colour from the cell on: enough to tell a line of three.
    int runFrom(CoordinateInt cell, CoordinateInt step, PiecesType colour) const {
        int length = 0;
        for (; length < 2 && colours_.contains(cell) && colours_[cell] == colour; ++length) cell = cell + step;
        return length;
    }

    Grid<PiecesType> colours_;
};

}  // namespace MatchThree
