// DropControlV2: finding a piece for each empty cell.
#include <algorithm>
#include <array>
#include <cassert>
#include <span>
#include <utility>

#include "engine/turn/drop/drop_control_v2.h"

namespace MatchThree {

namespace {

constexpr std::array kDiagonals{MatchDefine::CoorDirection_TopLeft, MatchDefine::CoorDirection_TopRight,
                                MatchDefine::CoorDirection_BottomLeft, MatchDefine::CoorDirection_BottomRight};

int32_t dot(CoordinateInt a, CoordinateInt b) {
    return a.column * b.column + a.row * b.row;
}

}  // namespace

void DropControlV2::updateLines() {
    lines_.update([this](CoordinateInt cell, const Pieces* piece) { return factsAt(cell, piece); });
}

// A pass that finds no cell to fill draws only the first line, and changes nothing. It reads only what stands where, so
// until that changes the next pass would find the same: it draws that number and stops. A pass that finds cells to
// fill but changes nothing is kept too, as long as nothing that it reads changes (see KeptPass). Either holds while
// the board changes only at cells whose facts stay the same.
void DropControlV2::checkPiecesMove() {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    const uint64_t stamp = BoardChanges::layoutCount();
    const uint64_t changes = BoardChanges::count();
    const bool fences = level_.ExistFenceThisRound;
    const auto isSteadySince = [&](uint64_t since, LineIndex::Facts facts) {
        updateLines();
        return lines_.isSteadySince(since, facts);
    };
    const bool unchanged =
        idlePassChanges_ != kNoIdlePass && idlePassFences_ == fences &&
        (idlePassLayout_ == stamp || isSteadySince(idlePassChanges_, LineIndex::kEmpty | kLocked | kPasses));
    const bool repeat =
        !unchanged && kept_.changes != kNoIdlePass && kept_.fences == fences &&
        (kept_.changes == changes || isSteadySince(kept_.changes, LineIndex::kEmpty | kLocked | kGivesPiece | kPasses));
    bool repeated = false;
    foundCellToFill_ = false;
    passPulls_.pulls.clear();
    passPulls_.drawsAfter = 0;
    passSlides_ = 0;
    passAskedTrails_ = false;
    if (repeat) {
        assert(kept_.pulls == pullsToTry() && "a change to the board went uncounted");
        repeated = repeatPulls();
        foundCellToFill_ = true;
    } else if (!unchanged) {
        pullFrom({});
    }
    if (!unchanged && !repeated) foundCellToFill_ |= mayCreate() && checkPiecesCreate();

    [[maybe_unused]] const auto noCellToFill = [&] {
        return std::ranges::none_of(lines, [&](const CellList& line) {
            return std::ranges::any_of(line, [&](CoordinateInt cell) { return isNeedFillColumnRow(cell); });
        });
    };
    assert((!unchanged || (noCellToFill() && slidesInVain() == 0)) && "a change to the board went uncounted");
    const size_t first = MatchDataPool::getFixedSeed() ? 0 : MatchDataPool::randomIndex(lines.size());
    if (unchanged) return;
    if (repeated) {
        assert(slidesInVain() == kept_.slides && "a change to the board went uncounted");
        // GetRandomList draws once for each of the four diagonals.
        MatchDataPool::skipDraws(4 * static_cast<uint64_t>(kept_.slides));
        return;
    }
    // Every run of a slide is of cells without a piece, so a line without an empty cell offers none.
    updateLines();
    const LineIndex::LineBits& sliding = slidingLines();
    const auto slideAlong = [&](size_t from, size_t end) {
        for (size_t line = lines_.nextNotFull(from, sliding); line < end;
             line = lines_.nextNotFull(line + 1, sliding)) {
            // Only a slide changes the board here, and nothing else that the index reads changes in a pass.
            const uint64_t before = BoardChanges::count();
            startSlides(line);
            if (BoardChanges::count() != before) updateLines();
        }
    };
    // From the first line on, then round from line 0.
    slideAlong(first, lines.size());
    slideAlong(0, first);

    const bool idle = !foundCellToFill_ && BoardChanges::layoutCount() == stamp;
    idlePassLayout_ = idle ? stamp : kNoIdlePass;
    idlePassChanges_ = idle ? changes : kNoIdlePass;
    idlePassFences_ = level_.ExistFenceThisRound;
    keepPass(changes);
}

// Every cell to fill from the given place on, in the order of the lines, as they are after each piece that it sets
// going. Only those that some feeding cell could serve are tried; each of the others only draws.
void DropControlV2::pullFrom(LinePlace start) {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    [[maybe_unused]] const uint64_t layout = BoardChanges::layoutCount();
    // What nextServed answers, read afresh from the board: the draws passed over must be those that the cells would
    // make, in passes that move pieces too.
    [[maybe_unused]] const auto isServedAfresh = [&](const CellList& line, size_t from, const LineIndex::Served& next) {
        LineIndex::Served fresh{line.size(), false, 0};
        CellList sources;
        for (size_t index = from; index < line.size() && fresh.index == line.size(); ++index) {
            if (!isNeedFillColumnRow(line[index])) continue;
            fresh.anyWanted = true;
            level_.findSourceColumnRow(line[index].column, line[index].row, sources);
            if (std::ranges::any_of(sources, [&](CoordinateInt source) { return movablePieceAt(source); })) {
                fresh.index = index;
            } else if (!sources.empty()) {
                ++fresh.unserved;
            }
        }
        return fresh.index == next.index && fresh.anyWanted == next.anyWanted && fresh.unserved == next.unserved;
    };
    updateLines();
    for (size_t lineNo = lines_.nextWithWanted(start.line); lineNo < lines.size();
         lineNo = lines_.nextWithWanted(lineNo + 1)) {
        LinePlace place{lineNo, lineNo == start.line ? start.index : 0};
        const CellList& line = lines[lineNo];
        for (;; ++place.index) {
            const LineIndex::Served next = lines_.nextServed(place.line, place.index);
            assert(isServedAfresh(line, place.index, next) && "a change to the board went unnoted");
            foundCellToFill_ |= next.anyWanted;
            drawInVain(next.unserved);
            if (next.index >= line.size()) break;
            place.index = next.index;
            assert(isNeedFillColumnRow(line[place.index]));
            passPulls_.pulls.push_back({place, std::exchange(passPulls_.drawsAfter, 0)});
            pullAlongLine(line[place.index]);
            updateLines();
        }
    }
    assert((start != LinePlace() || BoardChanges::layoutCount() != layout || passPulls_ == pullsToTry()) &&
           "a cell to fill was passed over");
}

// The draws of cells to fill that no feeding cell can serve, made at once.
void DropControlV2::drawInVain(uint64_t draws) {
    if (draws == 0) return;
    MatchDataPool::skipDraws(draws);
    passPulls_.drawsAfter += draws;
}

// The kept pass's cells, until one of them changes the board: from there on the pass is a whole one. True when none
// did.
bool DropControlV2::repeatPulls() {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    const uint64_t changes = BoardChanges::count();
    for (const Pull& pull : kept_.pulls.pulls) {
        if (pull.drawsBefore > 0) MatchDataPool::skipDraws(pull.drawsBefore);
        const LinePlace place = pull.place;
        pullAlongLine(lines[place.line][place.index]);
        if (BoardChanges::count() == changes) continue;
        kept_.changes = kNoIdlePass;
        pullFrom({place.line, place.index + 1});
        return false;
    }
    if (kept_.pulls.drawsAfter > 0) MatchDataPool::skipDraws(kept_.pulls.drawsAfter);
    return true;
}

DropControlV2::Pulls DropControlV2::pullsToTry() const {
    Pulls pulls;
    CellList sources;
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    for (size_t line = 0; line < lines.size(); ++line) {
        for (size_t index = 0; index < lines[line].size(); ++index) {
            const CoordinateInt cell = lines[line][index];
            if (!isNeedFillColumnRow(cell)) continue;
            level_.findSourceColumnRow(cell.column, cell.row, sources);
            if (std::ranges::any_of(sources, [&](CoordinateInt source) { return movablePieceAt(source); })) {
                pulls.pulls.push_back({{line, index}, std::exchange(pulls.drawsAfter, 0)});
            } else if (!sources.empty()) {
                ++pulls.drawsAfter;
            }
        }
    }
    return pulls;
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
    const std::span<const CoordinateInt> sources = lines_.sourcesOf(target);
    const size_t drawn = MatchDataPool::randomIndex(sources.size());
    if (sources.empty()) return std::nullopt;
    if (!level_.ExistFenceThisRound) return sources[drawn];
    for (size_t i = 0; i < sources.size(); ++i) {
        const CoordinateInt source = sources[(drawn + i) % sources.size()];
        if (!isFenced(source, gravityAt(source))) return source;
    }
    return std::nullopt;
}

// Offers a slide to each run of empty cells that nothing upstream can fill. A run is offered one only where it ends at
// a stop, a cell that pieces cannot pass or that a fence closes, or at the line's start; one that ends at a cell with a
// piece, kept from refill or holding a spawner is passed over. So each run is looked at from its stop back, as it
// stands when a walk along the line from its end would reach the stop.
void DropControlV2::startSlides(size_t lineNo) {
    const CellList& line = level_.totalMoveLineList[lineNo];
    int32_t from = 0;
    bool fromFenced = false;
    for (const int32_t stop : stopsOf(lineNo)) {
        checkPiecesSlatMove(line, runStartBefore(line, from, fromFenced, stop), stop - 1);
        // A fence closes its cell's own way out: an empty cell behind one starts the next run.
        const CoordinateInt cell = line[stop];
        fromFenced = isCouldPassPieces(cell) && !level_.piecesAt(cell);
        from = fromFenced ? stop : stop + 1;
    }
    const auto size = static_cast<int32_t>(line.size());
    checkPiecesSlatMove(line, runStartBefore(line, from, fromFenced, size), size - 1);
}

// The start of the run that ends before `end`, of the cells from `from` on: the first of the empty cells, free of
// refill and of spawners, that lie right before it; but a fenced cell at `from` always belongs to it.
int32_t DropControlV2::runStartBefore(const CellList& line, int32_t from, bool fromFenced, int32_t end) const {
    const int32_t last = fromFenced ? from + 1 : from;
    int32_t index = end - 1;
    while (index >= last && !level_.piecesAt(line[index]) && !isFillForbidden(line[index]) &&
           !level_.itemsAt(line[index]).isHavePiecesCreate()) {
        --index;
    }
    return index >= last ? index + 1 : from;
}

// False when no spawner's cell needs filling, so that none would create, nor draw. Spawners are items, and every change
// to an item counts as one to the whole board.
bool DropControlV2::mayCreate() {
    if (spawnersSeen_ != BoardChanges::wholeCount()) {
        spawnerCells_.clear();
        for (const ItemPiecesCreate* spawner : level_.elements<ItemPiecesCreate>(Ele_PiecesCreate)) {
            spawnerCells_.push_back(spawner->cell());
        }
        spawnersSeen_ = BoardChanges::wholeCount();
        lines_.watch(spawnerCells_);
    }
    updateLines();
    const bool may = lines_.isAnyWatchedWanted();
    assert(may == std::ranges::any_of(spawnerCells_, [&](CoordinateInt cell) { return lines_.isWanted(cell); }));
    [[maybe_unused]] const auto noneNeedsFilling = [&] {
        for (const ItemPiecesCreate* spawner : level_.elements<ItemPiecesCreate>(Ele_PiecesCreate)) {
            if (isNeedFillColumnRow(spawner->cell())) return false;
        }
        return true;
    };
    assert((may || noneNeedsFilling()) && "a spawner's cell needs filling unseen");
    spawnersDrew_ = false;
    return may;
}

// The cells of a line where a run ends with a slide, in order. They change only with the items, and every change to an
// item counts as one to the whole board.
const std::vector<int32_t>& DropControlV2::stopsOf(size_t lineNo) {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    if (stopsFound_ != level_.moveLinesFound || stops_.size() != lines.size()) {
        stops_.assign(lines.size(), {});
        stopsSeen_.assign(lines.size(), kNoIdlePass);
        stopsFound_ = level_.moveLinesFound;
    }
    std::vector<int32_t>& stops = stops_[lineNo];
    if (stopsSeen_[lineNo] != BoardChanges::wholeCount()) {
        stops = freshStops(lines[lineNo]);
        stopsSeen_[lineNo] = BoardChanges::wholeCount();
    }
    assert(stops == freshStops(lines[lineNo]) && "an item changed without a change to the whole board");
    return stops;
}

// A line without a stop has one run, which ends at the line's start; with a spawner there it is always empty, so the
// line offers no slide, and nothing that its walk reads would change that but an item. Such a line is passed over.
const LineIndex::LineBits& DropControlV2::slidingLines() {
    if (slidingSeen_ != BoardChanges::wholeCount() || slidingFound_ != level_.moveLinesFound) {
        slidingLines_ = freshSlidingLines();
        slidingSeen_ = BoardChanges::wholeCount();
        slidingFound_ = level_.moveLinesFound;
    }
    assert(slidingLines_ == freshSlidingLines() && "an item changed without a change to the whole board");
    return slidingLines_;
}

LineIndex::LineBits DropControlV2::freshSlidingLines() const {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    LineIndex::LineBits sliding((lines.size() + LineIndex::kWordBits - 1) / LineIndex::kWordBits, 0);
    for (size_t lineNo = 0; lineNo < lines.size(); ++lineNo) {
        const CellList& line = lines[lineNo];
        const bool slides =
            !freshStops(line).empty() || (!line.empty() && !level_.itemsAt(line.back()).isHavePiecesCreate());
        if (slides) sliding[lineNo / LineIndex::kWordBits] |= uint64_t{1} << (lineNo % LineIndex::kWordBits);
    }
    return sliding;
}

std::vector<int32_t> DropControlV2::freshStops(const CellList& line) const {
    const bool fences = level_.checkElementExistInRecord(Ele_Fence);
    std::vector<int32_t> stops;
    for (int32_t index = 0; index < std::ssize(line); ++index) {
        const CoordinateInt cell = line[index];
        assert((fences || !level_.checkItemFenceExist(cell.column, cell.row, gravityAt(cell))) &&
               "a fence stands on the board unrecorded");
        if (!isCouldPassPieces(cell) || (fences && level_.checkItemFenceExist(cell.column, cell.row, gravityAt(cell))))
            stops.push_back(index);
    }
    return stops;
}

// What a pass of slides would look at, found afresh for the checks in builds with assertions: the number of cells whose
// diagonals it would try, or -1 when one of them has a piece to give.
int32_t DropControlV2::slidesInVain() const {
    const bool fences = level_.checkElementExistInRecord(Ele_Fence);
    int32_t tried = 0;
    bool inVain = true;
    const auto tryRun = [&](const CellList& line, int32_t start, int32_t end) {
        for (int32_t index = start; index <= end; ++index, ++tried) {
            const CoordinateInt target = line[index];
            for (CoordinateInt offset : kDiagonals) {
                const CoordinateInt source = target + offset;
                const CoordinateInt gravity = gravityAt(source);
                const bool upstream = dot(offset, gravity) == -1 && gravity != -gravityAt(target);
                if (upstream && movablePieceAt(source) && !isDiagonalFenced(source, target)) inVain = false;
            }
        }
    };
    for (const CellList& line : level_.totalMoveLineList) {
        int32_t runStart = 0;
        for (int32_t index = 0; index < std::ssize(line); ++index) {
            const CoordinateInt cell = line[index];
            if (!isCouldPassPieces(cell)) {
                tryRun(line, runStart, index - 1);
                runStart = index + 1;
            } else if (fences && level_.checkItemFenceExist(cell.column, cell.row, gravityAt(cell))) {
                tryRun(line, runStart, index - 1);
                runStart = level_.piecesAt(cell) ? index + 1 : index;
            } else if (level_.piecesAt(cell) || isFillForbidden(cell) || level_.itemsAt(cell).isHavePiecesCreate()) {
                runStart = index + 1;
            }
        }
        tryRun(line, runStart, static_cast<int32_t>(std::ssize(line)) - 1);
    }
    return inVain ? tried : -1;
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

inline LineIndex::Facts DropControlV2::factsAt(CoordinateInt cell, const Pieces* piece) const {
    return (isFillForbidden(cell) ? kLocked : 0) | (isMovable(piece) ? kGivesPiece : 0);
}

LineIndex::Facts DropControlV2::factsOf(CoordinateInt cell) const {
    return factsAt(cell, level_.piecesAt(cell));
}

LineIndex::Facts DropControlV2::lastingFactsOf(CoordinateInt cell) const {
    return isCouldPassPieces(cell) ? kPasses : 0;
}

// A free piece at rest, or one that has just reached the centre of its cell.
inline Pieces* DropControlV2::movablePieceAt(CoordinateInt cell) const {
    Pieces* piece = level_.piecesAt(cell);
    return isMovable(piece) ? piece : nullptr;
}

inline bool DropControlV2::isMovable(const Pieces* piece) const {
    if (!piece) return false;
    return piece->isDropStateNone() ? piecesCouldDropDown(piece) : piece->ArriveTargetPos && !piece->isMoveLocked();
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
    updateLines();
    return std::ranges::any_of(lines_.sourcesOf(spawnerCell),
                               [&](CoordinateInt source) { return isCouldPassPieces(source); });
}

void DropControlV2::launch(Pieces& piece, ItemBase* /*iceBox*/) {
    const CoordinateInt gravity = gravityAt(piece.cell());
    piece.CurrentPos = level_.pointForColumnRow(piece.cell() - gravity);
    piecesStartingMove(piece, gravity);
}

}  // namespace MatchThree
