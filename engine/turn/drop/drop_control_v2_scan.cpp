// DropControlV2: finding a piece for each empty cell.
#include <algorithm>
#include <array>
#include <cassert>

#include "engine/turn/drop/drop_control_v2.h"

namespace MatchThree {

namespace {

constexpr std::array kDiagonals{MatchDefine::CoorDirection_TopLeft, MatchDefine::CoorDirection_TopRight,
                                MatchDefine::CoorDirection_BottomLeft, MatchDefine::CoorDirection_BottomRight};

int32_t dot(CoordinateInt a, CoordinateInt b) {
    return a.column * b.column + a.row * b.row;
}

}  // namespace

// A pass that finds no cell to fill draws only the first line, and changes nothing. It reads only what stands where, so
// until that changes the next pass would find the same: it draws that number and stops. A pass that finds cells to
// fill but changes nothing is kept too, as long as nothing at all changes (see KeptPass).
void DropControlV2::checkPiecesMove() {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    const uint64_t stamp = BoardChanges::layoutCount();
    const uint64_t changes = BoardChanges::count();
    const bool unchanged = idlePassLayout_ == stamp && idlePassFences_ == level_.ExistFenceThisRound;
    const bool repeat = !unchanged && kept_.changes == changes && kept_.fences == level_.ExistFenceThisRound;
    bool repeated = false;
    foundCellToFill_ = false;
    passPulls_.clear();
    passSlides_ = 0;
    passAskedTrails_ = false;
    if (repeat) {
        assert(kept_.pulls == placesToFill() && "a change to the board went uncounted");
        repeated = repeatPulls();
        foundCellToFill_ = true;
        // Only a pass that goes on to the slides asks which lines are full.
        if (!repeated) lineFull_.assign(lines.size(), false);
    } else if (!unchanged) {
        pullFromEmptyCells();
    }
    if (!unchanged && !repeated) foundCellToFill_ |= checkPiecesCreate();

    [[maybe_unused]] const auto noCellToFill = [&] {
        return std::ranges::none_of(lines, [&](const CellList& line) {
            return std::ranges::any_of(line, [&](CoordinateInt cell) { return isNeedFillColumnRow(cell); });
        });
    };
    assert((!unchanged || noCellToFill()) && "a change to the board went uncounted");
    const size_t first = MatchDataPool::getFixedSeed() ? 0 : MatchDataPool::randomIndex(lines.size());
    if (unchanged) return;
    if (repeated) {
        for (int32_t i = 0; i < kept_.slides; ++i) MatchDataPool::GetRandomList(kDiagonals);
        return;
    }
    // Every run of a slide is of cells without a piece, so a line that the pulls found full has none, until a piece
    // leaves one of its cells.
    uint64_t linesChecked = changes;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t line = (first + i) % lines.size();
        if (BoardChanges::count() != linesChecked) {
            uncheckLinesEmptiedSince(linesChecked);
            linesChecked = BoardChanges::count();
        }
        if (lineFull_[line]) {
            assert(std::ranges::all_of(lines[line], [&](CoordinateInt cell) { return level_.piecesAt(cell); }));
            continue;
        }
        startSlides(lines[line]);
    }

    const bool idle = !foundCellToFill_ && BoardChanges::layoutCount() == stamp;
    idlePassLayout_ = idle ? stamp : kNoIdlePass;
    idlePassFences_ = level_.ExistFenceThisRound;
    keepPass(changes);
}

// Every cell to fill from the given place on, in the order of the lines.
void DropControlV2::pullFrom(LinePlace start) {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    for (LinePlace place = start; place.line < lines.size(); ++place.line, place.index = 0) {
        const CellList& line = lines[place.line];
        for (; place.index < line.size(); ++place.index) {
            if (!isNeedFillColumnRow(line[place.index])) continue;
            foundCellToFill_ = true;
            passPulls_.push_back(place);
            pullAlongLine(line[place.index]);
        }
    }
}

// What pullFrom({}) does, looking only at the places of the empty cells, which are few: only an empty cell can need
// filling, and until a piece moves no other becomes empty. Notes which lines hold an empty cell.
void DropControlV2::pullFromEmptyCells() {
    const size_t cells = static_cast<size_t>(level_._chessBoard.columns()) * level_._chessBoard.rows();
    if (placesFound_ != level_.moveLinesFound || cellPlacesBegin_.size() != cells + 1) findPlacesOfCells();
    emptyPlaces_.clear();
    const Grid<PiecesSlot>& board = level_._chessBoard;
    size_t index = 0;
    for (const Pieces* piece : board) {
        if (!piece) {
            emptyPlaces_.insert(emptyPlaces_.end(), placesOfCells_.begin() + cellPlacesBegin_[index],
                                placesOfCells_.begin() + cellPlacesBegin_[index + 1]);
        }
        ++index;
    }
    std::ranges::sort(emptyPlaces_,
                      [](LinePlace a, LinePlace b) { return a.line != b.line ? a.line < b.line : a.index < b.index; });

    const std::vector<CellList>& lines = level_.totalMoveLineList;
    lineFull_.assign(lines.size(), true);
    for (LinePlace place : emptyPlaces_) lineFull_[place.line] = false;
    const uint64_t layout = BoardChanges::layoutCount();
    for (LinePlace place : emptyPlaces_) {
        const CoordinateInt cell = lines[place.line][place.index];
        if (!isNeedFillColumnRow(cell)) continue;
        foundCellToFill_ = true;
        passPulls_.push_back(place);
        pullAlongLine(cell);
        if (BoardChanges::layoutCount() != layout) {
            pullFrom({place.line, place.index + 1});
            return;
        }
    }
    assert(passPulls_ == placesToFill() && "a cell to fill was passed over");
}

// A line stays full until one of its cells loses its piece, which the board notes at the cell; when a change went
// without its cell, no line is known to be full.
void DropControlV2::uncheckLinesEmptiedSince(uint64_t since) {
    const int32_t columns = level_._chessBoard.columns();
    const int32_t rows = level_._chessBoard.rows();
    const bool placesKnown =
        placesFound_ == level_.moveLinesFound && cellPlacesBegin_.size() == static_cast<size_t>(columns) * rows + 1;
    const bool noted = placesKnown && BoardChanges::forEachCellSince(since, [&](int32_t column, int32_t row) {
                           if (column >= columns || row >= rows || level_.piecesAt({column, row})) return;
                           const size_t index = static_cast<size_t>(column) * rows + row;
                           for (size_t place = cellPlacesBegin_[index]; place < cellPlacesBegin_[index + 1]; ++place) {
                               lineFull_[placesOfCells_[place].line] = false;
                           }
                       });
    if (!noted) lineFull_.assign(lineFull_.size(), false);
}

void DropControlV2::findPlacesOfCells() {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    const int32_t rows = level_._chessBoard.rows();
    const size_t cells = static_cast<size_t>(level_._chessBoard.columns()) * rows;
    const auto indexOf = [&](CoordinateInt cell) { return static_cast<size_t>(cell.column) * rows + cell.row; };
    cellPlacesBegin_.assign(cells + 1, 0);
    for (const CellList& line : lines) {
        for (CoordinateInt cell : line) ++cellPlacesBegin_[indexOf(cell) + 1];
    }
    for (size_t i = 0; i < cells; ++i) cellPlacesBegin_[i + 1] += cellPlacesBegin_[i];
    placesOfCells_.resize(cellPlacesBegin_[cells]);
    std::vector<size_t> next(cellPlacesBegin_.begin(), cellPlacesBegin_.end() - 1);
    for (size_t line = 0; line < lines.size(); ++line) {
        for (size_t index = 0; index < lines[line].size(); ++index) {
            placesOfCells_[next[indexOf(lines[line][index])]++] = {line, index};
        }
    }
    placesFound_ = level_.moveLinesFound;
}

// The kept pass's cells, until one of them changes the board: from there on the pass is a whole one. True when none
// did.
bool DropControlV2::repeatPulls() {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    const uint64_t changes = BoardChanges::count();
    for (LinePlace place : kept_.pulls) {
        pullAlongLine(lines[place.line][place.index]);
        if (BoardChanges::count() == changes) continue;
        kept_.changes = kNoIdlePass;
        pullFrom({place.line, place.index + 1});
        return false;
    }
    return true;
}

std::vector<DropControlV2::LinePlace> DropControlV2::placesToFill() const {
    std::vector<LinePlace> places;
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    for (size_t line = 0; line < lines.size(); ++line) {
        for (size_t index = 0; index < lines[line].size(); ++index) {
            if (isNeedFillColumnRow(lines[line][index])) places.push_back({line, index});
        }
    }
    return places;
}

void DropControlV2::keepPass(uint64_t changesBefore) {
    const bool keep = foundCellToFill_ && !passAskedTrails_ && !spawnersDrew_ && BoardChanges::count() == changesBefore;
    kept_.changes = keep ? changesBefore : kNoIdlePass;
    if (!keep) return;
    kept_.fences = level_.ExistFenceThisRound;
    std::swap(kept_.pulls, passPulls_);
    kept_.slides = passSlides_;
}

void DropControlV2::pullAlongLine(CoordinateInt target) {
    const std::optional<CoordinateInt> source = drawSourceOf(target);
    Pieces* piece = source ? movablePieceAt(*source) : nullptr;
    if (!piece) return;

    if (!level_.tileAt(*source)->ExistTransmitIn || !level_.tileAt(target)->ExistTransmitOut) {
        sendTo(*piece, target, gravityAt(*source));
        return;
    }
    sendTo(*piece, target, gravityAt(target));
    piece->CurrentPos = level_.pointForColumnRow(target - gravityAt(target));
    piecesIntoTransmit(*piece);
}

// One feeding cell at random, or the next after it that no fence blocks. It may well be empty.
std::optional<CoordinateInt> DropControlV2::drawSourceOf(CoordinateInt target) {
    level_.findSourceColumnRow(target.column, target.row, sources_);
    const size_t drawn = MatchDataPool::randomIndex(sources_.size());
    for (size_t i = 0; i < sources_.size(); ++i) {
        const CoordinateInt source = sources_[(drawn + i) % sources_.size()];
        if (!isFenced(source, gravityAt(source))) return source;
    }
    return std::nullopt;
}

// Offers a slide to each run of empty cells that nothing upstream can fill.
void DropControlV2::startSlides(const CellList& line) {
    // Every fence on the board is recorded; most boards have none.
    const bool fences = level_.checkElementExistInRecord(Ele_Fence);
    const auto fenced = [&](CoordinateInt cell) {
        assert((fences || !level_.checkItemFenceExist(cell.column, cell.row, gravityAt(cell))) &&
               "a fence stands on the board unrecorded");
        return fences && level_.checkItemFenceExist(cell.column, cell.row, gravityAt(cell));
    };
    int32_t runStart = 0;
    for (int32_t index = 0; index < std::ssize(line); ++index) {
        const CoordinateInt cell = line[index];
        if (runStart == index && level_.piecesAt(cell)) {  // NOLINT(bugprone-branch-clone): a shortcut
            // By far the commonest case: no run ends here, so whether the cell lets pieces pass, or a fence stands
            // in it, would change nothing.
            runStart = index + 1;
        } else if (!isCouldPassPieces(cell)) {
            checkPiecesSlatMove(line, runStart, index - 1);
            runStart = index + 1;
        } else if (fenced(cell)) {
            checkPiecesSlatMove(line, runStart, index - 1);
            runStart = level_.piecesAt(cell) ? index + 1 : index;
        } else if (level_.piecesAt(cell) || isFillForbidden(cell) || level_.itemsAt(cell).isHavePiecesCreate()) {
            runStart = index + 1;
        }
    }
    checkPiecesSlatMove(line, runStart, static_cast<int32_t>(line.size()) - 1);
}

// Fills at most one cell of a run, trying from its upstream end.
void DropControlV2::checkPiecesSlatMove(const CellList& line, int32_t startIdx, int32_t endIdx) {
    if (startIdx <= endIdx) foundCellToFill_ = true;
    for (int32_t index = endIdx; index >= startIdx; --index) {
        if (slideInto(line[index])) return;
    }
}

bool DropControlV2::slideInto(CoordinateInt target) {
    // Four draws for every cell looked at, whether or not a piece could come.
    ++passSlides_;
    for (CoordinateInt offset : MatchDataPool::GetRandomList(kDiagonals)) {
        const CoordinateInt source = target + offset;
        const CoordinateInt gravity = gravityAt(source);
        const bool upstream = dot(offset, gravity) == -1 && gravity != -gravityAt(target);
        Pieces* piece = upstream ? movablePieceAt(source) : nullptr;
        if (!piece || isDiagonalFenced(source, target)) continue;
        // The gravity lines have no loops, so every circle has a slide in it.
        passAskedTrails_ = true;
        if (!gaps_.tryFill(target)) return false;
        sendTo(*piece, target, -offset);
        return true;
    }
    return false;
}

// A free piece at rest, or one that has just reached the centre of its cell.
Pieces* DropControlV2::movablePieceAt(CoordinateInt cell) const {
    Pieces* piece = level_.piecesAt(cell);
    if (!piece) return nullptr;
    const bool movable =
        piece->isDropStateNone() ? piecesCouldDropDown(piece) : piece->ArriveTargetPos && !piece->isMoveLocked();
    return movable ? piece : nullptr;
}

// A piece that starts from rest locks the cell behind it; one that is passing through keeps its speed.
void DropControlV2::sendTo(Pieces& piece, CoordinateInt target, CoordinateInt direction) {
    if (piece.isDropStateNone()) {
        piecesStartingMove(piece, direction);
        increaseMovePosLock(piece.cell());
    } else {
        piece.ArriveTargetPos = false;
        piece.MoveDirection = direction;
    }
    moveInGrid(piece, target);
}

bool DropControlV2::isFedByBoard(CoordinateInt spawnerCell) {
    level_.findSourceColumnRow(spawnerCell.column, spawnerCell.row, sources_);
    return std::any_of(sources_.begin(), sources_.end(),
                       [&](CoordinateInt source) { return isCouldPassPieces(source); });
}

void DropControlV2::launch(Pieces& piece, ItemBase* /*iceBox*/) {
    const CoordinateInt gravity = gravityAt(piece.cell());
    piece.CurrentPos = level_.pointForColumnRow(piece.cell() - gravity);
    piecesStartingMove(piece, gravity);
}

}  // namespace MatchThree
