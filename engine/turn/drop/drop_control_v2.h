// Drop model 2: pieces flow along the level's gravity lines, in any direction and through portals.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/board/support/board_changes.h"
#include "engine/turn/drop/drop_control_base.h"

namespace MatchThree {

// A cell that a piece has just left, and the seconds until the next may enter it.
struct LockPosTime {
    CoordinateInt pos;
    float time = 0.0f;
};

class DropControlV2 final : public DropControlBase {
public:
    explicit DropControlV2(MatchDataPool& level) : DropControlBase(level, RefillRules::FixedDropCode::ColourIndex) {}

    void update(float dTime) override;
    bool handleComplete() override { return movePosLockList_.empty() && DropControlBase::handleComplete(); }

private:
    bool isFedByBoard(CoordinateInt spawnerCell) override;
    void launch(Pieces& piece, ItemBase* iceBox) override;

    // Pieces under way.
    void updateMovePosUnlock(float dTime);
    void updatePiecesMove(float dTime);
    void checkMovingPiecesArriveTargetPos(Pieces& piece) const;
    void checkPiecesOverMove(float dTime);

    // Portals.
    void piecesIntoTransmit(Pieces& piece);
    void updateTransmitCopyPiecesMove();

    // Setting pieces going.
    void checkPiecesMove();
    struct LinePlace {
        size_t line = 0;
        size_t index = 0;
        bool operator==(const LinePlace&) const = default;
    };
    void pullFrom(LinePlace start);
    void pullFromEmptyCells();
    void findPlacesOfCells();
    void uncheckLinesEmptiedSince(uint64_t since);
    bool repeatPulls();
    std::vector<LinePlace> placesToFill() const;
    void keepPass(uint64_t changesBefore);
    void pullAlongLine(CoordinateInt target);
    std::optional<CoordinateInt> drawSourceOf(CoordinateInt target);
    void startSlides(const CellList& line);
    void checkPiecesSlatMove(const CellList& line, int32_t startIdx, int32_t endIdx);
    bool slideInto(CoordinateInt target);
    Pieces* movablePieceAt(CoordinateInt cell) const;
    void sendTo(Pieces& piece, CoordinateInt target, CoordinateInt direction);
    void piecesStartingMove(Pieces& piece, CoordinateInt moveDirection);
    void increaseMovePosLock(CoordinateInt lockPos);

    CoordinateInt gravityAt(CoordinateInt cell) const { return level_.getMoveDirection(cell.column, cell.row); }

    // In the order they started.
    std::vector<Pieces*> recordMovingList_;
    std::vector<LockPosTime> movePosLockList_;

    // BoardChanges::layoutCount after the last pass, if it found no cell to fill.
    static constexpr uint64_t kNoIdlePass = std::numeric_limits<uint64_t>::max();
    uint64_t idlePassLayout_ = kNoIdlePass;
    bool idlePassFences_ = false;
    bool foundCellToFill_ = false;

    // A pass that found cells to fill and changed nothing. While BoardChanges::count stands still, the next pass
    // would try the same cells and look in vain for as many slides, drawing as it goes: it tries only those cells,
    // whose draws may pick another source, and makes the slides' draws without looking.
    struct KeptPass {
        uint64_t changes = kNoIdlePass;
        bool fences = false;
        std::vector<LinePlace> pulls;
        int32_t slides = 0;
    };
    KeptPass kept_;
    // The pass under way: where it tried to fill, how many slides it looked for, and whether it asked a gap's trail.
    // Such a pass is not kept: the trails change without the board.
    std::vector<LinePlace> passPulls_;
    // For each line, whether a whole pass found a piece in every cell of it.
    std::vector<bool> lineFull_;
    // The places of each cell on the lines: those of the cell at index i of the board's grid run from
    // `placesOfCells_[cellPlacesBegin_[i]]` to the next cell's, as the lines were when MatchDataPool::moveLinesFound
    // was `placesFound_`.
    std::vector<LinePlace> placesOfCells_;
    std::vector<size_t> cellPlacesBegin_;
    uint64_t placesFound_ = std::numeric_limits<uint64_t>::max();
    std::vector<LinePlace> emptyPlaces_;
    int32_t passSlides_ = 0;
    bool passAskedTrails_ = false;

    // Kept only so that a frame allocates nothing.
    std::vector<Pieces*> movedList_;
    CellList sources_;
    BlockList finishedMirrors_;
};

}  // namespace MatchThree
