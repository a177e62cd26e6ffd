/*
 * Places the level's bears before the board is set up, and later hands the uncovered ones to the
 * match control. Placement has two rounds, first the level's own list and then the entries of each
 * zone. A collection starts a wait that `handleComplete` watches. With immediate collection
 * configured, `update` makes the check itself; otherwise the check depends on calls to
 * `checkBearBottomIceCollect`.
 */
#include "engine/elements/collectables/bear_bottom_ice_control.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/elements/collectables/bear_placement.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

namespace {

// `update` stops counting at the same threshold at which `handleComplete` turns true, so the wait
// cannot get stuck between the two.
constexpr float kWaitOver = 0.0001f;
// Neither 0 nor 1, the two values that fix an orientation, so the placement tries both.
constexpr int kEitherOrientation = 2;

}  // namespace

void BearBottomIceControl::update(float dTime) {
    if (collectBearWaitTime > kWaitOver) collectBearWaitTime -= dTime;
    if (MatchConfig::Cof_IceBearCollectImmediately && !level.recordElementMap[Ele_BearBottomIce].empty())
        checkBearBottomIceCollect();
}

bool BearBottomIceControl::handleComplete() {
    return collectBearWaitTime <= kWaitOver;
}

void BearBottomIceControl::randomCreateBear() {
    std::vector<RandomAddBearConfig> rules;
    rules.reserve(level.randomBearDataList.size());
    int bearLevel = 0;
    // The level of a bear is its position in the list, counted from 1: the third entry describes
    // bears of level 3.
    for (const auto& [count, rotate] : level.randomBearDataList) rules.push_back({++bearLevel, count, rotate});
    randomCreateBearWithConfig(level, std::move(rules));

    placeInEachZone(level, Ele_BearBottomIce, [this](const std::vector<MultiCBRandomEle>& entries) {
        std::vector<RandomAddBearConfig> zoneRules;
        zoneRules.reserve(entries.size());
        for (const MultiCBRandomEle& entry : entries)
            zoneRules.push_back({entry.level, entry.count, kEitherOrientation});
        randomCreateBearWithConfig(level, std::move(zoneRules));
    });
}

bool BearBottomIceControl::checkBearBottomIceCollect() {
    if (level.recordElementMap[Ele_BearBottomIce].empty()) return false;
    const auto hasIce = [this](CoordinateInt cell) { return level.itemsAt(cell).isHaveFixedItem(Ele_Ice); };
    const auto uncovered = recordedWhere<ItemBearBottomIce>(
        level, Ele_BearBottomIce,
        [&](const ItemBearBottomIce& bear) { return std::ranges::none_of(bear.getHoldPositionList(), hasIce); });
    if (uncovered.empty()) return false;

    for (ItemBearBottomIce* bear : uncovered) collect(*bear);
    collectBearWaitTime = MatchConfig::Cof_MatchTime_ItemBearBottomIce;
    return true;
}

void BearBottomIceControl::collect(ItemBearBottomIce& bear) {
    MatchControl& matches = GameDirector::getInstance().getMatchControl();
    matches.itemIntoMatchStart(&bear, MatchInfoDef(MatchType_None, MatchWay_Normal));
    // Leaving the record at once keeps the next check from collecting the same bear again.
    level.removeElementRecord(&bear);
    if (MatchConfig::Cof_IceBearCollectImmediately) return;
    for (CoordinateInt cell : bear.getHoldPositionList()) matches.increaseWaitMatchPos(cell);
}

}  // namespace MatchThree
