// A plain model of the rules of a turn on boards of normal pieces, written from the rules rather than from the engine:
// which chains a board enables and the special that each makes, where the pieces left after a turn stand, and the
// possible moves of a settled board. It is an oracle for tests, so it is short and slow on purpose.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"

namespace turn_model {

using MatchThree::CoordinateInt;
using MatchThree::PiecesEffectType;
using MatchThree::PiecesType;

struct Piece {
    uint64_t id = 0;
    PiecesType colour = MatchThree::PiecesType_None;
    PiecesEffectType effect = MatchThree::PiecesEffect_None;
    // Not matching, combining, swapping, nor kept from normal matches.
    bool idle = true;
    bool dropping = false;
    bool combineFirst = false;
};

// Column 0 at the left, row 0 at the bottom. A hole has no piece.
struct Board {
    Board(int columns, int rows) : columns(columns), rows(rows), cells(static_cast<size_t>(columns) * rows) {}

    std::optional<Piece>& at(CoordinateInt cell) { return cells[static_cast<size_t>(cell.column) * rows + cell.row]; }
    const std::optional<Piece>& at(CoordinateInt cell) const {
        return cells[static_cast<size_t>(cell.column) * rows + cell.row];
    }
    bool contains(CoordinateInt cell) const {
        return cell.column >= 0 && cell.row >= 0 && cell.column < columns && cell.row < rows;
    }

    int columns;
    int rows;
    std::vector<std::optional<Piece>> cells;
};

struct Rules {
    bool squares = true;
    // Falling pieces count in runs, and hold their chain back until they land.
    bool waitForDrops = true;
    // Specials other than the colour bomb fire on a tap.
    bool tapSpecials = true;
};

enum class Shape { Square, Horizontal, Vertical, T, TLine };

struct Chain {
    Shape shape = Shape::Horizontal;
    PiecesType colour = MatchThree::PiecesType_None;
    // Each with the cell where it stood when the chain was found, in the order the rules keep.
    std::vector<std::pair<uint64_t, CoordinateInt>> pieces;
};

// The chains that resolve on this board now, in the order they resolve.
std::vector<Chain> EnabledChains(const Board& board, const Rules& rules);
// The special a chain makes, none for a plain line of three.
PiecesEffectType SpecialOf(const Chain& chain);
// The pieces of the chain that may become its special; the first moved one among them when there is one.
std::vector<uint64_t> SpecialCandidates(const Chain& chain, const Board& board);

struct Move {
    CoordinateInt from;
    // The same as `from` for a tap.
    CoordinateInt to;
    bool operator==(const Move&) const = default;
};

// Every move of a settled board, found by trying each exchange and looking at the whole board: row by row from the
// bottom, each cell's tap, then its swap to the right, then upwards.
std::vector<Move> PossibleMoves(const Board& board, const Rules& rules);

// Where the pieces of `before` stand once the `removed` ones have gone and the rest have fallen straight down each
// column, and whatever came in from the top lies above them in the order it came. `after` is the settled board that
// the engine made; the answer describes the first difference, or is empty.
std::string CompareFalls(const Board& before, const std::set<uint64_t>& removed, const Board& after);

std::string ToString(const Chain& chain);
std::string ToString(const Move& move);

}  // namespace turn_model
