/*
 * Passes ingredients from the board into their match through two lists. `checkCollect` puts the
 * pieces that are ready into the first; `handleCollect` collects the second before it moves the
 * first into it, which causes the delay between marking and leaving. Each collection also lowers
 * the count on the board and works out how many replacements to request.
 */
#include "engine/elements/collectables/collect_pieces_control.h"

#include <algorithm>

#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

void CollectPiecesControl::checkCollect() {
    if (level.recordElementMap[Ele_CollectA].empty() && level.recordElementMap[Ele_CollectB].empty()) return;
    for (MyElement kind : {Ele_CollectA, Ele_CollectB}) {
        for (Pieces* pieces : level.elements<Pieces>(kind)) {
            if (!isReadyToLeave(*pieces)) continue;
            // The locks stay with the piece into its match.
            pieces->WillBeCollect = true;
            pieces->increaseDropLock();
            pieces->increaseSwapLock();
            willBeCollectedPiecesList.push_back(pieces);
        }
    }
}

bool CollectPiecesControl::isReadyToLeave(const Pieces& pieces) const {
    // The mark keeps a piece from being listed twice when `checkCollect` runs again before it is
    // collected.
    if (pieces.BeInSwapping || !pieces.isMatchStateNone() || pieces.WillBeCollect) return false;
    // A piece whose drop has not ended is accepted once it has arrived at its target.
    if (!pieces.ArriveTargetPos && !pieces.isDropStateNone()) return false;
    const auto [column, row] = pieces.cell();
    const MatchItem& items = level.itemsAt(column, row);
    // The piece leaves in the move direction of its cell, so a fence on that side holds it back.
    return level.isMatchZoneColumnRow(column, row) && items.isHaveCollectionHole() && !items.isHaveForbidPiecesDrop() &&
           !level.checkItemFenceExist(column, row, level.getMoveDirection(column, row));
}

void CollectPiecesControl::handleCollect() {
    for (Pieces* pieces : handleCollectedPiecesList) collect(*pieces);
    // Cleared before the swap, so the first list comes back empty and no piece is collected twice.
    handleCollectedPiecesList.clear();
    handleCollectedPiecesList.swap(willBeCollectedPiecesList);
}

void CollectPiecesControl::collect(Pieces& pieces) {
    pieces.WillBeCollect = false;
    GameDirector::getInstance().getMatchControl().piecesIntoMatchStart(
        &pieces, MatchInfoDef(MatchType_None, MatchWay_Collection));
    // An ingredient from a spawner's fixed queue was never counted.
    int32_t* onBoard =
        level.collectCurrentList.find(MatchDataPool::getCollectMissionTypeOfPiecesType(pieces.PiecesType));
    if (onBoard && *onBoard > 0) --*onBoard;
    // This comes after the count is lowered, so the piece just collected does not pass for one
    // still on the board.
    requestReplacements();
}

// Up to the level's minimum, but never more than the missions still need.
void CollectPiecesControl::requestReplacements() {
    const int64_t onBoard = level.getCollectMissionCurrentNum();
    if (onBoard >= level.CollectMinNum) return;
    const int64_t wanted = level.CollectMinNum - onBoard + level.NeedCreateCollectNum;
    // With a minimum of 3, 2 on the board and nothing requested, 1 is wanted. If the missions need
    // 10 in total and 8 are collected, the 2 on the board are enough and the result is 0.
    const int64_t stillNeeded = level.getCollectMissionTotalNeedNum() - onBoard - level.getCollectMissionCollectedNum();
    level.NeedCreateCollectNum = static_cast<int32_t>(std::min(wanted, stillNeeded));
}

}  // namespace MatchThree
