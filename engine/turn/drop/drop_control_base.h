// What the two drop models share: the tests on cells, the refill at spawners, mirror copies and the landing delay.
#pragma once

#include <span>
#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"
#include "engine/turn/drop/gap_trails.h"
#include "engine/turn/drop/refill_rules.h"

namespace MatchThree {

class DropControlBase : public BaseControl {
public:
    void initData() override { gaps_.reset(); }
    void happenConsumeStep() override {
        gaps_.moveMade();
        refill_.moveMade();
    }
    // The end sequence is paid for as one move, with room that grows with what it fires: see
    // RefillRules::endSequenceFires.
    void endSequenceBegins() { refill_.moveMade(); }
    void endSequenceFires(int specials) { refill_.endSequenceFires(specials); }
    // True once nothing is falling and the delay after the last landing has passed.
    bool handleComplete() override { return hasLandingSettled() && !isAnyPieceDropping(); }

protected:
    DropControlBase(MatchDataPool& level, RefillRules::FixedDropCode fixedDropCode)
        : level_(level), refill_(level, fixedDropCode), gaps_(level) {}

    // Whether pieces can reach the spawner's cell from the board, so that it has nothing to do.
    virtual bool isFedByBoard(CoordinateInt spawnerCell) = 0;
    // Moves a new piece just outside its spawner's cell and sets it going. The ice box around it may be null.
    virtual void launch(Pieces& piece, ItemBase* iceBox) = 0;

    // Lets every spawner with an empty cell create a piece, in random order. False when none had an empty cell.
    // `spawnersDrew_` tells afterwards whether it drew at all.
    bool checkPiecesCreate();

    bool isCouldPassPieces(CoordinateInt cell) const {
        return level_.tileAt(cell) && !level_.itemsAt(cell).isHaveOccupyTerrain();
    }
    bool isFillForbidden(CoordinateInt cell) const {
        return level_.getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_ForbidFill);
    }
    bool isNeedFillColumnRow(CoordinateInt cell) const {
        return !level_.piecesAt(cell) && isCouldPassPieces(cell) && !isFillForbidden(cell);
    }
    // False for null. Asked of every cell that the drop's line index looks at again.
    bool piecesCouldDropDown(const Pieces* piece) const {
        return piece && piece->isDropStateNone() && piece->isMatchStateNone() && !piece->BeInCombining &&
               !piece->BeInSwapping && !piece->isMoveLocked() &&
               !level_.itemsAt(piece->cell()).isHaveForbidPiecesDrop();
    }

    bool isFenced(CoordinateInt cell, CoordinateInt side) const {
        return level_.ExistFenceThisRound && level_.checkItemFenceExist(cell.column, cell.row, side);
    }
    // Whether fences block both ways round the corner between two diagonal neighbours.
    bool isDiagonalFenced(CoordinateInt source, CoordinateInt target) const;

    // Changes the piece's cell, not its position.
    void moveInGrid(Pieces& piece, CoordinateInt target);

    // A copy of a piece that shows it leaving through a portal's entry. It joins transmitCopyList.
    Pieces& makeMirror(const Pieces& piece, CoordinateInt entry);
    // The fly or ice box that sits on the piece and has not yet left the entry's cell, or null.
    AttachedItem* riderOf(const Pieces& piece, CoordinateInt entry) const;
    // A copy of such a rider for the piece's mirror. It joins transmitCopyList.
    AttachedItem& makeMirror(const AttachedItem& rider, Pieces& mirror);
    // Posts Msg_TransmitOver and takes the copy out of transmitCopyList.
    void endMirror(BlockBase* mirror);

    // Posts MsgPiecesDrop unless the list is empty, and empties it.
    static void reportMoves(std::vector<Pieces*>& pieces);
    // Lets collectables that have reached an exit be taken before they move on.
    void checkCollect() const;

    void countLandingDelayDown(float dTime);
    void restartLandingDelay();
    // Whether the global drop lock is free and the delay after the last landing has passed.
    bool hasLandingSettled() const;
    // A sweep of the board.
    bool isAnyPieceDropping() const;
    // The same, for a board whose falling pieces are all among `listed`: only those that the grid holds count.
    bool isAnyDropping(std::span<Pieces* const> listed) const;

    MatchDataPool& level_;
    RefillRules refill_;
    GapTrails gaps_;
    bool spawnersDrew_ = false;

private:
    void createAt(ItemPiecesCreate& spawner);

    float moveOverWaitTime_ = 0.0f;
    std::vector<ItemPiecesCreate*> waitingSpawners_;
};

}  // namespace MatchThree
