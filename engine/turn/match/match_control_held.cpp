// Answers whether the match zone holds a run of three or a square at all, which most frames of a matching phase
// ask and deny. It keeps a copy of the zone's colours and what it asked of each piece, and after a change looks
// again only at the runs and squares through the cells that the board noted.
#include <algorithm>
#include <array>
#include <cassert>
#include <initializer_list>
#include <utility>

#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// How far left and down of a cell the runs and squares through it start.
constexpr std::array<std::pair<int, int>, 6> kStartsThrough{{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}, {1, 1}}};
constexpr int8_t kUnasked = -1;

// The piece in a cell of a copy of the match zone whose columns are `stride` cells long.
const Pieces* piecesOfCopyCell(const MatchDataPool& level, int stride, int cell) {
    return level._chessBoard(MatchDataPool::MZ_StartColumn + cell / stride, MatchDataPool::MZ_StartRow + cell % stride);
}

// Whether the colours alone leave room for a run of three or a square through the cell, as each of them needs; most
// changed cells have none. Above and to the right of the zone lie cells of no colour, so only the left and the
// bottom need bounds.
bool coloursLineUpThrough(const ZoneCopy& copy, int cell, int column, int row) {
    const PiecesType* at = copy.colours.data() + cell;
    const ptrdiff_t stride = copy.stride;
    const auto same = [&](ptrdiff_t offset) { return at[offset] == *at; };
    // How many cells of the colour follow the cell in a direction, up to two, with `room` cells before the edge.
    const auto reach = [&](ptrdiff_t step, int room) {
        if (room < 1 || !same(step)) return 0;
        return room >= 2 && same(2 * step) ? 2 : 1;
    };
    constexpr int kBordered = 2;
    if (reach(-stride, column) + reach(stride, kBordered) >= 2 || reach(-1, row) + reach(1, kBordered) >= 2)
        return true;
    if (MatchConfig::Cof_MatchSquare != 2) return false;
    const bool up = same(1);
    const bool right = same(stride);
    const bool down = row > 0 && same(-1);
    const bool left = column > 0 && same(-stride);
    return (up && right && same(stride + 1)) || (up && left && same(1 - stride)) ||
           (down && right && same(stride - 1)) || (down && left && same(-stride - 1));
}

}  // namespace

bool MatchControl::holdsMatch(bool ignoreMove) const {
    HeldMatch& last = heldMatch_[ignoreMove ? 1 : 0];
    const BoardStamp stamp = BoardStamp::now();
    if (last.stamp != stamp || last.squares != MatchConfig::Cof_MatchSquare) {
        const bool again = last.squares == MatchConfig::Cof_MatchSquare && rescanChanges(last, ignoreMove);
        if (!again) {
            copyZone(last.copy);
            last.held = scanCopy(last.copy, ignoreMove);
        }
        last.stamp = stamp;
        last.squares = MatchConfig::Cof_MatchSquare;
    }
    assert(keptCopyIsFresh(last, ignoreMove) && last.held == zoneHoldsRunOrSquare(ignoreMove) &&
           "a change to the board went uncounted");
    return last.held;
}

// What a fresh copy gives: the same colours, the same answer for every piece already asked, the match that the kept
// copy found still there and the first to start, and the same answer in all.
bool MatchControl::keptCopyIsFresh(const HeldMatch& last, bool ignoreMove) const {
    const ZoneCopy& kept = last.copy;
    ZoneCopy fresh;
    copyZone(fresh);
    if (kept.colours != fresh.colours || kept.matchable.size() != fresh.matchable.size()) return false;
    const auto mayMatch = [&](int cell) {
        return piecesCouldMatchByNormal(piecesOfCopyCell(level, fresh.stride, cell), ignoreMove) ? 1 : 0;
    };
    for (size_t cell = 0; cell < kept.matchable.size(); ++cell) {
        const int8_t answer = kept.matchable[cell];
        if (answer != kUnasked && answer != mayMatch(static_cast<int>(cell))) return false;
    }
    if (last.held) {
        const PiecesType colour = fresh.colours[kept.found[0]];
        for (int cell : kept.found) {
            if (cell >= 0 && (fresh.colours[cell] != colour || mayMatch(cell) == 0)) return false;
        }
        if (kept.found[0] != kept.firstMatch || !scanCopy(fresh, ignoreMove) || fresh.firstMatch != kept.firstMatch)
            return false;
    }
    return last.held == scanCopy(fresh, ignoreMove);
}

void MatchControl::copyZone(ZoneCopy& copy) const {
    const ZoneSize zone = ZoneSize::now();
    copy.columns = zone.cells() == 0 ? 0 : zone.columns;
    copy.rows = zone.cells() == 0 ? 0 : zone.rows;
    copy.stride = copy.rows + 1;
    const size_t cells = static_cast<size_t>(copy.columns + 1) * copy.stride;
    copy.colours.resize(cells);
    copy.matchable.assign(cells, kUnasked);
    copy.lookedAt.assign(cells, 0);
    copy.looks = 0;
    for (int32_t column = 0; column < copy.columns; ++column) {
        PiecesType* colour = copy.colours.data() + static_cast<ptrdiff_t>(column) * copy.stride;
        for (int32_t row = 0; row < copy.rows; ++row) {
            const Pieces* pieces =
                level._chessBoard(MatchDataPool::MZ_StartColumn + column, MatchDataPool::MZ_StartRow + row);
            colour[row] = pieces ? pieces->PiecesType.get() : PiecesType_None;
        }
        colour[copy.rows] = PiecesType_None;
    }
    std::fill(copy.colours.end() - copy.stride, copy.colours.end(), PiecesType_None);
}

// A run of three or more holds three in a row, so looking for three in a row, or four in a square, is enough.
bool MatchControl::scanCopy(ZoneCopy& copy, bool ignoreMove, int from) const {
    const int last = copy.columns * copy.stride;
    for (int cell = from; cell < last; ++cell) {
        if (matchStartsAt(copy, cell, ignoreMove)) {
            copy.firstMatch = cell;
            return true;
        }
    }
    return false;
}

// Three up or to the right of the cell, or a square above and to the right of it. The colours are compared first;
// whether the pieces may match is asked only of those that line up, once for each piece until its cell changes. The
// border of the copy ends every look up or to the right without a test of bounds.
inline bool MatchControl::matchStartsAt(ZoneCopy& copy, int cell, bool ignoreMove) const {
    const PiecesType* colours = copy.colours.data();
    const PiecesType colour = colours[cell];
    if (colour == PiecesType_None) return false;
    const int stride = copy.stride;
    const auto mayMatch = [&](std::initializer_list<int> indices) {
        for (int index : indices) {
            int8_t& answer = copy.matchable[index];
            if (answer == kUnasked) {
                answer = piecesCouldMatchByNormal(piecesOfCopyCell(level, stride, index), ignoreMove) ? 1 : 0;
            }
            if (answer == 0) return false;
        }
        copy.found.fill(-1);
        std::ranges::copy(indices, copy.found.begin());
        return true;
    };
    const int up = cell + 1;
    const int right = cell + stride;
    const bool upFits = colours[up] == colour;
    const bool rightFits = colours[right] == colour;
    if (upFits && colours[up + 1] == colour && mayMatch({cell, up, up + 1})) return true;
    if (rightFits && colours[right + stride] == colour && mayMatch({cell, right, right + stride})) return true;
    return MatchConfig::Cof_MatchSquare == 2 && upFits && rightFits && colours[right + 1] == colour &&
           mayMatch({cell, up, right, right + 1});
}

// Only a match through a changed cell can have come or gone: the others read what they read before. As none starts
// before the found one, a new one there runs through a changed cell; past it, once the found one has lost a cell, the
// scan reads on. False when the board noted a change without its cell, or the zone moved, and the copy must be made
// again.
bool MatchControl::rescanChanges(HeldMatch& last, bool ignoreMove) const {
    ZoneCopy& copy = last.copy;
    if (!last.stamp.sameZone(BoardStamp::now()) || copy.columns == 0 || ++copy.looks == 0) return false;
    const int columns = copy.columns;
    const int rows = copy.rows;
    const int stride = copy.stride;
    const int32_t startColumn = MatchDataPool::MZ_StartColumn;
    const int32_t startRow = MatchDataPool::MZ_StartRow;
    const uint32_t look = copy.looks;
    PiecesType* colours = copy.colours.data();
    int8_t* matchable = copy.matchable.data();
    uint32_t* lookedAt = copy.lookedAt.data();
    const Grid<PiecesSlot>& board = level._chessBoard;
    std::vector<int>& candidates = changedCells_;
    candidates.clear();
    // By value, so that the copy's writes need not be taken to change them.
    const bool noted =
        BoardChanges::forEachCellSince(last.stamp.changes, [=, &board, &candidates](int32_t column, int32_t row) {
            const int32_t inColumn = column - startColumn;
            const int32_t inRow = row - startRow;
            if (inColumn < 0 || inColumn >= columns || inRow < 0 || inRow >= rows) return;
            const int cell = inColumn * stride + inRow;
            if (lookedAt[cell] == look) return;
            lookedAt[cell] = look;
            const Pieces* pieces = board(column, row);
            const PiecesType colour = pieces ? pieces->PiecesType.get() : PiecesType_None;
            colours[cell] = colour;
            // Known at once: an empty cell matches nothing, and nor does a piece on its way unless that is ignored.
            const bool mayMatch = pieces && (ignoreMove || pieces->isDropStateNone());
            matchable[cell] = mayMatch ? kUnasked : 0;
            if (mayMatch && colour != PiecesType_None) candidates.push_back(cell);
        });
    if (!noted) return false;

    const int bound = last.held ? copy.firstMatch : columns * stride;
    const bool foundLost =
        last.held && std::ranges::any_of(copy.found, [&](int cell) { return cell >= 0 && lookedAt[cell] == look; });
    // The matches through the cell start at it, below it or to its left, on a cell of its colour. The first is kept.
    int first = bound;
    for (int cell : candidates) {
        if (cell - 2 * stride >= first) continue;
        const int column = cell / stride;
        const int row = cell % stride;
        if (!coloursLineUpThrough(copy, cell, column, row)) continue;
        const PiecesType colour = colours[cell];
        for (const auto& [left, down] : kStartsThrough) {
            if (column < left || row < down) continue;
            const int start = cell - left * stride - down;
            if (start < first && colours[start] == colour && matchStartsAt(copy, start, ignoreMove)) first = start;
        }
    }
    if (first < bound) {
        copy.firstMatch = first;
        last.held = true;
    } else if (foundLost) {
        last.held = scanCopy(copy, ignoreMove, bound);
    }
    return true;
}

// With Cof_NormalMatchWaitDrop falling pieces are found too, so that their chain can be held back until they land.
bool MatchControl::isExistCouldMatchs() const {
    return holdsMatch(MatchConfig::Cof_NormalMatchWaitDrop);
}

}  // namespace MatchThree
