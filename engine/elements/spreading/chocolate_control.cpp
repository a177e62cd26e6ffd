/*
 * Spreads black and white chocolate after a move that left them alone. checkNeedDiffusion turns
 * the pool's hit and creation marks into two due flags, and runDueDiffusions uses them up, either
 * from update during a turn or from afterHandleComplete at its end. Both kinds gather their source
 * cells in currentPosList and share spreadFromSources. Whatever arrives or grows goes into
 * diffusingChocolateList, which holds handleComplete back until its wait is over.
 */
#include "engine/elements/spreading/chocolate_control.h"

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "engine/board/pool/random_picks.h"
#include "engine/turn/game_director.h"

namespace MatchThree {

void ChocolateControl::happenConsumeStep() {
    // A move made while the previous one is still resolving settles that one's spread at once.
    if (++usedStep > 1) checkNeedDiffusion();
}

bool ChocolateControl::handleComplete() {
    return !blackChocolateNeedDiffusion && !WhiteChocolateNeedDiffusion && diffusingChocolateList.finished();
}

bool ChocolateControl::afterHandleComplete() {
    // A second call without a new move ends here, as the count is back at 0.
    if (usedStep == 0) return false;
    checkNeedDiffusion();
    usedStep = 0;
    return runDueDiffusions();
}

void ChocolateControl::checkNeedDiffusion() {
    // The |= keeps a spread that is already due, yet still runs wasLeftAlone, which must clear the
    // marks for the next move.
    blackChocolateNeedDiffusion |= wasLeftAlone(level.HadChocolateMatched, level.CreateChocolateNum);
    WhiteChocolateNeedDiffusion |= wasLeftAlone(level.HadWhiteChocMatched, level.CreateWhiteChocNum);
}

bool ChocolateControl::runDueDiffusions() {
    // Each flag is cleared before the attempt, so a spread that finds no cell is not tried again.
    // White has its own statement because a single || would skip it after black succeeded.
    const bool black = std::exchange(blackChocolateNeedDiffusion, false) && tryBlackChocolateDiffusion();
    const bool white = std::exchange(WhiteChocolateNeedDiffusion, false) && tryWhiteChocolateDiffusion();
    return black || white;
}

bool ChocolateControl::tryBlackChocolateDiffusion() {
    currentPosList.clear();
    addCellsInMatchZone(level, Ele_Chocolate, currentPosList);
    // Machines are sources as well, so black chocolate can spread when none is left on the board.
    addCellsInMatchZone(level, Ele_ChocMachine, currentPosList);
    return spreadFromSources(Ele_Chocolate);
}

bool ChocolateControl::tryWhiteChocolateDiffusion() {
    // One that has just grown spreads in the same turn.
    const bool grew = tryLevelOneWhiteChocGrow();
    const bool spread = tryLevelTwoWhiteChocDiffusion();
    return grew || spread;
}

bool ChocolateControl::tryLevelOneWhiteChocGrow() {
    levelOneChocList.clear();
    for (ItemWhiteChoc* white : level.elements<ItemWhiteChoc>(Ele_WhiteChoc)) {
        // White chocolate that has just spread is at level 1 and marked as growing until its time
        // runs out, so it cannot be raised before it has arrived.
        if (white->ItemLevel() == 1 && !white->IsGrowing && level.isMatchZoneColumnRow(white->cell())) {
            levelOneChocList.push_back(white);
        }
    }
    if (levelOneChocList.empty()) return false;

    ItemWhiteChoc* grower = randomEntry(levelOneChocList);
    grower->SetItemLevel(2);
    diffusingChocolateList.add(*grower, MatchConfig::Cof_Time_ChocolateGrow);
    post(MsgChocolateGrow(grower));
    return true;
}

bool ChocolateControl::tryLevelTwoWhiteChocDiffusion() {
    currentPosList.clear();
    for (const BlockBase* white : level.elements(Ele_WhiteChoc)) {
        // IsGrowing is not tested here, which lets the one raised a moment ago act as a source.
        if (white->ItemLevel() == 2 && level.isMatchZoneColumnRow(white->cell())) {
            currentPosList.push_back(white->cell());
        }
    }
    return spreadFromSources(Ele_WhiteChoc);
}

// Covers one neighbour of the cells in currentPosList, a special only when there is no plain piece.
bool ChocolateControl::spreadFromSources(MyElement kind) {
    roundPosList.clear();
    validRoundPosWithEffectList.clear();
    validRoundPosWithNormalList.clear();
    level.getMultipleRoundPos(currentPosList, roundPosList, level.ExistFenceThisRound);
    for (CoordinateInt cell : roundPosList) {
        if (!chocolateCouldCoverAtColumnRow(cell.column, cell.row)) continue;
        const bool special = level.piecesAt(cell)->couldSwapMatchDirectly();
        (special ? validRoundPosWithEffectList : validRoundPosWithNormalList).push_back(cell);
    }
    const CellList& choices =
        validRoundPosWithNormalList.empty() ? validRoundPosWithEffectList : validRoundPosWithNormalList;
    if (choices.empty()) return false;

    const CoordinateInt cell = randomEntry(choices);
    Pieces* covered = level.piecesAt(cell);
    auto* chocolate = static_cast<GrowingItem*>(createDisplacing(level, cell, kind, 1));
    diffusingChocolateList.add(*chocolate, MatchConfig::Cof_Time_ChocolateSpread);
    // The target rises for white chocolate as well as black, since the kind is not tested.
    if (level.NeedRemoveAllChocolate) GameDirector::getInstance().addMissionTargetNum(Mission_Chocolate, 1);

    ItemBase* source = level.itemsAt(firstNeighbourAmong(cell, currentPosList)).getPiecesOrderItem();
    post(MsgChocolateSpread(source, covered, chocolate));
    // Deleted last, because the message still points to the covered piece.
    level.deletePieces(covered);
    return true;
}

bool ChocolateControl::chocolateCouldCoverAtColumnRow(int column, int row) const {
    const Pieces* pieces = freePieceAt(level, {column, row});
    // Covering deletes the piece, so one that is dropping, or whose cell is marked as a single
    // match, is left alone.
    return pieces && pieces->isDropStateNone() &&
           (pieces->isBaseColorTypePieces() || pieces->couldSwapMatchDirectly()) &&
           !level.getExistStateAtColumnRow(column, row, ChessBoardState_SingleMatch);
}

}  // namespace MatchThree
