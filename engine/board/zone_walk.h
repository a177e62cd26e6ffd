// The cells of the match zone in each of the three orders that the rules use, for a range-for. The order decides ties
// and the order of random draws, so it is part of a seeded game.
#pragma once

#include "engine/board/match_data_pool.h"

namespace MatchThree {

// The match zone's size, and where each of its cells lies in an array laid out as ZoneWalk::byColumns walks it.
struct ZoneSize {
    static ZoneSize now() {
        return {MatchDataPool::MZ_EndColumn - MatchDataPool::MZ_StartColumn + 1,
                MatchDataPool::MZ_EndRow - MatchDataPool::MZ_StartRow + 1};
    }

    size_t cells() const { return columns > 0 && rows > 0 ? static_cast<size_t>(columns) * rows : 0; }
    // The cell must lie in the zone.
    size_t indexOf(CoordinateInt cell) const {
        return static_cast<size_t>(cell.column - MatchDataPool::MZ_StartColumn) * rows +
               (cell.row - MatchDataPool::MZ_StartRow);
    }

    int columns;
    int rows;
};

class ZoneWalk {
public:
    // Column by column from the left, each from the bottom.
    static ZoneWalk byColumns() { return {bottomLeft(), {0, 1}, {1, 0}, height(), width()}; }
    // Row by row from the bottom, each from the left.
    static ZoneWalk byRows() { return {bottomLeft(), {1, 0}, {0, 1}, width(), height()}; }
    // Row by row from the top, each from the left.
    static ZoneWalk byRowsFromTop() {
        return {{MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_EndRow}, {1, 0}, {0, -1}, width(), height()};
    }

    // The walk is its own iterator.
    struct End {};
    ZoneWalk begin() const { return *this; }
    End end() const { return {}; }
    bool operator==(End) const { return linesLeft_ <= 0; }
    CoordinateInt operator*() const { return cell_; }
    void operator++() {
        cell_ = cell_ + step_;
        if (--leftInLine_ > 0) return;
        cell_ = cell_ + toNextLine_;
        leftInLine_ = lineLength_;
        --linesLeft_;
    }

private:
    ZoneWalk(CoordinateInt first, CoordinateInt step, CoordinateInt lineStep, int lineLength, int lines)
        : cell_(first),
          step_(step),
          toNextLine_(lineStep - step * lineLength),
          lineLength_(lineLength),
          leftInLine_(lineLength),
          linesLeft_(lineLength > 0 ? lines : 0) {}

    static CoordinateInt bottomLeft() { return {MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_StartRow}; }
    static int width() { return MatchDataPool::MZ_EndColumn - MatchDataPool::MZ_StartColumn + 1; }
    static int height() { return MatchDataPool::MZ_EndRow - MatchDataPool::MZ_StartRow + 1; }

    CoordinateInt cell_;
    CoordinateInt step_;
    CoordinateInt toNextLine_;
    int lineLength_;
    int leftInLine_;
    int linesLeft_;
};

}  // namespace MatchThree
