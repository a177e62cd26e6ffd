/*
 * Hides bears in honey at the start and collects them once the honey on top is at level 0. The
 * zones are served first, then the board is filled up to the mission target. After that `update`
 * looks for freed bears, scores them and drops them from the record. `strikeHoneyAutoMatch` hits
 * the remaining honey and starts a delay; `handleComplete` needs that delay to be over and no
 * freed bear to be left on the record.
 */
#include "engine/elements/collectables/bear_in_honey_control.h"

#include <vector>

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/pool/random_picks.h"
#include "engine/elements/collectables/bear_placement.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"
#include "engine/turn/score/score_control.h"

namespace MatchThree {

namespace {

constexpr float kWaitOver = 0.0001f;

}  // namespace

void BearInHoneyControl::update(float dTime) {
    if (honeyAutoMatchWaitTime > kWaitOver) honeyAutoMatchWaitTime -= dTime;
    if (!level.recordElementMap[Ele_BearInHoney].empty()) checkBearCollect();
}

bool BearInHoneyControl::handleComplete() {
    const auto freed = [this](const ItemBearInHoney& bear) { return isFreed(bear); };
    return honeyAutoMatchWaitTime <= kWaitOver && !anyRecorded<ItemBearInHoney>(level, Ele_BearInHoney, freed);
}

void BearInHoneyControl::randomCreateHoneyBear() {
    placeInEachZone(level, Ele_BearInHoney, [this](const std::vector<MultiCBRandomEle>& entries) {
        int64_t count = 0;
        for (const MultiCBRandomEle& entry : entries) count += entry.count;
        randomCreateHoneyBearWithCount(count);
    });
    const int64_t target = level.getFixedMissionTarget(Mission_BearInHoney);
    // The count is taken after the zones are served, so their bears are part of it: with a target
    // of 10 and 7 on the board, 3 are added. A difference of 0 or less adds none.
    randomCreateHoneyBearWithCount(target - level.getElementCount(Ele_BearInHoney));
}

void BearInHoneyControl::randomCreateHoneyBearWithCount(int64_t needCreateCount) {
    const auto honeys = level.elements<ItemHoney>(Ele_Honey);
    for (int64_t placed = 0; placed < needCreateCount; ++placed) {
        // The list of honey is fixed, but `couldHideBear` looks at the board anew for each bear,
        // so a cell that has just received one is refused.
        const auto index =
            findFromRandomStart(honeys, [this](const ItemHoney* honey) { return couldHideBear(*honey); });
        // When no honey can take a bear, the rest of the count is given up.
        if (!index) return;
        createDisplacing(level, honeys[*index]->cell(), Ele_BearInHoney, 1);
    }
}

bool BearInHoneyControl::couldHideBear(const ItemHoney& honey) const {
    const CoordinateInt cell = honey.cell();
    // An occupant of another kind does not rule the cell out; this test refuses a second bear in
    // the same cell.
    const ItemBase* occupant = level.itemsAt(cell).getPiecesOrderItem();
    return level.isMatchZoneColumnRow(cell, /*includeOverLap=*/false) &&
           !(occupant && occupant->as<ItemBearInHoney>()) && !contains(level.recordEmptyList, cell) &&
           !contains(level.recordWellSetPiecesPosList, cell);
}

// The spent honey must still be in the cell, so a bear that never had any is never collected.
bool BearInHoneyControl::isFreed(const ItemBearInHoney& bear) const {
    const ItemBase* top = level.itemsAt(bear.cell()).getTopOrderItem();
    // Another item lying over the honey makes the bear wait as well, since the top item is then
    // not honey.
    return top && top->as<ItemHoney>() && top->ItemLevel() == 0;
}

void BearInHoneyControl::checkBearCollect() {
    if (level.recordElementMap[Ele_BearInHoney].empty()) return;
    const auto freed = [this](const ItemBearInHoney& bear) { return isFreed(bear); };
    for (ItemBearInHoney* bear : recordedWhere<ItemBearInHoney>(level, Ele_BearInHoney, freed)) {
        // The bear does not pass through the match control, so the steps of a match are done here
        // one by one: score, mission, message and state.
        ScoreControl::getInstance()->itemMatchGetScore(MatchInfoDef(MatchType_None, MatchWay_Normal), bear,
                                                       bear->Column, bear->Row, 1);
        level.completeItemMatchMission(bear, bear->Column, bear->Row);
        postItemMatch(bear, MatchType_None);
        bear->MatchState = MatchState_MatchOver;
        // Off the record, the bear is seen by neither the next check nor `handleComplete`, so it
        // scores once.
        level.removeElementRecord(bear);
    }
}

bool BearInHoneyControl::strikeHoneyAutoMatch() {
    if (!MatchConfig::Cof_HoneyBearClearWhenComplete) return false;
    // Honey at level 0 refuses hits: counting it would keep a won level from ever ending.
    const auto honeys = recordedWhere<ItemHoney>(level, Ele_Honey, [this](const ItemHoney& honey) {
        return honey.isMatchStateNone() && honey.ItemLevel() > 0 && level.isMatchZoneColumnRow(honey.cell());
    });
    if (honeys.empty()) return false;

    MatchControl& matches = GameDirector::getInstance().getMatchControl();
    for (ItemHoney* honey : honeys) matches.itemIntoMatchStart(honey, MatchInfoDef(MatchType_None, MatchWay_Auto));
    // Keeps `handleComplete` false after these hits. A delay that is still running is replaced,
    // not added to.
    honeyAutoMatchWaitTime = MatchConfig::Cof_Time_HoneyAutoMatchDelay;
    return true;
}

}  // namespace MatchThree
