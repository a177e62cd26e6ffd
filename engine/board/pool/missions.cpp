// MatchDataPool: missions, statistics, and the use of moves and time.
#include <algorithm>
#include <limits>

#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages/msg_dispatch.h"
#include "engine/board/messages/object_cache.h"

namespace MatchThree {

namespace {

// What collecting a piece counts towards.
struct PieceCredit {
    // The defaults carry meaning: lookUp answers a default row when no key matches, and a row that
    // leaves out its statistic gets Statistic_None, which callers test for before they count.
    PiecesType type = PiecesType_None;
    MissionTypeEnum mission = Mission_None;
    StatisticTypeEnum statistic = Statistic_None;
};

// checkPiecesTypeInMission and getPiecesTypeWithMissionType read this table alone, so a balloon
// passes for a colour there, while collectables and obstacles are not found.
constexpr PieceCredit kColourCredits[] = {
    {PiecesType_A, Mission_ColorA, Statistic_PiecesA},        {PiecesType_B, Mission_ColorB, Statistic_PiecesB},
    {PiecesType_C, Mission_ColorC, Statistic_PiecesC},        {PiecesType_D, Mission_ColorD, Statistic_PiecesD},
    {PiecesType_E, Mission_ColorE, Statistic_PiecesE},        {PiecesType_F, Mission_ColorF, Statistic_PiecesF},
    {PiecesType_Balloon, Mission_Balloon, Statistic_Balloon},
};

// These rows name no statistic, so collecting such a piece moves its mission only.
// sumOfCollectMissions lists the same two missions by hand, and a new row must be added there too.
constexpr PieceCredit kCollectableCredits[] = {
    {PiecesType_CollectA, Mission_CollectA},
    {PiecesType_CollectB, Mission_CollectB},
};

constexpr PieceCredit kObstacleCredits[] = {
    {PiecesType_Liquorice, Mission_Liquorice, Statistic_PiecesObstacle},
    {PiecesType_Walnut, Mission_Walnut, Statistic_Walnut},
};

// WhenDestroyed credits the call that finds the item's level at 0 or below; EachHit credits every
// call, whatever level is left.
enum class Counts { WhenDestroyed, EachHit };

// What hitting an item counts towards.
struct ItemCredit {
    ItemTypeEnum type = ItemType_None;
    Counts when = Counts::WhenDestroyed;
    MissionTypeEnum mission = Mission_None;
    StatisticTypeEnum statistic = Statistic_None;
};

// Each item type has one row, though two types may feed the same mission, as both kinds of
// chocolate do. The row for ItemType_Fly holds its usual mission, which completeItemMatchMission
// replaces at level 2.
constexpr ItemCredit kItemCredits[] = {
    {ItemType_IceCake, Counts::WhenDestroyed, Mission_Ice, Statistic_Ice},
    {ItemType_Snow, Counts::WhenDestroyed, Mission_Snow, Statistic_Snow},
    {ItemType_Chocolate, Counts::EachHit, Mission_Chocolate, Statistic_Chocolate},
    {ItemType_WhiteChoc, Counts::WhenDestroyed, Mission_Chocolate, Statistic_Chocolate},
    {ItemType_Fly, Counts::EachHit, Mission_FirstLevelFly},
    {ItemType_ColourStone, Counts::WhenDestroyed, Mission_ColourStone, Statistic_ColorStone},
    {ItemType_BearBottomIce, Counts::EachHit, Mission_BearBottomIce, Statistic_CollectBear},
    {ItemType_Marshmallow_Lump, Counts::WhenDestroyed, Mission_Marshmallow, Statistic_Marshmallow},
    {ItemType_BearInHoney, Counts::EachHit, Mission_BearInHoney},
    {ItemType_HardStone, Counts::WhenDestroyed, Mission_HardStone},
    {ItemType_Lamp, Counts::WhenDestroyed, Mission_Lamp},
    {ItemType_FruitDish, Counts::EachHit, Mission_FruitDish},
};

// The statistic that goes with the mission of a combination.
struct SwapCredit {
    MissionTypeEnum mission = Mission_None;
    StatisticTypeEnum statistic = Statistic_None;
};

constexpr SwapCredit kSwapCredits[] = {
    {Mission_SwapHorVer, Statistic_LineWithLine},     {Mission_SwapBombHorVer, Statistic_WrapWithLine},
    {Mission_SwapBombBomb, Statistic_WrapWithWrap},   {Mission_SwapColorHorVer, Statistic_ColorWithLine},
    {Mission_SwapColorBomb, Statistic_ColorWithWrap}, {Mission_SwapColorColor, Statistic_ColorWithColor},
    {Mission_SwapFishHorVer, Statistic_FishWithLine}, {Mission_SwapFishBomb, Statistic_FishWithWrap},
    {Mission_SwapFishFish, Statistic_FishWithFish},   {Mission_SwapColorFish, Statistic_ColorWithFish},
};

// The row with that key, or a row that counts towards nothing.
template <typename Row, size_t Size, typename Key>
Row lookUp(const Row (&table)[Size], Key Row::*column, Key key) {
    // The first matching row wins, so a key that is used for lookup should stand only once in its
    // table.
    for (const Row& row : table) {
        if (row.*column == key) return row;
    }
    return {};
}

PieceCredit creditOf(PiecesType type) {
    // A mission of Mission_None is the sign of a miss that sends the search on to the next table.
    // This works because every row in the three tables names a mission.
    PieceCredit credit = lookUp(kColourCredits, &PieceCredit::type, type);
    if (credit.mission == Mission_None) credit = lookUp(kCollectableCredits, &PieceCredit::type, type);
    if (credit.mission == Mission_None) credit = lookUp(kObstacleCredits, &PieceCredit::type, type);
    return credit;
}

MissionTypeEnum missionOf(PiecesEffectType effect) {
    switch (effect) {
        case PiecesEffect_Vertical:
        case PiecesEffect_Horizontal: return Mission_EffectHorVer;
        case PiecesEffect_Bomb: return Mission_EffectBomb;
        case PiecesEffect_Color: return Mission_EffectColor;
        default: return Mission_None;
    }
}

int32_t sumOfCollectMissions(const OrderedMap<MissionTypeEnum, int32_t>& counts) {
    // Added in 64 bits and then capped: two targets of 2,000,000,000 give 2,147,483,647 instead of
    // overflowing.
    const int64_t sum = int64_t{counts.valueOr(Mission_CollectA)} + counts.valueOr(Mission_CollectB);
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void MatchDataPool::consumeStep() {
    MoveStep += 1;
    RemainStep -= 1;
    // One cached message is refilled for every move, so a reference kept to it shows the latest
    // move. The counters change first, and the message carries their new values.
    MsgStepConsume& message = ObjectCache::INS()._MsgStepConsume;
    message = MsgStepConsume(1, MoveStep, RemainStep);
    post(message);

    // collectExpectList maps the ordinal of a collectable to the move on which it is due. With 2
    // collected and 1 current, entry 4 is read; if it holds 10, one more is requested on move 10
    // and on no other.
    const int32_t collectables = getCollectMissionCollectedNum() + getCollectMissionCurrentNum();
    const int32_t* dueAt = collectExpectList.find(collectables + 1);
    if (dueAt && *dueAt == MoveStep && collectables < getCollectMissionTotalNeedNum()) ++NeedCreateCollectNum;

    // The test for a positive ChameleonStep also keeps the remainder from dividing by zero. With a
    // step of 3 and a number of 2, moves 3 and 6 ask for 2 and the moves between set the request
    // back to 0, so it does not pile up as NeedCreateCollectNum does.
    if (ChameleonStep > 0 && ChameleonNum > 0)
        NeedCreateChameleonNum = MoveStep % ChameleonStep == 0 ? ChameleonNum : 0;
}

void MatchDataPool::decreaseRemainTime(float dTime) {
    // Stops at zero: 0.25 left and a dTime of 0.5 give 0, not -0.25. Under another kind of limit
    // the time stands still.
    if (MissionLimitType == MissionLimit_Time && RemainTime > 0.0f) RemainTime = std::max(RemainTime - dTime, 0.0f);
}

// The one way in which collecting adds to progress. The answer tells whether the mission was open,
// not whether it is now finished.
bool MatchDataPool::advanceMission(MissionTypeEnum mission, int32_t amount, CoordinateInt cell, int32_t option) {
    if (mission == Mission_None || !isMissionOpen(mission)) return false;
    int32_t& progress = missionProgressList[mission];
    // Progress never passes the target here: at 9 of 10, an amount of 2 adds 1, and the record
    // below also says 1.
    amount = std::min(amount, missionTargetList[mission] - progress);
    progress += amount;
    missionRecordList.emplace_back(cell.column, cell.row, mission, amount).option_1 = option;

    const auto& delays = MatchConfig::Cof_CompleteMissionDelayTimeInfo;
    // The callback runs at each advance of a mission that has a configured delay, not just at the
    // one that completes it.
    if (const auto delay = delays.find(mission); delay != delays.end() && onMissionDelay) {
        onMissionDelay(static_cast<float>(delay->second));
    }
    return true;
}

bool MatchDataPool::completeNormalPiecesCollectMission(PiecesType piecesType, PiecesEffectType piecesEffect,
                                                       int32_t column, int32_t row, int32_t option_1) {
    // Leaves before the statistic as well as the mission, so a gift counts towards neither.
    if (piecesEffect == PiecesEffect_Gift) return false;
    const int32_t amount = itemsAt(column, row).isHaveFixedItem(Ele_DoubleBox) ? 2 : 1;
    const PieceCredit credit = creditOf(piecesType);
    // The statistic takes the full amount even when the mission is closed, absent or nearly done.
    // A piece in a double box at 9 of 10 adds 2 here and 1 to the mission.
    if (credit.statistic != Statistic_None) increaseFixedTypeStatistic(credit.statistic, amount);
    return advanceMission(credit.mission, amount, {column, row}, option_1);
}

void MatchDataPool::completeEffectPiecesCollectMission(PiecesEffectType piecesEffect, int32_t column, int32_t row) {
    advanceMission(missionOf(piecesEffect), 1, {column, row});
}

// The item must not be null. Its level is read as it stands now, so the call belongs after the hit
// has been applied.
void MatchDataPool::completeItemMatchMission(const ItemBase* item, int32_t column, int32_t row) {
    ItemCredit credit = lookUp(kItemCredits, &ItemCredit::type, item->ItemType);
    if (credit.when == Counts::WhenDestroyed && item->ItemLevel() > 0) return;
    if (item->ItemType == ItemType_Fly && item->ItemLevel() == 2) credit.mission = Mission_SecondLevelFly;
    if (credit.statistic != Statistic_None) increaseFixedTypeStatistic(credit.statistic, 1);
    // Only a colour stone passes its colour on as the record's option; other items pass
    // PiecesType_None.
    const auto* stone = item->as<ItemColourStone>();
    advanceMission(credit.mission, 1, {column, row}, stone ? stone->MatchPiecesType : PiecesType_None);
}

// A mission without a row in kSwapCredits still advances; it just moves no statistic.
void MatchDataPool::completeFixedTypeMission(MissionTypeEnum missionType, int32_t column, int32_t row) {
    const SwapCredit credit = lookUp(kSwapCredits, &SwapCredit::mission, missionType);
    if (credit.statistic != Statistic_None) increaseFixedTypeStatistic(credit.statistic, 1);
    advanceMission(missionType, 1, {column, row});
}

// Overwrites the progress without a cap, a record or a delay, and ignores missions that the level
// does not ask for.
void MatchDataPool::initMissionCompleteNum(MissionTypeEnum missionType, int32_t number) {
    if (missionTargetList.contains(missionType)) missionProgressList[missionType] = number;
}

// Not open means either reached or never asked for; callers that must tell the two apart have to
// look at missionTargetList.
bool MatchDataPool::isMissionOpen(MissionTypeEnum type) const {
    const int32_t* target = missionTargetList.find(type);
    return target && missionProgressList.valueOr(type) < *target;
}

bool MatchDataPool::checkMissionComplete() const {
    if (missionTargetList.empty()) {
        // Without missions the level is won on score, once the limit has run out.
        // MissionLimit_None is ruled out first because checkLimitOver answers true for it.
        return MissionLimitType != MissionLimit_None && checkLimitOver() && CurrentScore >= OneStarScore;
    }
    return std::none_of(missionTargetList.begin(), missionTargetList.end(),
                        [&](const auto& target) { return isMissionOpen(target.first); });
}

bool MatchDataPool::checkMissionPossible() const {
    // Chocolate is the one mission tested: while it is open, some chocolate, white chocolate or
    // chocolate machine must remain on record. In every other case the answer is true.
    return !isMissionOpen(Mission_Chocolate) || checkElementExistInRecord(Ele_Chocolate) ||
           checkElementExistInRecord(Ele_WhiteChoc) || checkElementExistInRecord(Ele_ChocMachine);
}

bool MatchDataPool::checkLimitOver() const {
    switch (MissionLimitType) {
        case MissionLimit_Step: return RemainStep <= 0;
        case MissionLimit_Time: return RemainTime <= 0.0f;
        default: return true;
    }
}

bool MatchDataPool::checkPiecesTypeInMission(PiecesType piecesType) const {
    const MissionTypeEnum mission = lookUp(kColourCredits, &PieceCredit::type, piecesType).mission;
    return mission != Mission_None && isMissionOpen(mission);
}

int32_t MatchDataPool::getCollectMissionCollectedNum() const {
    return sumOfCollectMissions(missionProgressList);
}

int32_t MatchDataPool::getCollectMissionTotalNeedNum() const {
    return sumOfCollectMissions(missionTargetList);
}

int32_t MatchDataPool::getCollectMissionCurrentNum() const {
    int32_t sum = 0;
    for (const auto& [mission, count] : collectCurrentList) sum += count;
    return sum;
}

MissionTypeEnum MatchDataPool::randomGetMissionCollectType() const {
    std::vector<MissionTypeEnum> candidates;
    for (const auto& [mission, target] : missionTargetList) {
        if (getPiecesTypeOfCollectMissionType(mission) == PiecesType_None) continue;
        // What is current counts as if already collected, so no more are offered than the target
        // needs: with a target of 5 and 2 collected, 2 current still qualifies and 3 does not.
        if (collectCurrentList.valueOr(mission) + missionProgressList.valueOr(mission) < target)
            candidates.push_back(mission);
    }
    // With no candidates randomIndex is not called, so nothing is drawn.
    return candidates.empty() ? Mission_None : candidates[randomIndex(candidates.size())];
}

// Reads the colour table backwards, from mission to piece; a mission outside it gives
// PiecesType_None.
PiecesType MatchDataPool::getPiecesTypeWithMissionType(MissionTypeEnum missionType) {
    return lookUp(kColourCredits, &PieceCredit::mission, missionType).type;
}

PiecesType MatchDataPool::getPiecesTypeOfCollectMissionType(MissionTypeEnum missionType) {
    return lookUp(kCollectableCredits, &PieceCredit::mission, missionType).type;
}

MissionTypeEnum MatchDataPool::getCollectMissionTypeOfPiecesType(PiecesType piecesType) {
    return lookUp(kCollectableCredits, &PieceCredit::type, piecesType).mission;
}

}  // namespace MatchThree
