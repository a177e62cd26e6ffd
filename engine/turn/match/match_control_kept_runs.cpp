// Keeps the runs and squares of the match zone from one chain finding to the next, and looks again only at the lines
// through the cells that the board noted since. Builds with assertions check every answer against a fresh find.
#include <algorithm>
#include <cassert>

#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

using Run = KeptRuns::Run;
using Chains = std::vector<MatchChain>;

constexpr CoordinateInt kRight = MatchDefine::CoorDirection_Right;
constexpr CoordinateInt kUp = MatchDefine::CoorDirection_Top;

CoordinateInt bottomLeft() {
    return {MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_StartRow};
}

// Rows' runs and squares are listed row by row, columns' runs column by column.
int lineOf(const Run& run, ChainType shape) {
    const CoordinateInt inZone = run.start - bottomLeft();
    return shape == ChainType_Vertical ? inZone.column : inZone.row;
}

bool holds(const Run& run, ChainType shape, CoordinateInt cell) {
    const CoordinateInt from = cell - run.start;
    switch (shape) {
        case ChainType_Horizontal: return from.row == 0 && from.column >= 0 && from.column < run.length;
        case ChainType_Vertical: return from.column == 0 && from.row >= 0 && from.row < run.length;
        default: return from.column >= 0 && from.column <= 1 && from.row >= 0 && from.row <= 1;
    }
}

// Leaves the score cells unasked: the first question fixes one, and the game asks it later.
bool sameChain(const MatchChain& a, const MatchChain& b) {
    return a.ChainType == b.ChainType && a.ChainPiecesType == b.ChainPiecesType &&
           a.CombineEffectPieces == b.CombineEffectPieces && a.MatchBouns == b.MatchBouns &&
           a.getPiecesList() == b.getPiecesList();
}

[[maybe_unused]] bool sameChains(const Chains& a, const Chains& b) {
    return std::ranges::equal(a, b, sameChain);
}

}  // namespace

std::vector<MatchChain> MatchControl::keptEnabledChains() const {
    if (!updateKeptRuns() && keptRuns_.noneEnabled) {
        assert(keptRunsAreFresh() && findEnabledChains().empty() && "a change to the board went uncounted");
        return {};
    }
    Chains enabled =
        enabledAmong(chainsOf(keptRuns_.rows, ChainType_Horizontal), chainsOf(keptRuns_.columns, ChainType_Vertical),
                     chainsOf(keptRuns_.squares2x2, ChainType_Square));
    keptRuns_.noneEnabled = enabled.empty();
    assert(keptRunsAreFresh() && sameChains(enabled, findEnabledChains()) && "a change to the board went uncounted");
    return enabled;
}

bool MatchControl::keptRunsAreFresh() const {
    const auto sameRuns = [&](const KeptRuns::Runs& runs, const Chains& chains) {
        return std::ranges::equal(runs, chains, [&](const Run& run, const MatchChain& chain) {
            return chain.getPiecesList().front() == level._chessBoard[run.start] &&
                   chain.getPiecesList().size() == static_cast<size_t>(run.length);
        });
    };
    Chains noSquares;
    return sameRuns(keptRuns_.rows, detectHorizontalMatches()) &&
           sameRuns(keptRuns_.columns, detectVerticalMatches()) &&
           sameRuns(keptRuns_.squares2x2, MatchConfig::Cof_MatchSquare == 2 ? detectSquareMatches() : noSquares);
}

// The lines through a noted cell are listed anew; every line when a change went without its cell, or the zone or
// the switches changed. True when a run or square came, went or lost a cell to a change.
bool MatchControl::updateKeptRuns() const {
    KeptRuns& kept = keptRuns_;
    const BoardStamp stamp = BoardStamp::now();
    const bool sameSwitches =
        kept.squares == MatchConfig::Cof_MatchSquare && kept.waitDrop == MatchConfig::Cof_NormalMatchWaitDrop;
    if (kept.stamp == stamp && sameSwitches) return false;

    const ZoneSize zone = ZoneSize::now();
    const int columns = zone.cells() == 0 ? 0 : zone.columns;
    const int rows = zone.cells() == 0 ? 0 : zone.rows;
    kept.changedRows.assign(static_cast<size_t>(rows), 0);
    kept.changedColumns.assign(static_cast<size_t>(columns), 0);
    kept.changedCells.clear();
    bool whole = !sameSwitches || !kept.stamp.sameZone(stamp);
    if (!whole) whole = !gatherChangedCells(kept.stamp.changes, columns, rows);
    if (whole) {
        std::ranges::fill(kept.changedRows, 1);
        std::ranges::fill(kept.changedColumns, 1);
        kept.rows.clear();
        kept.columns.clear();
        kept.squares2x2.clear();
    }
    // A square lies on its own row and the one above.
    kept.changedSquareRows = kept.changedRows;
    for (size_t row = 0; row + 1 < kept.changedRows.size(); ++row) {
        kept.changedSquareRows[row] |= kept.changedRows[row + 1];
    }
    if (MatchConfig::Cof_MatchSquare != 2) kept.changedSquareRows.clear();

    bool changed = relistLines(kept.rows, ChainType_Horizontal, kept.changedRows);
    changed |= relistLines(kept.columns, ChainType_Vertical, kept.changedColumns);
    changed |= relistLines(kept.squares2x2, ChainType_Square, kept.changedSquareRows);
    kept.stamp = stamp;
    kept.squares = MatchConfig::Cof_MatchSquare;
    kept.waitDrop = MatchConfig::Cof_NormalMatchWaitDrop;
    return whole || changed || keptRunCellChanged();
}

// Marks the lines of the zone through each cell changed since the count stood at `since`. After many changes the
// cells' own counts are compared, once for each cell of the zone; after a few the notes are walked. False when a
// change went without its cell and every line must be listed anew.
bool MatchControl::gatherChangedCells(uint64_t since, int columns, int rows) const {
    KeptRuns& kept = keptRuns_;
    const auto mark = [&](CoordinateInt cell) {
        const CoordinateInt inZone = cell - bottomLeft();
        if (inZone.column < 0 || inZone.column >= columns || inZone.row < 0 || inZone.row >= rows) return;
        kept.changedRows[static_cast<size_t>(inZone.row)] = 1;
        kept.changedColumns[static_cast<size_t>(inZone.column)] = 1;
        kept.changedCells.push_back(cell);
    };
    const CoordinateInt first = bottomLeft();
    const CoordinateInt last = first + CoordinateInt{columns - 1, rows - 1};
    const bool inGrid = first.column >= 0 && first.row >= 0 && last.column < BoardChanges::kGridSide &&
                        last.row < BoardChanges::kGridSide;
    if (inGrid && BoardChanges::cellsAnswerSince(since) &&
        BoardChanges::count() - since > static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows)) {
        for (CoordinateInt cell : ZoneWalk::byColumns()) {
            if (BoardChanges::lastChangeAt(cell.column, cell.row) > since) mark(cell);
        }
        return true;
    }
    return BoardChanges::forEachCellSince(since, [&](int32_t column, int32_t row) { mark({column, row}); });
}

// Each line marked in `changedLines` is listed anew in its place; the others keep their runs. True when a listed
// line's runs differ from what it held.
bool MatchControl::relistLines(KeptRuns::Runs& runs, ChainType shape, const std::vector<uint8_t>& changedLines) const {
    const bool vertical = shape == ChainType_Vertical;
    const CoordinateInt along = vertical ? kUp : kRight;
    const CoordinateInt across = vertical ? kRight : kUp;
    // holdsMatch(false) has just brought its copy of the colours up to date.
    const ZoneCopy& copy = heldMatch_.copy;
    assert(heldMatch_.stamp == BoardStamp::now() &&
           copy.columns * copy.rows == static_cast<int>(ZoneSize::now().cells()));

    KeptRuns::Runs& relisted = keptRuns_.relisted;
    relisted.clear();
    bool changed = false;
    auto kept = runs.begin();
    for (int line = 0; line < static_cast<int>(changedLines.size()); ++line) {
        const auto keptEnd = std::find_if(kept, runs.end(), [&](const Run& run) { return lineOf(run, shape) != line; });
        if (!changedLines[static_cast<size_t>(line)]) {
            relisted.insert(relisted.end(), kept, keptEnd);
        } else {
            const size_t from = relisted.size();
            const CoordinateInt first = bottomLeft() + across * line;
            if (shape == ChainType_Square) {
                listSquaresOfRow(copy, first, relisted);
            } else {
                listRunsOfLine(copy, first, along, relisted);
            }
            changed |= !std::equal(relisted.begin() + static_cast<ptrdiff_t>(from), relisted.end(), kept, keptEnd);
        }
        kept = keptEnd;
    }
    runs.swap(relisted);
    return changed;
}

bool MatchControl::keptRunCellChanged() const {
    const KeptRuns& kept = keptRuns_;
    return std::ranges::any_of(kept.changedCells, [&](CoordinateInt cell) {
        const auto holdsCell = [&](ChainType shape) { return [=](const Run& run) { return holds(run, shape, cell); }; };
        return std::ranges::any_of(kept.rows, holdsCell(ChainType_Horizontal)) ||
               std::ranges::any_of(kept.columns, holdsCell(ChainType_Vertical)) ||
               std::ranges::any_of(kept.squares2x2, holdsCell(ChainType_Square));
    });
}

// The chains as a fresh find builds them: a run's pieces from its start on, a square's bottom row first.
std::vector<MatchChain> MatchControl::chainsOf(const KeptRuns::Runs& runs, ChainType shape) const {
    Chains chains;
    chains.reserve(runs.size());
    for (const Run& run : runs) {
        MatchChain& chain = chains.emplace_back(shape, level._chessBoard[run.start]->PiecesType);
        if (shape == ChainType_Square) {
            for (CoordinateInt corner : {CoordinateInt{}, kRight, kUp, kUp + kRight}) {
                chain.addPieces(level._chessBoard[run.start + corner]);
            }
            continue;
        }
        const CoordinateInt step = shape == ChainType_Vertical ? kUp : kRight;
        for (int i = 0; i < run.length; ++i) chain.addPieces(level._chessBoard[run.start + step * i]);
    }
    return chains;
}

}  // namespace MatchThree
