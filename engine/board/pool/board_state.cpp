// MatchDataPool: setting up, positions, zones and the cells' counters.
#include <algorithm>
#include <cstdlib>

#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/pool/source_changes.h"

namespace MatchThree {

namespace {

// Prepares the board for a level, starts the game on it, and then answers where cells lie and
// which of them are in play. The board size must be set before initData, which builds the grids
// and resets the level's values; limits, targets and elements are filled in after it, and
// initGameStart then reads them. The size, the S_ bounds of the board and the MZ_ bounds of the
// match zone are static, so all pools share them. Changes to cells are reported to BoardChanges.
constexpr int32_t kDefaultBoardSize = 9;

// How far a focus zone reaches to each side of its point. An even size therefore gives one cell more.
CoordinateInt zoneReach() {
    // A size of 9 gives a reach of 4 and so 4 + 1 + 4 = 9 cells; a size of 8 gives the same.
    return {MatchConfig::Cof_ColumnNum / 2, MatchConfig::Cof_RowNum / 2};
}

// In 64 bits, since a level may put a focus point anywhere.
int32_t clampedSum(int64_t point, int64_t offset, int32_t lowest, int32_t highest) {
    // Clamping comes before narrowing, so the cast loses nothing: point 2 with offset -4 on a
    // range of 0 to 8 gives 0. std::clamp needs lowest not above highest, so the board must have
    // at least one column and one row.
    return static_cast<int32_t>(std::clamp<int64_t>(point + offset, lowest, highest));
}

// The bounds are inclusive: 9 columns run from 0 to 8. The S_ fields are set first because the
// last call copies them into the match zone.
void coverWholeBoard() {
    MatchDataPool::S_StartColumn = 0;
    MatchDataPool::S_StartRow = 0;
    MatchDataPool::S_EndColumn = MatchDataPool::TotalNumColumns - 1;
    MatchDataPool::S_EndRow = MatchDataPool::TotalNumRows - 1;
    MatchDataPool::expandMatchZoneToWholeChessbard();
}

template <typename... Lists>
void clearAll(Lists&... lists) {
    (lists.clear(), ...);
}

}  // namespace

MatchDataPool::MatchDataPool() {
    TotalNumColumns = kDefaultBoardSize;
    TotalNumRows = kDefaultBoardSize;
    coverWholeBoard();
}

// Resets the limits, targets and lists of the level, so whatever is set in them before this call
// is lost.
void MatchDataPool::initData() {
    coverWholeBoard();
    currentFocusIndex_ = 0;
    buildCells();
    resetLevelState();
}

void MatchDataPool::buildCells() {
    BoardChanges::noteLayout();
    SourceChanges::note();
    _chessBoard = {TotalNumColumns, TotalNumRows};
    _tiles = {TotalNumColumns, TotalNumRows};
    _items = {TotalNumColumns, TotalNumRows};
    _stateInChessBoard = {TotalNumColumns, TotalNumRows};
    for (int32_t column = 0; column < TotalNumColumns; ++column) {
        for (int32_t row = 0; row < TotalNumRows; ++row) _tiles(column, row).emplace(column, row);
    }
}

void MatchDataPool::resetLevelState() {
    MoveStep = TimeLimit = StepLimit = 0;
    CurrentScore = OneStarScore = TwoStarScore = ThreeStarScore = 0;
    globalLockDropTimes_ = globalLockSwapTimes_ = 0;
    NeedCreateCollectNum = ChameleonStep = ChameleonNum = ExistJamNum = 0;
    CollectMinNum = 1;
    EggCreateNum = 4;
    IsCollectMission = NeedRemoveAllChocolate = NeedRemoveAllMarshmallow = false;
    DoubleAmountFish = HavePiecesObstacleMatched = ExistFenceThisRound = SkillStrikedThisRound = false;
    // These two start from the configuration, not from a fixed value, and are read afresh for each
    // level.
    FenceMatchEnable = MatchConfig::Cof_FenceMatchEnable;
    FenceBreakMatch = MatchConfig::Cof_FenceBreakNormalRoundMatch;

    recordElementMap = {};
    clearAll(piecesNumberCache, transmitCopyList);
    clearAll(recordAddEffectList, randomAddEffectList, recordEmptyList, recordWellSetPiecesPosList);
    clearAll(fenceRecordList, randomBearDataList, couldRandomBearPosList);
    clearAll(missionTargetList, missionProgressList, collectExpectList, collectCurrentList);
    clearAll(magicboxMatchPriorityList, giftRandomDataList, elementDropControlInfoMap);
    clearAll(scoreRecordList, missionRecordList, statisticList);
    clearAll(colorProbabilityList, normalPiecesTypeEnable, normalPiecesTypeColorAim);
    // Runs after the clearing above, so that each of these colours has an entry that says false
    // instead of none at all.
    for (PiecesType colour : NormalPiecesTypeOrder) {
        normalPiecesTypeEnable[colour] = false;
        normalPiecesTypeColorAim[colour] = false;
    }
    findTargetFixedOtherElementList = {Ele_Snow,       Ele_Vine,      Ele_Liquorice, Ele_Waltnut,
                                       Ele_Chocolate,  Ele_WhiteChoc, Ele_Fly,       Ele_ColourStone,
                                       Ele_JellyCake,  Ele_JellyBomb, Ele_IceBrick,  Ele_Honey,
                                       Ele_BlackCandy, Ele_HardStone, Ele_Mushroom,  Ele_IceBox};
}

void MatchDataPool::initGameStart() {
    CurrentScore = MoveStep = 0;
    NeedCreateChameleonNum = CreateChocolateNum = CreateWhiteChocNum = CreateMarshmallowNum = 0;
    HadChocolateMatched = HadWhiteChocMatched = HadMarshmallowMatched = false;

    RemainStep = StepLimit;
    RemainTime = static_cast<float>(TimeLimit);
    // The step limit wins when both are set: with 20 steps and 60 seconds the game is limited by
    // steps, though RemainTime still starts at 60.
    if (StepLimit > 0) {
        MissionLimitType = MissionLimit_Step;
    } else if (TimeLimit > 0) {
        MissionLimitType = MissionLimit_Time;
    }

    if (NeedRemoveAllChocolate) {
        // Both kinds share one target, so 5 of the first and 3 of the second make 8. The elements
        // must be on the board by now, or the count comes out too low.
        missionTargetList[Mission_Chocolate] = getElementCount(Ele_Chocolate) + getElementCount(Ele_WhiteChoc);
    }
    if (NeedRemoveAllMarshmallow) missionTargetList[Mission_Marshmallow] = getElementCount(Ele_Marshmallow_Lump);
    if (ExistJamNum > 0) initMissionCompleteNum(Mission_Jam, ExistJamNum);
    ExistFenceThisRound = checkElementExistInRecord(Ele_Fence);

    // Done after the steps above, so that nothing recorded during setup is reported as part of the
    // game.
    clearAll(scoreRecordList, missionRecordList, statisticList);
    setTotalMoveLine();
}

// Gives the centre of a cell, with the board centred on CenterPos. For 9 columns of width 10
// around x = 0, left is -45, so column 0 lies at -40, column 4 at 0 and column 8 at 40.
MatchVec2 MatchDataPool::pointForColumnRow(int32_t column, int32_t row) const {
    // Rounding decides on which frame a piece lands, so the order of these sums is part of seeded games.
    const float width = MatchConfig::Cof_TileWidth;
    const float height = MatchConfig::Cof_TileHeight;
    const float left = CenterPos.x - width * static_cast<float>(TotalNumColumns) * 0.5f;
    const float bottom = CenterPos.y - height * static_cast<float>(TotalNumRows) * 0.5f;
    // The brackets matter: without them the column's part would be added to left first, which can
    // round differently.
    return {left + (width * static_cast<float>(column) + width * 0.5f),
            height * static_cast<float>(row) + height * 0.5f + bottom};
}

// Both edges count as inside, and an index without a focus point gives false. The zone is not cut
// at the board's edge, so a cell off the board can pass too. Widening before the subtraction keeps
// a distant focus point from overflowing.
bool MatchDataPool::isInFixedFocusZoneColumnRow(int32_t column, int32_t row, int32_t focusIndex) const {
    if (focusIndex < 0 || focusIndex >= std::ssize(focusPointWithOverSizeChessboard)) return false;
    const CoordinateInt focus = focusPointWithOverSizeChessboard[focusIndex];
    const CoordinateInt reach = zoneReach();
    return std::abs(int64_t{column} - focus.column) <= reach.column && std::abs(int64_t{row} - focus.row) <= reach.row;
}

// Looks only at points before the current one: at index 2 it tests 0 and 1, and at index 0 it
// returns false. A cell that also lies in the current zone still counts.
bool MatchDataPool::isInEarlierFocusZone(int32_t column, int32_t row) const {
    for (int32_t index = 0; index < currentFocusIndex_; ++index) {
        if (isInFixedFocusZoneColumnRow(column, row, index)) return true;
    }
    return false;
}

void MatchDataPool::addFocusPointInOverSizeChessboard(int32_t column, int32_t row) {
    focusPointWithOverSizeChessboard.emplace_back(column, row);
}

// An index out of range changes nothing. Near an edge the zone is cut, not shifted: on 18 columns
// with a reach of 4, a focus at column 2 gives columns 0 to 6. A focus at column 30 leaves only
// column 17.
void MatchDataPool::changeFocusPoint(int32_t focusIndex) {
    if (focusIndex < 0 || focusIndex >= std::ssize(focusPointWithOverSizeChessboard)) return;
    currentFocusIndex_ = focusIndex;
    const CoordinateInt focus = focusPointWithOverSizeChessboard[focusIndex];
    const CoordinateInt reach = zoneReach();
    MZ_StartColumn = clampedSum(focus.column, -reach.column, S_StartColumn, S_EndColumn);
    MZ_EndColumn = clampedSum(focus.column, reach.column, S_StartColumn, S_EndColumn);
    MZ_StartRow = clampedSum(focus.row, -reach.row, S_StartRow, S_EndRow);
    MZ_EndRow = clampedSum(focus.row, reach.row, S_StartRow, S_EndRow);
}

void MatchDataPool::expandMatchZoneToWholeChessbard() {
    MZ_StartColumn = S_StartColumn;
    MZ_EndColumn = S_EndColumn;
    MZ_StartRow = S_StartRow;
    MZ_EndRow = S_EndRow;
}

void MatchDataPool::increaseStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state, int32_t times) {
    if (!hasCounter(column, row, state)) return;
    // A counter that has no value yet counts from 0, so adding 2 gives it the value 2.
    std::optional<int32_t>& counter = _stateInChessBoard(column, row)[state];
    counter = counter.value_or(0) + times;
    BoardChanges::noteLayoutAt(column, row);
}

void MatchDataPool::decreaseStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state, int32_t times) {
    if (!hasCounter(column, row, state)) return;
    // A counter without a value stays without one. There is no floor at zero: taking 2 from 1
    // leaves -1, and a later increase counts on from there.
    if (std::optional<int32_t>& counter = _stateInChessBoard(column, row)[state]) *counter -= times;
    BoardChanges::noteLayoutAt(column, row);
}

}  // namespace MatchThree
