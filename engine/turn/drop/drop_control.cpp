/*
 * Moves falling pieces frame by frame, straight down or diagonally, and sets resting ones going
 * when a cell below them empties. A piece takes its new cell in the grid at once, and its
 * CurrentPos then catches up; on reaching the centre it takes the next cell or lands. In each
 * frame the pieces under way move first, collectables are looked at next, and new falls start
 * last, so a new fall makes its first step a frame later. While the global drop lock is held
 * nothing advances, not even the landing delay.
 */
#include "engine/turn/drop/drop_control.h"

#include <algorithm>
#include <cmath>

#include "engine/board/config/match_config.h"

namespace MatchThree {

namespace {

constexpr CoordinateInt kDown = MatchDefine::CoorDirection_Bottom;
constexpr CoordinateInt kUp = MatchDefine::CoorDirection_Top;

// How far, in world units, a falling piece may close in on the one ahead before it is put back.
constexpr float kOverlapAllowed = 1.0f;

bool fallsAs(const Pieces* piece, DropType type) {
    return piece && !piece->isDropStateNone() && piece->DropType == type;
}

// Speeds are distances a frame: only their growth, and the speed of a slide, depend on the frame time.
void updateSpeed(Pieces& piece, float dTime) {
    if (piece.DropType == DropType_Vertical) {
        const float fastest = -MatchConfig::Cof_VerticalDropMaxSpeed;
        piece.SpeedX = 0.0f;
        // Falling speeds are negative, so max is what holds them at the limit: with a limit of
        // -12, a speed of -11.5 and a growth of 1 give -12, not -12.5. A speed already past the
        // limit is kept.
        if (piece.SpeedY > fastest)
            piece.SpeedY = std::max(piece.SpeedY - MatchConfig::Cof_VerticalDropSpeedUp * dTime, fastest);
        return;
    }
    const float step = MatchConfig::Cof_SlantDropSpeed * dTime;
    piece.SpeedX = piece.DropType == DropType_SlantRight ? step : -step;
    // The two steps keep the proportions of a tile, so the slide follows the diagonal: with tiles
    // 80 wide and 100 high, 8 across goes with 10 down.
    piece.SpeedY = -(step * MatchConfig::Cof_TileHeight) / MatchConfig::Cof_TileWidth;
}

// True when the piece has reached the centre on either axis.
bool advanceTowards(Pieces& piece, MatchVec2 centre) {
    MatchVec2& position = piece.CurrentPos;
    bool reachedX = false;
    if (position.x != centre.x) {
        const bool fromLeft = position.x < centre.x;
        position.x += piece.SpeedX;
        reachedX = fromLeft ? position.x >= centre.x : position.x <= centre.x;
    }
    if (position.y <= centre.y) return true;
    // This may overshoot: from 103 towards a centre at 100, a speed of -8 gives 95. Landing puts
    // the piece back on 100, while a piece that falls on keeps the distance gained.
    position.y += piece.SpeedY;
    return reachedX || position.y <= centre.y;
}

void followOneTileAbove(Pieces& piece, const Pieces& ahead) {
    piece.CurrentPos.y = ahead.CurrentPos.y + MatchConfig::Cof_TileHeight;
    piece.SpeedY = ahead.SpeedY;
}

}  // namespace

void DropControl::update(float dTime) {
    if (level_.isGlobalDropLocked()) return;
    updatePiecesDrop(dTime);
    checkCollect();
    checkPiecesDrop();
    reportMoves(newCreateNeedDropList_);
}

void DropControl::updatePiecesDrop(float dTime) {
    countLandingDelayDown(dTime);
    for (const ItemTransmit* exit : level_.elements<ItemTransmit>(Ele_Transmit_Out)) {
        if (exit->IsTransmiting) updatePassage(*exit, dTime);
    }
    for (Pieces* piece : normalDropList_) {
        updateFixedPiecesDrop(*piece, dTime);
        if (piece->isMatchStateNone()) movedList_.push_back(piece);
    }
    // Reported before the passages end, since the list may hold mirrors that checkTransmitEnd
    // takes away.
    reportMoves(movedList_);
    checkTransmitEnd();

    for (Pieces* piece : normalDropList_) {
        if (!piece->isDropStateNone()) continue;
        piece->SpeedX = piece->SpeedY = 0.0f;
        piece->DropType = DropType_None;
    }
    std::erase_if(normalDropList_, [](const Pieces* piece) { return piece->isDropStateNone(); });
}

void DropControl::updateFixedPiecesDrop(Pieces& piece, float dTime) {
    if (!piece.isMatchStateNone()) piece.DropState = DropState_None;
    if (piece.isDropStateNone()) return;

    updateSpeed(piece, dTime);
    const MatchVec2 centre = level_.pointForColumnRow(piece.cell());
    if (advanceTowards(piece, centre)) fallOnOrLand(piece, centre);
    if (piece.DropType == DropType_Vertical) fixedVecticalDropPosAndSpeed(piece);
}

void DropControl::fallOnOrLand(Pieces& piece, MatchVec2 centre) {
    const CoordinateInt below = piece.cell() + kDown;
    if (!isNeedFillColumnRow(below) || isFenced(piece.cell(), kDown)) {
        piece.DropState = DropState_None;
        piece.CurrentPos = centre;
        restartLandingDelay();
        return;
    }
    // The cell changes hands now, so the one left behind can be filled in this same frame. However
    // fast a piece is, it takes one cell a frame at most.
    moveInGrid(piece, below);
    if (piece.DropType == DropType_Vertical) return;
    piece.DropType = DropType_Vertical;
    piece.CurrentPos.x = centre.x;
}

void DropControl::fixedVecticalDropPosAndSpeed(Pieces& piece) const {
    const ItemTransmit* entry = portalEntryAt(piece.cell());
    // At an entry in use, the piece ahead is the mirror sinking out of it, not what the grid holds
    // below.
    const Pieces* ahead =
        entry && entry->IsTransmiting ? entry->TransmitingPieces : level_.piecesAt(piece.cell() + kDown);
    if (!fallsAs(ahead, DropType_Vertical)) return;
    // With tiles 100 high, a piece at 297 above one at 200 overlaps it by 3, so it goes back to
    // 300 and takes over the other's speed.
    const float overlap = ahead->CurrentPos.y + MatchConfig::Cof_TileHeight - piece.CurrentPos.y;
    if (overlap > kOverlapAllowed) followOneTileAbove(piece, *ahead);
}

// The order decides who fills a cell: portals choose before straight falls, spawners then refill
// cells that those falls have just emptied, and slides get what is left.
void DropControl::checkPiecesDrop() {
    checkTransmitDrop();
    startStraightFalls();
    checkPiecesCreate();
    startSlides();
}

// Going upwards, so that everything above a gap starts in the same frame.
void DropControl::startStraightFalls() {
    for (int32_t column = MatchDataPool::S_StartColumn; column <= MatchDataPool::S_EndColumn; ++column) {
        for (int32_t row = MatchDataPool::S_StartRow; row < MatchDataPool::S_EndRow; ++row) {
            const CoordinateInt cell{column, row};
            if (!isNeedFillColumnRow(cell)) continue;
            Pieces* piece = level_.piecesAt(cell + kUp);
            if (!piecesCouldDropDown(piece) || isFenced(cell + kUp, kDown)) continue;
            moveInGrid(*piece, cell);
            piecesIntoDropping(*piece, DropType_Vertical, false);
        }
    }
}

void DropControl::startSlides() {
    for (int32_t column = MatchDataPool::S_StartColumn; column <= MatchDataPool::S_EndColumn; ++column) {
        // Each stretch between two blockers is searched on its own. On a board with rows 0 to 8
        // and a blocker in row 4, the calls cover rows 3 to 0 and then, with row 9 as the blocker,
        // rows 8 to 5.
        int32_t lastBlockRow = -1;
        // The row above the board blocks too.
        for (int32_t row = MatchDataPool::S_StartRow; row <= MatchDataPool::S_EndRow + 1; ++row) {
            if (isCouldPassPieces({column, row}) && !isFenced({column, row}, kDown)) continue;
            checkSlantDrop(column, row, lastBlockRow);
            lastBlockRow = row;
        }
    }
    slideSources_.clear();
}

// Fills at most one of the cells between two blockers: the highest that a piece can slide into.
void DropControl::checkSlantDrop(int32_t column, int32_t blockRow, int32_t endRow) {
    for (int32_t row = blockRow - 1; row > endRow; --row) {
        // A cell that may not be entered ends the search as well, so a stretch with a piece in its
        // top cell gets no slide.
        if (!maySlideInto({column, row}) || slideInto({column, row})) return;
    }
}

bool DropControl::maySlideInto(CoordinateInt cell) const {
    if (level_.piecesAt(cell) || contains(slideSources_, cell) || isFillForbidden(cell)) return false;
    const MatchItem& items = level_.itemsAt(cell);
    if (items.isHavePiecesCreate()) return false;
    if (const auto* exit = static_cast<const ItemTransmit*>(items.getFixedTypeItem(Ele_Transmit_Out))) {
        // A piece waiting at the other end of the portal has first claim on this cell.
        if (level_.piecesAt(exit->partnerCell()) && isCouldPassPieces(exit->partnerCell())) return false;
    }
    return !isStillBeingLeft(cell);
}

// A piece gives up its cell in the grid before its position has moved clear. With a gap of 60 and
// the centre at 300, a piece falling below at 250 still counts as leaving, and at 230 it no longer
// does.
bool DropControl::isStillBeingLeft(CoordinateInt cell) const {
    const float centreY = level_.pointForColumnRow(cell).y;
    const auto isLeaving = [&](CoordinateInt towards, DropType type) {
        const Pieces* piece = level_.piecesAt(cell + towards);
        return fallsAs(piece, type) &&
               std::fabs(piece->CurrentPos.y - centreY) < MatchConfig::Cof_SlantDropGapWithNeighbor;
    };
    return isLeaving(kDown, DropType_Vertical) ||
           isLeaving(MatchDefine::CoorDirection_BottomRight, DropType_SlantRight) ||
           isLeaving(MatchDefine::CoorDirection_BottomLeft, DropType_SlantLeft);
}

bool DropControl::slideInto(CoordinateInt cell) {
    for (CoordinateInt offset : {MatchDefine::CoorDirection_TopRight, MatchDefine::CoorDirection_TopLeft}) {
        const CoordinateInt source = cell + offset;
        Pieces* piece = level_.piecesAt(source);
        if (!piecesCouldDropDown(piece) || isDiagonalFenced(source, cell)) continue;
        moveInGrid(*piece, cell);
        slideSources_.push_back(source);
        piecesIntoDropping(*piece, offset.column < 0 ? DropType_SlantRight : DropType_SlantLeft, false);
        return true;
    }
    return false;
}

void DropControl::piecesIntoDropping(Pieces& piece, DropType dropType, bool transDrop) {
    piece.DropState = DropState_Dropping;
    piece.DropType = dropType;
    piece.SpeedX = piece.SpeedY = 0.0f;
    if (dropType == DropType_Vertical) {
        piece.SpeedY = -(transDrop ? MatchConfig::Cof_TransDropSpeedStart : MatchConfig::Cof_VerticalDropSpeedStart);
    }
    // A piece in a portal is moved by updatePassage; listed here too, it would move twice a frame.
    // checkTransmitEnd lists it if it falls on.
    if (!transDrop) normalDropList_.push_back(&piece);
    newCreateNeedDropList_.push_back(&piece);
}

bool DropControl::isFedByBoard(CoordinateInt spawnerCell) {
    return isCouldPassPieces(spawnerCell + kUp);
}

void DropControl::launch(Pieces& piece, ItemBase* iceBox) {
    piece.CurrentPos = level_.pointForColumnRow(piece.cell() + kUp);
    // This sets the starting speed, so it has to come before followOneTileAbove, which replaces
    // it.
    piecesIntoDropping(piece, DropType_Vertical, false);
    // A spawner in row 1 does not follow the piece below, though it has one: landing frames depend on that.
    const Pieces* below = level_.piecesAt(piece.cell() + kDown);
    if (piece.Row >= 2 && fallsAs(below, DropType_Vertical)) {
        piece.CurrentPos.x = below->CurrentPos.x;
        followOneTileAbove(piece, *below);
    }
    if (iceBox) iceBox->CurrentPos = piece.CurrentPos;
}

}  // namespace MatchThree
