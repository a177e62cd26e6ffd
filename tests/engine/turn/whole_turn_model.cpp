/*
 * Works out by brute force what a match-three board should do, so that tests can hold an engine to
 * it. Lines and two-by-two squares are collected from a board, merged where they share pieces,
 * held back while pieces fall, and sorted; a finished chain then tells which special it makes and
 * of which pieces. Moves are found by trying neighbouring exchanges on a copy of the board, and
 * falls by comparing two boards column by column. Nothing is kept between calls: each answer comes
 * from the arguments alone.
 */
#include "tests/engine/turn/whole_turn_model.h"

#include <algorithm>

namespace turn_model {
namespace {

using namespace MatchThree;

// The range test relies on the enumerators from A to F standing together in order; a colour added
// between them would match as well.
bool IsMatchableColour(PiecesType colour) {
    return (colour >= PiecesType_A && colour <= PiecesType_F) || colour == PiecesType_Balloon;
}

// A piece that runs may hold: falling ones too while chains wait for drops.
const Piece* Matchable(const Board& board, CoordinateInt cell, const Rules& rules) {
    // This comes before at(), which indexes the cell vector unchecked. Thanks to it, the scans
    // below may step past the edge and simply get null.
    if (!board.contains(cell)) return nullptr;
    const std::optional<Piece>& piece = board.at(cell);
    if (!piece || !piece->idle || !IsMatchableColour(piece->colour)) return nullptr;
    if (piece->dropping && !rules.waitForDrops) return nullptr;
    return &*piece;
}

// True when `length` cells from `cell` along `step` all hold matchable pieces of the first one's
// colour. A run that would leave the board is false, since Matchable gives null there, so callers
// need no bounds test of their own.
bool SameColourRun(const Board& board, CoordinateInt cell, CoordinateInt step, int length, const Rules& rules) {
    const Piece* first = Matchable(board, cell, rules);
    if (!first) return false;
    for (int i = 1; i < length; ++i) {
        const Piece* next = Matchable(board, cell + step * i, rules);
        if (!next || next->colour != first->colour) return false;
    }
    return true;
}

// The cell must hold a piece, as its id is read without a check; callers add only cells that have
// passed Matchable.
void Add(Chain& chain, const Board& board, CoordinateInt cell) {
    chain.pieces.emplace_back(board.at(cell)->id, cell);
}

// Maximal runs of three or more, each line scanned from its start.
std::vector<Chain> Runs(const Board& board, const Rules& rules, bool horizontal) {
    const CoordinateInt step = horizontal ? CoordinateInt(1, 0) : CoordinateInt(0, 1);
    const int lines = horizontal ? board.rows : board.columns;
    const int length = horizontal ? board.columns : board.rows;
    std::vector<Chain> runs;
    for (int line = 0; line < lines; ++line) {
        int at = 0;
        // The last start that leaves room for three cells: on a line of 9 that is cell 6, with 7
        // and 8 after it.
        while (at < length - 2) {
            const CoordinateInt start = horizontal ? CoordinateInt(at, line) : CoordinateInt(line, at);
            if (!SameColourRun(board, start, step, 3, rules)) {
                ++at;
                continue;
            }
            Chain run{horizontal ? Shape::Horizontal : Shape::Vertical, board.at(start)->colour, {}};
            CoordinateInt cell = start;
            // Takes the run to its full length and moves `at` along with it, so the next search
            // starts behind the run. In A A A A B the run takes cells 0 to 3 and the search goes
            // on at 4, which keeps runs of one direction from sharing a cell.
            while (const Piece* piece = Matchable(board, cell, rules)) {
                if (piece->colour != run.colour) break;
                Add(run, board, cell);
                cell = cell + step;
                ++at;
            }
            runs.push_back(run);
        }
    }
    return runs;
}

// Lists each two-by-two block by its lower left corner, row by row from the bottom. Blocks may
// overlap here: a block three wide and two high gives two squares, and EnabledChains settles which
// of them counts.
std::vector<Chain> Squares(const Board& board, const Rules& rules) {
    std::vector<Chain> squares;
    for (int row = 0; row + 1 < board.rows; ++row) {
        for (int column = 0; column + 1 < board.columns; ++column) {
            const CoordinateInt corner(column, row);
            // Each row of the block is tested for one colour on its own, so the two rows still
            // have to be compared with each other. The at() calls come last because the runs
            // before them have proved that the cells hold pieces.
            if (!SameColourRun(board, corner, {1, 0}, 2, rules) ||
                !SameColourRun(board, corner + CoordinateInt(0, 1), {1, 0}, 2, rules) ||
                board.at(corner)->colour != board.at(corner + CoordinateInt(0, 1))->colour) {
                continue;
            }
            Chain square{Shape::Square, board.at(corner)->colour, {}};
            for (CoordinateInt cell :
                 {corner, corner + CoordinateInt(1, 0), corner + CoordinateInt(0, 1), corner + CoordinateInt(1, 1)}) {
                Add(square, board, cell);
            }
            squares.push_back(square);
        }
    }
    return squares;
}

bool Holds(const Chain& chain, uint64_t id) {
    return std::ranges::any_of(chain.pieces, [&](const auto& piece) { return piece.first == id; });
}

bool Shares(const Chain& a, const Chain& b) {
    return std::ranges::any_of(b.pieces, [&](const auto& piece) { return Holds(a, piece.first); });
}

// B's pieces that A already holds leave B; when there were any, A takes B's shape into its own and the rest of B.
bool Combine(Chain& a, Chain& b) {
    // Both sizes are taken before the shared pieces leave B, because the choice of shape below
    // depends on the full lengths.
    const size_t sizeA = a.pieces.size();
    const size_t sizeB = b.pieces.size();
    if (a.pieces.empty()) return false;
    if (std::erase_if(b.pieces, [&](const auto& piece) { return Holds(a, piece.first); }) == 0) return false;
    if (b.shape == Shape::Square) {
        const bool isRun = a.shape == Shape::Horizontal || a.shape == Shape::Vertical;
        // A run of three and a square over two of its cells become one Square chain of 3 + 2 = 5
        // pieces. Otherwise A stays as it is, yet the answer is true, because B has already lost
        // its shared pieces.
        if (!isRun || sizeA > 3) return true;
        a.shape = Shape::Square;
    } else if (sizeA >= 5 && a.shape != Shape::T) {
        a.shape = Shape::TLine;
    } else if (sizeB >= 5 && b.shape != Shape::T) {
        a.shape = Shape::TLine;
    } else {
        a.shape = Shape::T;
    }
    // A's pieces stay in front and the rest of B follows in its own order; the tests compare
    // chains piece by piece in this order.
    a.pieces.insert(a.pieces.end(), b.pieces.begin(), b.pieces.end());
    return true;
}

// The leftmost cell of the chain's top row.
CoordinateInt ScoreCell(const Chain& chain) {
    // The chain must have at least one piece.
    CoordinateInt best = chain.pieces.front().second;
    for (const auto& [id, cell] : chain.pieces) {
        if (cell.row > best.row || (cell.row == best.row && cell.column < best.column)) best = cell;
    }
    return best;
}

// Searches the whole board and gives null when the id is not on it. The pointer leads into the
// board's own cells, so it lasts no longer than they do.
const Piece* PieceWithId(const Board& board, uint64_t id) {
    for (const std::optional<Piece>& piece : board.cells) {
        if (piece && piece->id == id) return &*piece;
    }
    return nullptr;
}

// Any three in a line, or four in a square, anywhere on the board.
bool HoldsReadyMatch(const Board& board, const Rules& rules) {
    for (int column = 0; column < board.columns; ++column) {
        for (int row = 0; row < board.rows; ++row) {
            const CoordinateInt cell(column, row);
            if (SameColourRun(board, cell, {1, 0}, 3, rules) || SameColourRun(board, cell, {0, 1}, 3, rules)) {
                return true;
            }
            if (rules.squares && SameColourRun(board, cell, {1, 0}, 2, rules) &&
                SameColourRun(board, cell + CoordinateInt(0, 1), {1, 0}, 2, rules) &&
                board.at(cell)->colour == board.at(cell + CoordinateInt(0, 1))->colour) {
                return true;
            }
        }
    }
    return false;
}

// Relies on the order of the enumerators, with the specials lying from Fish to Color.
bool IsSpecial(PiecesEffectType effect) {
    return effect >= PiecesEffect_Fish && effect <= PiecesEffect_Color;
}

// Tells which exchanges count without making a match: two specials side by side, or a colour bomb
// next to a piece of a matchable colour, whichever of the two is the bomb.
bool IsSpecialMove(const Piece& a, const Piece& b) {
    if (IsSpecial(a.effect) && IsSpecial(b.effect)) return true;
    return (a.effect == PiecesEffect_Color && IsMatchableColour(b.colour)) ||
           (b.effect == PiecesEffect_Color && IsMatchableColour(a.colour));
}

std::string CellText(CoordinateInt cell) {
    return "(" + std::to_string(cell.column) + "," + std::to_string(cell.row) + ")";
}

}  // namespace

std::vector<Chain> EnabledChains(const Board& board, const Rules& rules) {
    std::vector<Chain> across = Runs(board, rules, true);
    std::vector<Chain> up = Runs(board, rules, false);
    for (size_t i = 0; i < across.size(); ++i) {
        for (size_t j = 0; j < up.size();) {
            // A crossing column goes into the row and leaves the list, so `j` already points at
            // the next one. Two columns never share a cell, so a column passed over here cannot
            // start to touch the row once the row has grown.
            if (Combine(across[i], up[j])) {
                up.erase(up.begin() + static_cast<ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
    // Two rows that took in one column: positions are read afresh after each removal.
    for (size_t i = 0; i < across.size(); ++i) {
        // Say rows 0 and 2 each hold a run of three, joined by a column of three. Row 0 takes the
        // column and has 5 pieces, one of which also lies in row 2; here it takes row 2 as well
        // and ends as a T of 7. The second bound is tested each time because removing an earlier
        // row can leave `i` past the end.
        for (size_t j = 0; j < across.size() && i < across.size();) {
            if (i != j && Combine(across[i], across[j])) {
                across.erase(across.begin() + static_cast<ptrdiff_t>(j));
            } else {
                ++j;
            }
        }
    }
    across.insert(across.end(), up.begin(), up.end());

    std::vector<Chain> threes;
    std::vector<Chain> specials;
    // Merged chains have five pieces or more, so what lands in `threes` is plain runs of three,
    // the only chains that a square may still join.
    for (Chain& chain : across) (chain.pieces.size() < 4 ? threes : specials).push_back(chain);

    if (rules.squares) {
        std::vector<Chain> squares = Squares(board, rules);
        // Lines of four or more and crossed runs come before squares: a square that shares even
        // one piece with them is dropped whole.
        std::erase_if(squares, [&](const Chain& square) {
            return std::ranges::any_of(specials, [&](const Chain& chain) { return Shares(chain, square); });
        });
        while (!squares.empty()) {
            Chain square = squares.front();
            squares.erase(squares.begin());
            // Combine changes both chains as soon as it succeeds, and the search stops there, so
            // the square joins the first run that it touches. A failed try leaves the square
            // untouched for the next run.
            const auto grown = std::ranges::find_if(threes, [&](Chain& three) { return Combine(three, square); });
            if (grown == threes.end()) {
                specials.push_back(square);
                continue;
            }
            // Copied before the erase, which would leave `grown` pointing at another chain or past
            // the end.
            const Chain taken = *grown;
            threes.erase(grown);
            specials.push_back(taken);
            // A run or square that shares a piece with the grown chain resolves nowhere this time.
            std::erase_if(squares, [&](const Chain& other) { return Shares(taken, other); });
            std::erase_if(threes, [&](const Chain& other) { return Shares(taken, other); });
        }
    }

    std::vector<Chain> enabled;
    for (const std::vector<Chain>* list : {&threes, &specials}) {
        for (const Chain& chain : *list) {
            // Tested only after the merging, so a chain that still waits for a falling piece has
            // already claimed its pieces from the others. One falling piece holds back the whole
            // chain.
            const bool falling =
                std::ranges::any_of(chain.pieces, [&](const auto& piece) { return board.at(piece.second)->dropping; });
            if (!rules.waitForDrops || !falling) enabled.push_back(chain);
        }
    }
    // Higher chains come first, then those further left. The sort is stable, so chains with equal
    // score cells keep the order of the lists, threes before specials.
    std::ranges::stable_sort(enabled, [](const Chain& a, const Chain& b) {
        const CoordinateInt cellA = ScoreCell(a);
        const CoordinateInt cellB = ScoreCell(b);
        return cellA.row != cellB.row ? cellA.row > cellB.row : cellA.column < cellB.column;
    });
    return enabled;
}

// For a line the count decides: 3 pieces make nothing, 4 a special that clears across the line, 5
// or more a colour bomb. For the other shapes the shape alone decides, however many pieces there
// are.
PiecesEffectType SpecialOf(const Chain& chain) {
    const size_t count = chain.pieces.size();
    switch (chain.shape) {
        // A line of four clears across it.
        case Shape::Horizontal:
            return count >= 5 ? PiecesEffect_Color : count == 4 ? PiecesEffect_Vertical : PiecesEffect_None;
        case Shape::Vertical:
            return count >= 5 ? PiecesEffect_Color : count == 4 ? PiecesEffect_Horizontal : PiecesEffect_None;
        case Shape::Square: return PiecesEffect_Fish;
        case Shape::T: return PiecesEffect_Bomb;
        case Shape::TLine: return PiecesEffect_Color;
    }
    return PiecesEffect_None;
}

std::vector<uint64_t> SpecialCandidates(const Chain& chain, const Board& board) {
    std::vector<uint64_t> candidates;
    for (const auto& [id, cell] : chain.pieces) {
        const Piece* piece = PieceWithId(board, id);
        // A piece that already has an effect, other than a chameleon, cannot become the special.
        // This comes before the combineFirst test, so a moved piece with such an effect does not
        // win either, and a chain made up of them gives an empty list.
        if (!piece || (piece->effect != PiecesEffect_None && piece->effect != PiecesEffect_Chameleon)) continue;
        if (piece->combineFirst) return {id};
        candidates.push_back(id);
    }
    return candidates;
}

std::vector<Move> PossibleMoves(const Board& board, const Rules& rules) {
    std::vector<Move> moves;
    for (int row = 0; row < board.rows; ++row) {
        for (int column = 0; column < board.columns; ++column) {
            const CoordinateInt cell(column, row);
            const std::optional<Piece>& piece = board.at(cell);
            if (!piece) continue;
            // The colour bomb lies outside this range, so it gets no tap.
            if (rules.tapSpecials && piece->effect >= PiecesEffect_Fish && piece->effect <= PiecesEffect_Bomb) {
                moves.push_back({cell, cell});
            }
            // Looking only right and up meets each neighbouring pair once, from its left or lower
            // cell.
            for (CoordinateInt step : {CoordinateInt(1, 0), CoordinateInt(0, 1)}) {
                const CoordinateInt other = cell + step;
                if (!board.contains(other) || !board.at(other)) continue;
                bool counts = IsSpecialMove(*piece, *board.at(other));
                if (!counts) {
                    // The whole board is searched after the exchange, so a match that stood there
                    // before would make any exchange count; the board has to be settled. A full 9
                    // by 9 board has 2 * 9 * 8 = 144 pairs to try.
                    Board tried = board;
                    std::swap(tried.at(cell), tried.at(other));
                    counts = HoldsReadyMatch(tried, rules);
                }
                if (counts) moves.push_back({cell, other});
            }
        }
    }
    return moves;
}

// Both boards must have the same measures, since `after` is read with the columns of `before`.
std::string CompareFalls(const Board& before, const std::set<uint64_t>& removed, const Board& after) {
    // The largest id on the old board, over all columns: whatever came in later must have a larger
    // one.
    uint64_t newest = 0;
    for (const std::optional<Piece>& piece : before.cells) {
        if (piece) newest = std::max(newest, piece->id);
    }
    for (int column = 0; column < before.columns; ++column) {
        // What should remain of this column, from the bottom up. Falling straight down keeps this
        // order, so it can be matched one by one against the new column.
        std::vector<uint64_t> kept;
        for (int row = 0; row < before.rows; ++row) {
            const std::optional<Piece>& piece = before.at({column, row});
            if (piece && !removed.contains(piece->id)) kept.push_back(piece->id);
        }
        size_t next = 0;
        uint64_t lastNew = newest;
        for (int row = 0; row < after.rows; ++row) {
            const std::optional<Piece>& piece = after.at({column, row});
            if (!piece) continue;
            const std::string where = "at " + CellText({column, row}) + ": ";
            // With ids 4, 7 and 9 in a column and 7 removed, the new column must start with 4 and
            // 9; from there on each id must be larger than `newest` and than the one below it.
            // Holes are skipped without using up a kept piece.
            if (next < kept.size()) {
                if (piece->id != kept[next]) {
                    return where + "piece " + std::to_string(piece->id) + " where piece " + std::to_string(kept[next]) +
                           " should have fallen";
                }
                ++next;
            } else if (piece->id <= lastNew) {
                return where + "piece " + std::to_string(piece->id) + " is not one that came in after those below it";
            } else {
                lastNew = piece->id;
            }
        }
        if (next < kept.size())
            return "piece " + std::to_string(kept[next]) + " is missing from column " + std::to_string(column);
    }
    return {};
}

std::string ToString(const Chain& chain) {
    // Indexed by the value of Shape, so the names must follow the order of that enum.
    constexpr const char* kShapes[] = {"square", "horizontal", "vertical", "T", "T-line"};
    std::string text =
        std::string(kShapes[static_cast<int>(chain.shape)]) + " of colour " + std::to_string(chain.colour) + ":";
    for (const auto& [id, cell] : chain.pieces) text += " " + std::to_string(id) + CellText(cell);
    return text;
}

std::string ToString(const Move& move) {
    return move.from == move.to ? "tap " + CellText(move.from) : CellText(move.from) + "-" + CellText(move.to);
}

}  // namespace turn_model
