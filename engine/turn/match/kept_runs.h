// The runs and squares of the match zone that the chain finding saw last, kept from one finding to the next. A chain
// that waits for a falling piece is found in every frame until the piece lands, while the board changes in few of
// its lines at a time: only the rows and columns through a cell noted since, and the squares on them, are looked at
// again. The chains are then merged from the kept runs as from a fresh find, so their order and shapes are the same.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/board/board_stamp.h"
#include "engine/board/geometry.h"

namespace MatchThree {

struct KeptRuns {
    // A run of `length` cells from `start`, rightwards or upwards; a square is kept by its bottom left cell.
    struct Run {
        CoordinateInt start;
        int length = 0;
        bool operator==(const Run&) const = default;
    };
    using Runs = std::vector<Run>;

    // The board and the two switches that the finding read when the runs were last brought up to date.
    BoardStamp stamp;
    int squares = -1;
    bool waitDrop = false;
    // In the order of a fresh find: the rows' runs row by row from the bottom, each from the left; the columns' runs
    // column by column from the left, each from the bottom; the squares as the rows' runs.
    Runs rows;
    Runs columns;
    Runs squares2x2;
    // The last finding enabled no chain. It stands while no run or square comes or goes and none of their cells
    // changes, since what else it read (whether a piece falls, where its chain shows its score) lies in those cells.
    bool noneEnabled = false;

    // Scratch of one update: the lines of the zone through a noted cell, the noted cells and the runs listed anew.
    std::vector<uint8_t> changedRows;
    std::vector<uint8_t> changedColumns;
    std::vector<uint8_t> changedSquareRows;
    std::vector<CoordinateInt> changedCells;
    Runs relisted;
};

}  // namespace MatchThree
