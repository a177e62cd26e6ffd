// DropControl: a piece in a portal comes down into the exit while its mirror sinks out of the entry.
#include "engine/board/config/match_config.h"
#include "engine/turn/drop/drop_control.h"

namespace MatchThree {

namespace {

// Clears the carried items as well, so riders have to be added after this call, and mirrors of
// riders ended before it.
void setPassenger(ItemTransmit& end, Pieces* piece) {
    end.TransmitingPieces = piece;
    end.IsTransmiting = piece != nullptr;
    end.clearTransmitingItems();
}

}  // namespace

// Null when the cell has no entry. updatePassage and checkTransmitEnd use the result unchecked,
// because checkTransmitDrop starts a passage only where an entry was found.
ItemTransmit* DropControl::portalEntryAt(CoordinateInt cell) const {
    return static_cast<ItemTransmit*>(level_.itemsAt(cell).getFixedTypeItem(Ele_Transmit_In));
}

void DropControl::checkTransmitDrop() {
    for (ItemTransmit* exit : level_.elements<ItemTransmit>(Ele_Transmit_Out)) {
        if (!isNeedFillColumnRow(exit->cell())) continue;
        ItemTransmit* entry = portalEntryAt(exit->partnerCell());
        Pieces* piece = level_.piecesAt(exit->partnerCell());
        if (!entry || entry->IsTransmiting || !piecesCouldDropDown(piece)) continue;
        // Everything else leads downwards, so every circle has a portal in it.
        if (gaps_.tryFill(exit->cell())) startPassage(*piece, *entry, *exit);
    }
}

void DropControl::startPassage(Pieces& piece, ItemTransmit& entry, ItemTransmit& exit) {
    moveInGrid(piece, exit.cell());
    piece.CurrentPos = level_.pointForColumnRow(exit.cell()) + MatchVec2(0.0f, MatchConfig::Cof_TileHeight);
    piecesIntoDropping(piece, DropType_Vertical, true);
    setPassenger(exit, &piece);

    Pieces& mirror = makeMirror(piece, entry.cell());
    mirror.DropType = piece.DropType;
    mirror.SpeedY = piece.SpeedY;
    newCreateNeedDropList_.push_back(&mirror);
    setPassenger(entry, &mirror);

    // The real rider goes with the piece at the exit, and its copy with the mirror at the entry.
    if (AttachedItem* rider = riderOf(piece, entry.cell())) {
        exit.addTransmitingItem(rider);
        entry.addTransmitingItem(&makeMirror(*rider, mirror));
    }
}

void DropControl::updatePassage(const ItemTransmit& exit, float dTime) {
    Pieces& piece = *exit.TransmitingPieces;
    Pieces& mirror = *portalEntryAt(exit.partnerCell())->TransmitingPieces;
    updateFixedPiecesDrop(piece, dTime);

    // With tiles 100 high and the exit's centre at 300, a piece at 330 has travelled 70, so the
    // mirror is drawn 70 below the entry's centre. The piece has to be moved first, or the mirror
    // would lag a frame behind.
    const float travelled =
        MatchConfig::Cof_TileHeight - (piece.CurrentPos.y - level_.pointForColumnRow(exit.cell()).y);
    mirror.CurrentPos = level_.pointForColumnRow(exit.partnerCell()) - MatchVec2(0.0f, travelled);
    mirror.SpeedY = piece.SpeedY;
    if (piece.isMatchStateNone()) movedList_.insert(movedList_.end(), {&mirror, &piece});
}

void DropControl::checkTransmitEnd() {
    for (ItemTransmit* exit : level_.elements<ItemTransmit>(Ele_Transmit_Out)) {
        if (!exit->IsTransmiting) continue;
        Pieces* piece = exit->TransmitingPieces;
        const bool falling = !piece->isDropStateNone();
        // The passage lasts until the piece lands in the exit's cell, is stopped by a match, or
        // takes the next cell.
        if (falling && piece->cell() == exit->cell()) continue;

        ItemTransmit& entry = *portalEntryAt(exit->partnerCell());
        // The mirrors are ended while the entry still refers to them; setPassenger then drops
        // those references.
        endMirror(entry.TransmitingPieces);
        for (ItemBase* item : entry.getAllTransmitingItem()) endMirror(item);
        setPassenger(entry, nullptr);
        setPassenger(*exit, nullptr);
        // updatePassage has already moved the piece in this frame, and updatePiecesDrop has
        // finished its pass over the list, so the piece is not moved twice.
        if (falling) normalDropList_.push_back(piece);
    }
}

}  // namespace MatchThree
