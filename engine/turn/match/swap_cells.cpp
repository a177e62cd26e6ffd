// Reads the cells for the search for possible moves, all of them or only those that changed.
#include "engine/turn/match/swap_cells.h"

#include "engine/board/match_data_pool.h"
#include "engine/board/zone_walk.h"

namespace MatchThree {

// The search asks two questions of a piece: whether it may match where it stands (not while it falls) and whether
// it may be swapped. The two begin alike and both read the items of the piece's own cell, which during a shuffle's
// attempts need not be the cell that holds it; they are asked here together, the stack read once.
SwapCells::Cell SwapCells::read(const MatchDataPool& level, CoordinateInt cell) {
    const Pieces* pieces = level._chessBoard[cell];
    if (!pieces || !pieces->isMatchStateNone() || pieces->BeInCombining || pieces->BeInSwapping ||
        !pieces->isDropStateNone()) {
        return {};
    }
    const CoordinateInt own = pieces->cell();
    const MatchItem& items = level.itemsAt(own);
    const bool matchable =
        pieces->NormalMatchEnable && pieces->isCouldNormalMatchType() && !items.isHaveForbidPiecesNormalMatch();
    const bool swappable = !pieces->isMoveLocked() && !pieces->isSwapLocked() && !items.isHaveForbidPiecesSwap() &&
                           !level.getExistStateAtColumnRow(own.column, own.row, ChessBoardState_SingleMatch);
    return {matchable ? pieces->PiecesType.get() : PiecesType_None, swappable,
            swappable && pieces->couldSwapMatchDirectly()};
}

void SwapCells::update(const MatchDataPool& level) {
    const BoardStamp stamp = BoardStamp::now();
    if (stamp == seen_) return;
    // A colour past the words may have gone: only a whole read can tell.
    const bool kept = seen_.sameZone(stamp) && !cells_.empty() && (coloursFit_ || !bitsFit_);
    if (!kept || !readNoted(level)) readAll(level);
    seen_ = stamp;
}

void SwapCells::readAll(const MatchDataPool& level) {
    const ZoneSize zone = ZoneSize::now();
    // A negative zone size in the configuration turns the zone inside out: it holds no cells, only the border.
    const int columns = zone.cells() == 0 ? 0 : zone.columns;
    stride_ = (zone.cells() == 0 ? 0 : zone.rows) + 2;
    const size_t arrayCells = static_cast<size_t>(columns + 2) * stride_;
    cells_.assign(arrayCells, Cell{});
    colourCells_.fill(0);
    swappableCells_ = 0;
    specialCells_ = 0;
    bitsFit_ = zone.cells() > 0 && arrayCells < static_cast<size_t>(kBits);
    coloursFit_ = true;
    for (CoordinateInt cell : ZoneWalk::byColumns()) set(indexOf(cell), read(level, cell));
}

// False when a change since was not noted at a cell, or the zone reaches past the cells that the board keeps the
// counts of, and every cell must be read.
bool SwapCells::readNoted(const MatchDataPool& level) {
    const uint64_t since = seen_.changes;
    if (!BoardChanges::cellsAnswerSince(since) || MatchDataPool::MZ_StartColumn < 0 || MatchDataPool::MZ_StartRow < 0 ||
        MatchDataPool::MZ_EndColumn >= BoardChanges::kGridSide || MatchDataPool::MZ_EndRow >= BoardChanges::kGridSide) {
        return false;
    }
    for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
        for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
            if (BoardChanges::lastChangeAt(column, row) <= since) continue;
            const CoordinateInt cell(column, row);
            set(indexOf(cell), read(level, cell));
        }
    }
    return true;
}

void SwapCells::set(ptrdiff_t index, Cell cell) {
    Cell& kept = (*this)[index];
    if (inBits()) {
        const Bits bit = Bits{1} << index;
        swappableCells_ = cell.swappable ? swappableCells_ | bit : swappableCells_ & ~bit;
        specialCells_ = cell.special ? specialCells_ | bit : specialCells_ & ~bit;
        if (kept.colour >= 0 && kept.colour < kColours) colourCells_[static_cast<size_t>(kept.colour)] &= ~bit;
        if (cell.colour != PiecesType_None) {
            if (cell.colour < 0 || cell.colour >= kColours) {
                coloursFit_ = false;
            } else {
                colourCells_[static_cast<size_t>(cell.colour)] |= bit;
            }
        }
    }
    kept = cell;
}

}  // namespace MatchThree
