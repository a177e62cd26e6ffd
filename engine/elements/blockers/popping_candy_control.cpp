/*
 * Turns the hits waiting on a candy into single counted steps. `CollectWaitCount` holds the hits
 * still to be counted; `countOneHit` takes one, reports it to the mission and starts a recovery,
 * which blocks the next hit until its countdown ends.
 */
#include "engine/elements/blockers/popping_candy_control.h"

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"

namespace MatchThree {

void PoppingCandyControl::updateCandies(float dTime) {
    for (ItemPoppingCandy* candy : level.elements<ItemPoppingCandy>(Ele_PoppingCandy)) {
        if (candy->PoppingCandyState == PC_State_Recovering) {
            if (candy->decreaseCDTime(dTime)) continue;
            candy->PoppingCandyState = PC_State_Normal;
            // Level 0 is not enough while hits are waiting: the candy then returns to normal and
            // counts the next one in the following update.
            if (candy->CollectWaitCount <= 0 && candy->ItemLevel() <= 0) candy->startRemoval();
        } else if (candy->CollectWaitCount > 0) {
            countOneHit(*candy);
        }
    }
    forgetMatched(level, Ele_PoppingCandy);
}

bool PoppingCandyControl::handleComplete() {
    return !anyRecorded<ItemPoppingCandy>(level, Ele_PoppingCandy, [](const ItemPoppingCandy& candy) {
        // The waiting hits must be tested too, because a candy is back to normal for a moment
        // between two of them.
        return candy.PoppingCandyState != PC_State_Normal || candy.CollectWaitCount > 0;
    });
}

void PoppingCandyControl::countOneHit(ItemPoppingCandy& candy) {
    --candy.CollectWaitCount;
    level.completeFixedTypeMission(Mission_PoppingCandy, candy.Column, candy.Row);
    post(MsgPoppingCandyCollect(&candy));
    candy.PoppingCandyState = PC_State_Recovering;
    candy.CutDownTime = MatchConfig::Cof_PoppingCandyRecoverTime;
}

}  // namespace MatchThree
