/*
 * Spreads marshmallow after a move that left it alone, as a new lump beside an existing one or as
 * a net in a lump's own cell. checkMarshmallowNeedDiffusion turns the pool's marks into one due
 * flag, and runDueDiffusion clears it and makes a single attempt. The new item then waits in
 * diffusingMarshmallowList, which holds handleComplete back.
 */
#include "engine/elements/spreading/marshmallow_control.h"

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "engine/board/pool/random_picks.h"
#include "engine/turn/game_director.h"

namespace MatchThree {

void MarshmallowControl::happenConsumeStep() {
    // A move made while the previous one is still resolving settles that one's spread at once.
    if (++usedStep > 1) checkMarshmallowNeedDiffusion();
}

bool MarshmallowControl::handleComplete() {
    return !marshmallowNeedDiffusion && diffusingMarshmallowList.finished();
}

bool MarshmallowControl::afterHandleComplete() {
    if (usedStep == 0) return false;
    checkMarshmallowNeedDiffusion();
    usedStep = 0;
    return runDueDiffusion();
}

void MarshmallowControl::checkMarshmallowNeedDiffusion() {
    // A spread that is already due stays due, while the marks are cleared for the next move.
    marshmallowNeedDiffusion |= wasLeftAlone(level.HadMarshmallowMatched, level.CreateMarshmallowNum);
}

bool MarshmallowControl::runDueDiffusion() {
    return std::exchange(marshmallowNeedDiffusion, false) && tryCreateMarshmallow();
}

bool MarshmallowControl::tryCreateMarshmallow() {
    // Leaves before RandomInt, so a board without lumps uses up no draw here.
    if (!level.checkElementExistInRecord(Ele_Marshmallow_Lump)) return false;
    // 49 chances in 100, not 50: recorded games depend on it.
    const bool lumpFirst = MatchDataPool::RandomInt(0, 99) > 50;
    // The second choice is a fallback: the attempt fails only when neither a lump nor a net finds
    // a cell.
    if (lumpFirst) return checkCreateNewLevel1() || checkCreateNewLevel2();
    return checkCreateNewLevel2() || checkCreateNewLevel1();
}

bool MarshmallowControl::checkCreateNewLevel1() {
    CellList sources;
    addCellsInMatchZone(level, Ele_Marshmallow_Lump, sources);
    CellList choices;
    level.getMultipleRoundPos(sources, choices, level.ExistFenceThisRound);
    // A lump would push ice out of its layer, and that ice could then never be cleared.
    std::erase_if(choices, [this](CoordinateInt cell) {
        return !marshmallowCouldCreateAtColumnRow(cell.column, cell.row) || level.itemsAt(cell).getBottomOrderItem();
    });
    if (choices.empty()) return false;

    const CoordinateInt cell = randomEntry(choices);
    auto* lump =
        static_cast<GrowingItem*>(level.createElementAtColumnRow(cell.column, cell.row, Ele_Marshmallow_Lump, 1));
    diffusingMarshmallowList.add(*lump, MatchConfig::Cof_Time_MarshmallowSpread);
    // Only a new lump raises the target; a net does not.
    if (level.NeedRemoveAllMarshmallow) GameDirector::getInstance().addMissionTargetNum(Mission_Marshmallow, 1);
    // The source is read from the bottom layer, where lumps lie.
    post(MsgMarshmallowSpread(level.itemsAt(firstNeighbourAmong(cell, sources)).getBottomOrderItem(), lump));
    return true;
}

bool MarshmallowControl::checkCreateNewLevel2() {
    const auto lumps = level.elements(Ele_Marshmallow_Lump);
    // A net needs no neighbouring cell, only a lump whose own cell passes the test, and the search
    // takes the first one after a random start.
    const auto index = findFromRandomStart(
        lumps, [this](const BlockBase* lump) { return marshmallowCouldCreateAtColumnRow(lump->Column, lump->Row); });
    if (!index) return false;

    const CoordinateInt cell = lumps[*index]->cell();
    auto* net =
        static_cast<GrowingItem*>(level.createElementAtColumnRow(cell.column, cell.row, Ele_Marshmallow_Net, 1));
    diffusingMarshmallowList.add(*net, MatchConfig::Cof_Time_MarshmallowSpread);
    post(MsgMarshmallowGrow(net));
    return true;
}

// Serves both lumps and nets; checkCreateNewLevel1 adds its own test of the bottom layer. The zone
// is tested first, so a piece is looked up only for cells inside it.
bool MarshmallowControl::marshmallowCouldCreateAtColumnRow(int column, int row) const {
    if (!level.isMatchZoneColumnRow(column, row)) return false;
    const Pieces* pieces = freePieceAt(level, {column, row});
    return pieces && pieces->isDropStateNone() && !pieces->isCollectionTypePieces();
}

}  // namespace MatchThree
