// Drop model 1: gravity always points down, whatever the tiles say.
#pragma once

#include <vector>

#include "engine/turn/drop/drop_control_base.h"

namespace MatchThree {

// This model looks at the level's rules for liquorice, walnuts and ice boxes only after it has created one, so they
// lie dormant until a fixed drop brings the first.
class DropControl final : public DropControlBase {
public:
    explicit DropControl(MatchDataPool& level) : DropControlBase(level, RefillRules::FixedDropCode::PiecesType) {}

    void update(float dTime) override;

private:
    bool isFedByBoard(CoordinateInt spawnerCell) override;
    void launch(Pieces& piece, ItemBase* iceBox) override;

    // Pieces under way.
    void updatePiecesDrop(float dTime);
    void updateFixedPiecesDrop(Pieces& piece, float dTime);
    void fallOnOrLand(Pieces& piece, MatchVec2 centre);
    void fixedVecticalDropPosAndSpeed(Pieces& piece) const;

    // Portals.
    ItemTransmit* portalEntryAt(CoordinateInt cell) const;
    void checkTransmitDrop();
    void startPassage(Pieces& piece, ItemTransmit& entry, ItemTransmit& exit);
    void updatePassage(const ItemTransmit& exit, float dTime);
    void checkTransmitEnd();

    // Setting pieces going.
    void checkPiecesDrop();
    void startStraightFalls();
    void startSlides();
    void checkSlantDrop(int32_t column, int32_t blockRow, int32_t endRow);
    bool maySlideInto(CoordinateInt cell) const;
    bool isStillBeingLeft(CoordinateInt cell) const;
    bool slideInto(CoordinateInt cell);
    void piecesIntoDropping(Pieces& piece, DropType dropType, bool transDrop);

    // Cells that have given a piece to a slide in this frame; none slides into them until the next.
    CellList slideSources_;
    // Falling pieces, but for those in a portal.
    std::vector<Pieces*> normalDropList_;
    // What this frame has to report.
    std::vector<Pieces*> movedList_;
    std::vector<Pieces*> newCreateNeedDropList_;
};

}  // namespace MatchThree
