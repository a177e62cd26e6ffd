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
// until that changes the next pass would find the same: it draws that number and stops.
void DropControlV2::checkPiecesMove() {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    const uint64_t stamp = BoardChanges::layoutCount();
    const bool unchanged = idlePassLayout_ == stamp && idlePassFences_ == level_.ExistFenceThisRound;
    foundCellToFill_ = false;
    if (!unchanged) {
        for (const CellList& line : lines) {
            for (CoordinateInt cell : line) {
                if (!isNeedFillColumnRow(cell)) continue;
                foundCellToFill_ = true;
                pullAlongLine(cell);
            }
        }
        foundCellToFill_ |= checkPiecesCreate();
    }

    [[maybe_unused]] const auto noCellToFill = [&] {
        return std::ranges::none_of(lines, [&](const CellList& line) {
            return std::ranges::any_of(line, [&](CoordinateInt cell) { return isNeedFillColumnRow(cell); });
        });
    };
    assert((!unchanged || noCellToFill()) && "a change to the board went uncounted");
    const size_t first = MatchDataPool::getFixedSeed() ? 0 : MatchDataPool::randomIndex(lines.size());
    if (unchanged) return;
    for (size_t i = 0; i < lines.size(); ++i) startSlides(lines[(first + i) % lines.size()]);

    const bool idle = !foundCellToFill_ && BoardChanges::layoutCount() == stamp;
    idlePassLayout_ = idle ? stamp : kNoIdlePass;
    idlePassFences_ = level_.ExistFenceThisRound;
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
        } else if (level_.checkItemFenceExist(cell.column, cell.row, gravityAt(cell))) {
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
    for (CoordinateInt offset : MatchDataPool::GetRandomList(kDiagonals)) {
        const CoordinateInt source = target + offset;
        const CoordinateInt gravity = gravityAt(source);
        const bool upstream = dot(offset, gravity) == -1 && gravity != -gravityAt(target);
        Pieces* piece = upstream ? movablePieceAt(source) : nullptr;
        if (!piece || isDiagonalFenced(source, target)) continue;
        // The gravity lines have no loops, so every circle has a slide in it.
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
