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
constexpr uint32_t kUnaskedWalks = 8;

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

bool isUpToDate(const HeldAnswer& answer) {
    return !answer.whole && answer.changed.empty();
}

}  // namespace

bool MatchControl::holdsMatch(bool ignoreMove) const {
    HeldMatch& kept = heldMatch_;
    const BoardStamp stamp = BoardStamp::now();
    if (kept.stamp != stamp || kept.squares != MatchConfig::Cof_MatchSquare) {
        const bool noted = kept.squares == MatchConfig::Cof_MatchSquare && readNotedCells(kept);
        if (!noted) copyZone(kept);
        kept.stamp = stamp;
        kept.squares = MatchConfig::Cof_MatchSquare;
    }
    HeldAnswer& answer = kept.answers[ignoreMove ? 1 : 0];
    const HeldAnswer& withFalling = kept.answers[1];
    if (!ignoreMove && isUpToDate(withFalling) && !withFalling.held) {
        // A match at rest is one with falling pieces too.
        answer.held = false;
        answer.whole = false;
        answer.changed.clear();
    } else if (answer.whole) {
        answer.changed.clear();
        answer.held = scanCopy(kept.copy, answer, ignoreMove);
        answer.whole = false;
    } else if (!answer.changed.empty()) {
        rescanChanges(kept.copy, answer, ignoreMove);
    }
    answer.look = kept.copy.looks;
    assert(keptCopyIsFresh(kept, ignoreMove) && answer.held == zoneHoldsRunOrSquare(ignoreMove) &&
           "a change to the board went uncounted");
    return answer.held;
}

// What a fresh copy gives: the same colours, the same answer for every piece already asked, the match that the kept
// copy found still there and the first to start, and the same answer in all.
bool MatchControl::keptCopyIsFresh(const HeldMatch& kept, bool ignoreMove) const {
    const HeldAnswer& answer = kept.answers[ignoreMove ? 1 : 0];
    HeldMatch fresh;
    copyZone(fresh);
    HeldAnswer& freshAnswer = fresh.answers[ignoreMove ? 1 : 0];
    if (kept.copy.colours != fresh.copy.colours || answer.matchable.size() != freshAnswer.matchable.size())
        return false;
    const auto mayMatch = [&](int cell) {
        return piecesCouldMatchByNormal(piecesOfCopyCell(level, fresh.copy.stride, cell), ignoreMove) ? 1 : 0;
    };
    for (size_t cell = 0; cell < answer.matchable.size(); ++cell) {
        const int8_t asked = answer.matchable[cell];
        if (asked != kUnasked && asked != mayMatch(static_cast<int>(cell))) return false;
    }
    if (answer.held) {
        const PiecesType colour = fresh.copy.colours[answer.found[0]];
        for (int cell : answer.found) {
            if (cell >= 0 && (fresh.copy.colours[cell] != colour || mayMatch(cell) == 0)) return false;
        }
        if (answer.found[0] != answer.firstMatch || !scanCopy(fresh.copy, freshAnswer, ignoreMove) ||
            freshAnswer.firstMatch != answer.firstMatch)
            return false;
    }
    return answer.held == scanCopy(fresh.copy, freshAnswer, ignoreMove);
}

// Both answers are to be found again over the whole copy.
void MatchControl::copyZone(HeldMatch& kept) const {
    ZoneCopy& copy = kept.copy;
    const ZoneSize zone = ZoneSize::now();
    copy.columns = zone.cells() == 0 ? 0 : zone.columns;
    copy.rows = zone.cells() == 0 ? 0 : zone.rows;
    copy.stride = copy.rows + 1;
    const size_t cells = static_cast<size_t>(copy.columns + 1) * copy.stride;
    copy.colours.resize(cells);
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
    for (HeldAnswer& answer : kept.answers) {
        answer.matchable.assign(cells, kUnasked);
        answer.changed.clear();
        answer.whole = true;
        answer.look = 0;
    }
}

// A run of three or more holds three in a row, so looking for three in a row, or four in a square, is enough.
bool MatchControl::scanCopy(const ZoneCopy& copy, HeldAnswer& answer, bool ignoreMove, int from) const {
    const int last = copy.columns * copy.stride;
    for (int cell = from; cell < last; ++cell) {
        if (matchStartsAt(copy, answer, cell, ignoreMove)) {
            answer.firstMatch = cell;
            return true;
        }
    }
    return false;
}

// Three up or to the right of the cell, or a square above and to the right of it. The colours are compared first;
// whether the pieces may match is asked only of those that line up, once for each piece until its cell changes. The
// border of the copy ends every look up or to the right without a test of bounds.
inline bool MatchControl::matchStartsAt(const ZoneCopy& copy, HeldAnswer& answer, int cell, bool ignoreMove) const {
    const PiecesType* colours = copy.colours.data();
    const PiecesType colour = colours[cell];
    if (colour == PiecesType_None) return false;
    const int stride = copy.stride;
    const auto mayMatch = [&](std::initializer_list<int> indices) {
        for (int index : indices) {
            int8_t& asked = answer.matchable[index];
            if (asked == kUnasked) {
                asked = piecesCouldMatchByNormal(piecesOfCopyCell(level, stride, index), ignoreMove) ? 1 : 0;
            }
            if (asked == 0) return false;
        }
        answer.found.fill(-1);
        std::ranges::copy(indices, answer.found.begin());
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

// Reads again the cells that the board noted since the copy was last brought up to date, and lists them for each
// answer that will look at the changes. False when the board noted a change without its cell, or the zone moved, and
// the copy must be made again.
bool MatchControl::readNotedCells(HeldMatch& kept) const {
    ZoneCopy& copy = kept.copy;
    if (!kept.stamp.sameZone(BoardStamp::now()) || copy.columns == 0 || ++copy.looks == 0) return false;
    const int columns = copy.columns;
    const int rows = copy.rows;
    const int stride = copy.stride;
    const int32_t startColumn = MatchDataPool::MZ_StartColumn;
    const int32_t startRow = MatchDataPool::MZ_StartRow;
    const uint32_t look = copy.looks;
    PiecesType* colours = copy.colours.data();
    uint32_t* lookedAt = copy.lookedAt.data();
    HeldAnswer& atRest = kept.answers[0];
    HeldAnswer& withFalling = kept.answers[1];
    int8_t* atRestMatchable = atRest.matchable.data();
    int8_t* withFallingMatchable = withFalling.matchable.data();
    const Grid<PiecesSlot>& board = level._chessBoard;
    // An answer that has not been asked for a few walks is found again over the whole copy when it is, as it
    // would have many cells to look at by then.
    for (HeldAnswer& answer : kept.answers) {
        if (!answer.whole && look - answer.look > kUnaskedWalks) {
            answer.whole = true;
            answer.changed.clear();
        }
    }
    const auto list = [](HeldAnswer& answer, int cell) {
        if (!answer.whole) answer.changed.push_back(cell);
    };
    // By value, so that the copy's writes need not be taken to change them.
    return BoardChanges::forEachCellSince(
        kept.stamp.changes, [=, &board, &atRest, &withFalling](int32_t column, int32_t row) {
            const int32_t inColumn = column - startColumn;
            const int32_t inRow = row - startRow;
            if (inColumn < 0 || inColumn >= columns || inRow < 0 || inRow >= rows) return;
            const int cell = inColumn * stride + inRow;
            if (lookedAt[cell] == look) return;
            lookedAt[cell] = look;
            const Pieces* pieces = board(column, row);
            colours[cell] = pieces ? pieces->PiecesType.get() : PiecesType_None;
            // Known at once: an empty cell matches nothing, and nor does a piece on its way when pieces must rest.
            withFallingMatchable[cell] = pieces ? kUnasked : 0;
            atRestMatchable[cell] = pieces && pieces->isDropStateNone() ? kUnasked : 0;
            list(atRest, cell);
            list(withFalling, cell);
        });
}

// Only a match through a changed cell can have come or gone: the others read what they read before. As none starts
// before the found one, a new one there runs through a changed cell; past it, once the found one has lost a cell, the
// scan reads on.
void MatchControl::rescanChanges(const ZoneCopy& copy, HeldAnswer& answer, bool ignoreMove) const {
    const int stride = copy.stride;
    const PiecesType* colours = copy.colours.data();
    const int bound = answer.held ? answer.firstMatch : copy.columns * stride;
    const bool foundLost = answer.held && std::ranges::any_of(answer.found, [&](int cell) {
                               return cell >= 0 && copy.lookedAt[cell] > answer.look;
                           });
    // The matches through the cell start at it, below it or to its left, on a cell of its colour. The first is kept.
    int first = bound;
    for (int cell : answer.changed) {
        if (colours[cell] == PiecesType_None || answer.matchable[cell] == 0 || cell - 2 * stride >= first) continue;
        const int column = cell / stride;
        const int row = cell % stride;
        if (!coloursLineUpThrough(copy, cell, column, row)) continue;
        const PiecesType colour = colours[cell];
        for (const auto& [left, down] : kStartsThrough) {
            if (column < left || row < down) continue;
            const int start = cell - left * stride - down;
            if (start < first && colours[start] == colour && matchStartsAt(copy, answer, start, ignoreMove))
                first = start;
        }
    }
    answer.changed.clear();
    if (first < bound) {
        answer.firstMatch = first;
        answer.held = true;
    } else if (foundLost) {
        answer.held = scanCopy(copy, answer, ignoreMove, bound);
    }
}

// With Cof_NormalMatchWaitDrop falling pieces are found too, so that their chain can be held back until they land.
bool MatchControl::isExistCouldMatchs() const {
    return holdsMatch(MatchConfig::Cof_NormalMatchWaitDrop);
}

}  // namespace MatchThree
