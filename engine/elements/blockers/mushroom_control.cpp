/*
 * Clears the mushrooms in one step and then keeps `handleComplete` false for a fixed time. The
 * check runs from `afterHandleComplete`, and also in `update` when the configuration asks for
 * immediate collection.
 */
#include "engine/elements/blockers/mushroom_control.h"

#include <utility>

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"

namespace MatchThree {

void MushroomControl::update(float dTime) {
    if (waitTime > 0.0f) waitTime -= dTime;
    if (MatchConfig::Cof_MushroomCollectImmediately) checkMushroomWholeMatch();
}

bool MushroomControl::checkMushroomWholeMatch() {
    const auto inZone = [this](const ItemMushroom& mushroom) { return level.isMatchZoneColumnRow(mushroom.cell()); };
    const auto holdsOut = [&](const ItemMushroom& mushroom) { return mushroom.ItemLevel() > 1 && inZone(mushroom); };
    // One mushroom at level 2 in the zone holds back the others. Those outside the zone neither
    // block the removal nor take part in it.
    if (anyRecorded<ItemMushroom>(level, Ele_Mushroom, holdsOut)) return false;

    auto mushrooms = recordedWhere<ItemMushroom>(level, Ele_Mushroom, inZone);
    if (mushrooms.empty()) return false;
    for (ItemMushroom* mushroom : mushrooms) {
        mushroom->startRemoval();
        // Off the record, a mushroom is not found by the next check, which would otherwise start
        // the wait again.
        level.removeElementRecord(mushroom);
    }
    post(MsgMushroomWholeMatch(std::move(mushrooms)));
    waitTime = MatchConfig::Cof_MatchTime_ItemMushroom;
    return true;
}

}  // namespace MatchThree
