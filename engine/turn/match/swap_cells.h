// What the search for possible moves reads of each cell of the match zone: its colour where its piece may match, and
// whether the piece may be swapped. It is kept from one search to the next and read again only at the cells that the
// board noted since, as the board in a turn changes in few of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/board/board_stamp.h"
#include "engine/board/enums.h"
#include "engine/board/geometry.h"
#include "engine/board/match_data_pool.h"

namespace MatchThree {

class SwapCells {
public:
    // One bit for each cell of the array, for a zone small enough; a shift by an offset in the array moves each cell
    // onto the one that lies that far from it.
    __extension__ using Bits = unsigned __int128;
    static constexpr ptrdiff_t kBits = 128;
    // Matchable colours are small numbers; a larger one sends the search back to trying each swap on its own.
    static constexpr int kColours = 16;

    struct Cell {
        PiecesType colour = PiecesType_None;
        bool swappable = false;
        // A special or a colour bomb, without which no swap sets anything off.
        bool special = false;
        bool operator==(const Cell&) const = default;
    };

    // Brings the cells up to date with the board.
    void update(const MatchDataPool& level);
    // The next update reads every cell.
    void forget() { seen_ = {}; }

    // The cells of the zone and a border round it, column by column; a column is `stride` cells long.
    ptrdiff_t stride() const { return stride_; }
    // The cell may lie on the zone's border.
    ptrdiff_t indexOf(CoordinateInt cell) const {
        return static_cast<ptrdiff_t>(cell.column - MatchDataPool::MZ_StartColumn + 1) * stride_ +
               (cell.row - MatchDataPool::MZ_StartRow + 1);
    }
    Cell& operator[](ptrdiff_t index) { return cells_[static_cast<size_t>(index)]; }
    const Cell& operator[](ptrdiff_t index) const { return cells_[static_cast<size_t>(index)]; }
    Cell* data() { return cells_.data(); }
    const Cell* data() const { return cells_.data(); }

    // Whether the cells of each colour are kept as words: the array fits in one, and every colour is below kColours.
    bool inBits() const { return bitsFit_ && coloursFit_; }
    Bits colourCells(int colour) const { return colourCells_[static_cast<size_t>(colour)]; }
    Bits swappableCells() const { return swappableCells_; }
    Bits specialCells() const { return specialCells_; }

    // What a fresh read of the cell gives.
    static Cell read(const MatchDataPool& level, CoordinateInt cell);

private:
    void readAll(const MatchDataPool& level);
    bool readNoted(const MatchDataPool& level);
    void set(ptrdiff_t index, Cell cell);

    std::vector<Cell> cells_;
    ptrdiff_t stride_ = 0;
    bool bitsFit_ = false;
    bool coloursFit_ = false;
    std::array<Bits, kColours> colourCells_{};
    Bits swappableCells_ = 0;
    Bits specialCells_ = 0;
    // The board when the cells were last brought up to date.
    BoardStamp seen_;
};

}  // namespace MatchThree
