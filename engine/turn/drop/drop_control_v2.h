// Drop model 2: pieces flow along the level's gravity lines, in any direction and through portals.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "engine/board/config/match_config.h"
#include "engine/board/support/board_changes.h"
#include "engine/turn/drop/drop_control_base.h"
#include "engine/turn/drop/line_index.h"

namespace MatchThree {

// A cell that a piece has just left, and the seconds until the next may enter it.
struct LockPosTime {
    CoordinateInt pos;
    float time = 0.0f;
};

class DropControlV2 final : public DropControlBase, private LineIndex::Reader {
public:
    explicit DropControlV2(MatchDataPool& level)
        : DropControlBase(level, RefillRules::FixedDropCode::ColourIndex),
          lines_(level, *this, LineIndex::kEmpty | kPasses | kLocked, LineIndex::kEmpty | kPasses, kGivesPiece) {}

    void update(float dTime) override;
    bool handleComplete() override;

private:
    bool isFedByBoard(CoordinateInt spawnerCell) override;
    void launch(Pieces& piece, ItemBase* iceBox) override;

    // Pieces under way.
    void updateMovePosUnlock(float dTime);
    void updatePiecesMove(float dTime);
    // Inlined into the loop over the pieces under way, which calls it for each piece in each frame.
    [[gnu::always_inline]] void checkMovingPiecesArriveTargetPos(Pieces& piece) const;
    void checkPiecesOverMove(float dTime);

    // Portals.
    void piecesIntoTransmit(Pieces& piece);
    void updateTransmitCopyPiecesMove();

    // Setting pieces going.
    // Brings the line index up to date, with this control's facts of each cell that it looks at again.
    void updateLines();
    void checkPiecesMove();
    void pullFrom(LinePlace start);
    bool repeatPulls();
    // A cell to fill that some feeding cell could serve, and the draws of the cells to fill before it that none could:
    // each of those draws its source and moves nothing, whichever it draws.
    struct Pull {
        LinePlace place;
        uint64_t drawsBefore = 0;
        bool operator==(const Pull&) const = default;
    };
    struct Pulls {
        std::vector<Pull> pulls;
        uint64_t drawsAfter = 0;
        bool operator==(const Pulls&) const = default;
    };
    // Those of a pass that moves nothing, found afresh.
    Pulls pullsToTry() const;
    void drawInVain(uint64_t draws);
    void keepPass(uint64_t changesBefore);
    void pullAlongLine(CoordinateInt target);
    std::optional<CoordinateInt> drawSourceOf(CoordinateInt target);
    void startSlides(size_t line);
    int32_t runStartBefore(const CellList& line, int32_t from, bool fromFenced, int32_t end) const;
    const std::vector<int32_t>& stopsOf(size_t line);
    std::vector<int32_t> freshStops(const CellList& line) const;
    // A bit for each line on which a slide may be offered at all: see startSlides.
    const LineIndex::LineBits& slidingLines();
    LineIndex::LineBits freshSlidingLines() const;
    bool mayCreate();
    int32_t slidesInVain() const;
    void checkPiecesSlatMove(const CellList& line, int32_t startIdx, int32_t endIdx);
    bool slideInto(CoordinateInt target);
    [[gnu::always_inline]] Pieces* movablePieceAt(CoordinateInt cell) const;
    // Asked by the line index of the piece of every cell that it looks at again; false for null.
    [[gnu::always_inline]] bool isMovable(const Pieces* piece) const;
    // What a pass reads of a cell besides whether it is empty: the tiles, items and fences stay while the board notes
    // its changes at cells. A cell that needs filling is wanted.
    static constexpr LineIndex::Facts kLocked = 2;
    static constexpr LineIndex::Facts kGivesPiece = 4;
    static constexpr LineIndex::Facts kPasses = 8;
    LineIndex::Facts factsOf(CoordinateInt cell) const override;
    // The same, inlined into the line index's look at each noted cell, which has read the cell's piece already.
    [[gnu::always_inline]] LineIndex::Facts factsAt(CoordinateInt cell, const Pieces* piece) const;
    LineIndex::Facts lastingFactsOf(CoordinateInt cell) const override;
    void sendTo(Pieces& piece, CoordinateInt target, CoordinateInt direction);
    void piecesStartingMove(Pieces& piece, CoordinateInt moveDirection);
    void increaseMovePosLock(CoordinateInt lockPos);

    CoordinateInt gravityAt(CoordinateInt cell) const { return level_.getMoveDirection(cell.column, cell.row); }

    // What MatchDataPool::pointForColumnRow gives, from the centres kept for the cells of the board. The board's place
    // and size, and the tiles' size, change only between frames: the centres are brought up to date as each update
    // begins.
    void updateCentres() {
        if (!areCentresCurrent()) findCentres();
    }
    bool areCentresCurrent() const {
        return centres_.columns == static_cast<size_t>(std::max(MatchDataPool::TotalNumColumns, 0)) &&
               centres_.rows == static_cast<size_t>(std::max(MatchDataPool::TotalNumRows, 0)) &&
               centres_.boardCentre.x == level_.CenterPos.x && centres_.boardCentre.y == level_.CenterPos.y &&
               centres_.tileWidth == MatchConfig::Cof_TileWidth && centres_.tileHeight == MatchConfig::Cof_TileHeight;
    }
    void findCentres();
    MatchVec2 centreOf(CoordinateInt cell) const {
        const auto column = static_cast<size_t>(static_cast<uint32_t>(cell.column));
        const auto row = static_cast<size_t>(static_cast<uint32_t>(cell.row));
        if (column >= centres_.columns || row >= centres_.rows) return level_.pointForColumnRow(cell);
        const MatchVec2 centre = centres_.points[column * centres_.rows + row];
        assert(isCentreOf(centre, cell) && "the board moved in the middle of a frame");
        return centre;
    }
    bool isCentreOf(MatchVec2 centre, CoordinateInt cell) const;

    // In the order they started.
    std::vector<Pieces*> recordMovingList_;
    std::vector<LockPosTime> movePosLockList_;

    // BoardChanges::layoutCount and count before the last pass, if it found no cell to fill.
    static constexpr uint64_t kNoIdlePass = std::numeric_limits<uint64_t>::max();
    uint64_t idlePassLayout_ = kNoIdlePass;
    uint64_t idlePassChanges_ = kNoIdlePass;
    bool idlePassFences_ = false;
    bool foundCellToFill_ = false;

    // A pass that found cells to fill and changed nothing. While nothing that it reads changes, the next pass would
    // try the same cells and look in vain for as many slides, drawing as it goes: it tries only those cells, whose
    // draws may pick another source, and makes the slides' draws without looking.
    struct KeptPass {
        uint64_t changes = kNoIdlePass;
        bool fences = false;
        Pulls pulls;
        int32_t slides = 0;
    };
    KeptPass kept_;
    // The pass under way: where it tried to fill, how many slides it looked for, and whether it asked a gap's trail.
    // Such a pass is not kept: the trails change without the board.
    Pulls passPulls_;
    int32_t passSlides_ = 0;
    bool passAskedTrails_ = false;

    LineIndex lines_;
    // For each line, its stops (see startSlides) as they were when BoardChanges::wholeCount was `stopsSeen_`, for the
    // lines as they were when MatchDataPool::moveLinesFound was `stopsFound_`.
    std::vector<std::vector<int32_t>> stops_;
    std::vector<uint64_t> stopsSeen_;
    uint64_t stopsFound_ = kNoIdlePass;
    // slidingLines as they were when BoardChanges::wholeCount was `slidingSeen_`, for the lines as they were when
    // MatchDataPool::moveLinesFound was `slidingFound_`.
    LineIndex::LineBits slidingLines_;
    uint64_t slidingSeen_ = kNoIdlePass;
    uint64_t slidingFound_ = kNoIdlePass;
    // The cells of the spawners when BoardChanges::wholeCount was `spawnersSeen_`.
    CellList spawnerCells_;
    uint64_t spawnersSeen_ = kNoIdlePass;

    // The centres, by column and row, for the board's centre, size and tiles' size below.
    struct Centres {
        std::vector<MatchVec2> points;
        size_t columns = 0;
        size_t rows = 0;
        MatchVec2 boardCentre;
        float tileWidth = 0.0f;
        float tileHeight = 0.0f;
    };
    Centres centres_;

    // Kept only so that a frame allocates nothing.
    std::vector<Pieces*> movedList_;
    BlockList finishedMirrors_;
};

}  // namespace MatchThree
