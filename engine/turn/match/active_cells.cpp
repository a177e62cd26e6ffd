// The match zone's active cells, listed by a sweep and kept up to date at the board's noted cells.
#include "engine/turn/match/active_cells.h"

#include <algorithm>
#include <utility>

#include "engine/board/match_data_pool.h"

namespace MatchThree {
namespace {

// More noted specials than the steps between two looks for them make.
constexpr size_t kNotedSpecialsBound = 1024;

// Whatever the frame's sweeps would act on or wait for in the cell. A piece's match states are its own.
inline bool isActive(const Pieces* pieces, const MatchItem& items) {
    if (pieces && (pieces->MatchState != MatchState_None || pieces->MatchRecoverState != MatchRecover_None ||
                   pieces->BeInCombining)) {
        return true;
    }
    if (!holdsLayered(items)) return false;
    for (const ItemBase* item : items.layers()) {
        if (item &&
            (item->MatchState != MatchState_None || item->MatchRecoverState != MatchRecover_None || isBusy(item)))
            return true;
    }
    return false;
}

// In the order of ZoneWalk::byColumns.
void collectActiveCells(const MatchDataPool& level, std::vector<CoordinateInt>& cells) {
    cells.clear();
    for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
        for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
            if (isActive(level._chessBoard(column, row), level._items(column, row))) cells.emplace_back(column, row);
        }
    }
}

}  // namespace

std::vector<CoordinateInt> ActiveCells::sweep(const MatchDataPool& level) {
    std::vector<CoordinateInt> cells;
    collectActiveCells(level, cells);
    return cells;
}

void ActiveCells::catchUp() {
    const BoardStamp stamp = BoardStamp::now();
    if (!update(stamp)) list();
    stamp_ = stamp;
}

void ActiveCells::list() {
    collectActiveCells(level, cells_);
    const int32_t rows = level._chessBoard.rows();
    listed_.assign(static_cast<size_t>(level._chessBoard.columns()) * static_cast<size_t>(rows), 0);
    lookedAt_.assign(listed_.size(), 0);
    updates_ = 0;
    for (CoordinateInt cell : cells_) listed_[static_cast<size_t>(cell.column) * rows + cell.row] = 1;
    specials_.clear();
    specialsSince_.reset();
}

// False when the zone moved, or a change since the kept sweep was not noted at a cell.
bool ActiveCells::update(const BoardStamp& stamp) {
    if (!stamp_.sameZone(stamp) || stamp_.changes > stamp.changes) return false;
    const Grid<PiecesSlot>& board = level._chessBoard;
    const size_t rows = static_cast<size_t>(board.rows());
    if (listed_.size() != static_cast<size_t>(board.columns()) * rows) return false;
    // Numbers of updates start again before they could wrap.
    if (++updates_ == 0) return false;
    // The cells of both the zone and the grid. Taken by value, so that the writes of the walk need not be taken to
    // move them: a board in motion notes a few cells in every step, and each is looked at here.
    const int32_t firstColumn = std::max(stamp.zone[0], 0);
    const int32_t firstRow = std::max(stamp.zone[2], 0);
    const int32_t lastColumn = std::min(stamp.zone[1], board.columns() - 1);
    const int32_t lastRow = std::min(stamp.zone[3], board.rows() - 1);
    if (lastColumn < firstColumn || lastRow < firstRow) return true;
    const auto width = static_cast<uint32_t>(lastColumn - firstColumn);
    const auto height = static_cast<uint32_t>(lastRow - firstRow);
    uint32_t* lookedAt = lookedAt_.data();
    uint8_t* listedAt = listed_.data();
    const uint32_t update = updates_;
    // Outside the end of a level no look takes the noted specials, and they stop being kept.
    if (specialsSince_ && specials_.size() > kNotedSpecialsBound) {
        specials_.clear();
        specialsSince_.reset();
    }
    const bool noteSpecials = specialsSince_.has_value();
    const auto byColumns = [](CoordinateInt a, CoordinateInt b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    };
    return BoardChanges::forEachCellSince(stamp_.changes, [=, this, &board](int32_t column, int32_t row) {
        if (static_cast<uint32_t>(column - firstColumn) > width || static_cast<uint32_t>(row - firstRow) > height)
            return;
        const size_t at = static_cast<size_t>(column) * rows + static_cast<size_t>(row);
        if (std::exchange(lookedAt[at], update) == update) return;
        const Pieces* pieces = board(column, row);
        const CoordinateInt cell{column, row};
        if (noteSpecials && pieces && pieces->couldSwapMatchDirectly()) specials_.push_back(cell);
        const bool listed = listedAt[at] != 0;
        if (isActive(pieces, level._items(column, row)) == listed) return;
        listedAt[at] = listed ? 0 : 1;
        const auto place = std::ranges::lower_bound(cells_, cell, byColumns);
        if (listed) {
            cells_.erase(place);
        } else {
            cells_.insert(place, cell);
        }
    });
}

}  // namespace MatchThree
