// The board and the level state of one battle, shared by the level reader and every control.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/board/blocks/pieces.h"
#include "engine/board/cells/match_item.h"
#include "engine/board/cells/match_tile.h"
#include "engine/board/element_records.h"
#include "engine/board/items.h"
#include "engine/board/match_swap.h"
#include "engine/board/pool/block_runs.h"
#include "engine/board/pool/generators.h"
#include "engine/board/records.h"
#include "engine/board/support/grid.h"
#include "engine/board/support/lists.h"
#include "engine/board/support/ordered_map.h"
#include "engine/board/support/safe_number.h"

namespace MatchThree {

// Something cannot stand where it was asked to. The message names the cell.
class BoardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using CellList = std::vector<CoordinateInt>;

// The enabled colours as randomGetPiecesType reads them: of the first 64 colours of the pool's order, by their place
// there. With more, each draw reads the flags.
struct ColourDraw {
    bool controlProbability = false;
    uint64_t enabled = 0;
    size_t enabledCount = 0;
    bool manyColours = false;
};

// What randomGetPiecesType answers when the level enables no colour.
inline constexpr auto kNoColour = static_cast<PiecesType>(-1);

// The size, the zones and the generators belong to the class, so a process plays one battle at a time.
// The bodies are in pool/, by concern.
class MatchDataPool : public PoolGenerators, public std::enable_shared_from_this<MatchDataPool> {
public:
    // Sets the size back to 9x9. There are no cells until initData.
    MatchDataPool();

    // Builds an empty board of TotalNumColumns by TotalNumRows and resets the level's state.
    void initData();
    // Once the level is read: limits, counted targets and gravity lines. Throws BoardError (see setTotalMoveLine).
    void initGameStart();

    // Ownership

    // A new block that lives as long as the pool and is not yet on the board.
    template <typename Block, typename... Args>
    Block* make(Args&&... args) {
        return static_cast<Block*>(blocks_.emplace_back(std::make_unique<Block>(std::forward<Args>(args)...)).get());
    }

    // A pointer to something of this pool that keeps the pool alive. The pool must be owned by a shared_ptr.
    template <typename Part>
    std::shared_ptr<Part> share(Part* part) {
        return part ? std::shared_ptr<Part>(shared_from_this(), part) : nullptr;
    }

    // Cells

    // Null for an empty cell and off the board.
    Pieces* piecesAt(int32_t column, int32_t row) const {
        return _chessBoard.contains(column, row) ? _chessBoard(column, row) : nullptr;
    }
    Pieces* piecesAt(CoordinateInt cell) const { return piecesAt(cell.column, cell.row); }

    // Null for a hole and off the board.
    const MatchTile* tileAt(int32_t column, int32_t row) const {
        return _tiles.contains(column, row) && _tiles(column, row) ? &*_tiles(column, row) : nullptr;
    }
    const MatchTile* tileAt(CoordinateInt cell) const { return tileAt(cell.column, cell.row); }

    // An empty stack off the board. To change a stack, use addItemAtColumnRow and removeItemFromCell, or _items.
    const MatchItem& itemsAt(int32_t column, int32_t row) const {
        return _items.contains(column, row) ? _items(column, row) : kNoItems;
    }
    const MatchItem& itemsAt(CoordinateInt cell) const { return itemsAt(cell.column, cell.row); }

    static int32_t getEncodeColumnRow(int32_t column, int32_t row) { return row + column * TotalNumRows; }
    static CoordinateInt getDecodeColumnRow(int32_t code) { return {code / TotalNumRows, code % TotalNumRows}; }

    // The centre of a cell in board space.
    MatchVec2 pointForColumnRow(int32_t column, int32_t row) const;
    MatchVec2 pointForColumnRow(CoordinateInt cell) const { return pointForColumnRow(cell.column, cell.row); }

    // Zones

    static bool isValidColumnRow(int32_t column, int32_t row) {
        return column >= S_StartColumn && column <= S_EndColumn && row >= S_StartRow && row <= S_EndRow;
    }
    static bool isValidColumnRow(CoordinateInt cell) { return isValidColumnRow(cell.column, cell.row); }

    // Without includeOverLap, cells that also lie in the zone of an earlier focus point are left out.
    bool isMatchZoneColumnRow(int32_t column, int32_t row, bool includeOverLap = true) const {
        if (column < MZ_StartColumn || column > MZ_EndColumn || row < MZ_StartRow || row > MZ_EndRow) return false;
        return includeOverLap || !isInEarlierFocusZone(column, row);
    }
    bool isMatchZoneColumnRow(CoordinateInt cell, bool includeOverLap = true) const {
        return isMatchZoneColumnRow(cell.column, cell.row, includeOverLap);
    }
    bool isExistTileMatchZone(int32_t column, int32_t row) const {
        return isMatchZoneColumnRow(column, row) && tileAt(column, row) != nullptr;
    }
    bool isInFixedFocusZoneColumnRow(int32_t column, int32_t row, int32_t focusIndex) const;

    void addFocusPointInOverSizeChessboard(int32_t column, int32_t row);
    // Makes the match zone that of a focus point, cut to the board. An index without a point is ignored.
    void changeFocusPoint(int32_t focusIndex);
    int32_t currentFocusIndex() const { return currentFocusIndex_; }
    static void expandMatchZoneToWholeChessbard();

    // Reservations and locks, each taken and released in pairs. Cells off the board are ignored.

    void increaseStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state, int32_t times = 1);
    // Does nothing to a counter that was never raised, but may take any other below 0.
    void decreaseStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state, int32_t times = 1);
    int32_t stateCountAt(int32_t column, int32_t row, ChessBoardStateEnum state) const {
        return hasCounter(column, row, state) ? _stateInChessBoard(column, row)[state].value_or(0) : 0;
    }
    bool getExistStateAtColumnRow(int32_t column, int32_t row, ChessBoardStateEnum state) const {
        return stateCountAt(column, row, state) > 0;
    }

    void increaseGlobalDropLock() { ++globalLockDropTimes_; }
    void decreaseGlobalDropLock() { --globalLockDropTimes_; }
    bool isGlobalDropLocked() const { return globalLockDropTimes_ > 0; }
    void increaseGlobalSwapLock() { ++globalLockSwapTimes_; }
    void decreaseGlobalSwapLock() { --globalLockSwapTimes_; }
    bool isGlobalSwapLocked() const { return globalLockSwapTimes_ > 0; }

    // The generators (in PoolGenerators) and the colour count as they are when the process starts.
    static void resetProcessState();

    // Pieces

    // By the level's weights when controlProbability is set and a row applies, else among the enabled colours.
    PiecesType randomGetPiecesType(bool controlProbability) const { return drawColour(colourDraw(controlProbability)); }
    // What randomGetPiecesType reads of the enabled colours, worked out once for many draws while none of the
    // colours' flags changes, as through an opening fill.
    ColourDraw colourDraw(bool controlProbability) const;
    PiecesType drawColour(const ColourDraw& draw) const;

    // Creates, places, indexes and records a piece. Throws BoardError off the board.
    Pieces* createPiecesAtColumnRow(int32_t column, int32_t row, PiecesType piecesType,
                                    PiecesEffectType effectType = PiecesEffect_None, int32_t level = 0);
    // Puts a piece, or null, into a cell and at its centre. The piece's former cell is left as it is.
    void addPiecesAtColumnRow(Pieces* pieces, int32_t column, int32_t row);
    // Clears the piece's cell and forgets the piece, which stays valid. Null is ignored.
    void deletePieces(Pieces* pieces);
    // Deletes pieces that nothing else refers to, such as those of a rejected fill, and reuses their memory, the last
    // first. The same as deleting them one by one, but in one pass over the records, as a fill may be rejected
    // thousands of times on a large board. Null is ignored.
    void recyclePieces(std::span<Pieces* const> pieces);
    Pieces* getPiecesWithID(uint64_t id) const { return piecesNumberCache.valueOr(id); }
    // Whether the initial fill leaves the cell empty.
    bool isEmptyPiecesAtColumnRow(int32_t column, int32_t row) const;

    // Items and records

    // Creates, places and records the item of a kind. Null for kinds that make no item. Throws BoardError when the
    // cell, a quarter, a bear's cell or a conveyor's target is off the board.
    ItemBase* createElementAtColumnRow(int32_t column, int32_t row, MyElement type, int32_t level,
                                       int32_t optionProperty_1 = 0, int32_t optionProperty_2 = 0);
    // These three leave the records alone. Adding throws BoardError off the board.
    void addItemAtColumnRow(ItemBase* item, int32_t column, int32_t row);
    void addItemsAtColumnRow(const std::vector<ItemBase*>& items, int32_t column, int32_t row);
    bool removeItemFromCell(const ItemBase* item);

    void recordElement(BlockBase* block);
    void removeElementRecord(const BlockBase* block);
    // The record list itself; null for a kind that is not recorded.
    BlockList* getElementList(MyElement kind) { return recordElementMap.find(kind); }
    // The same as objects of the kind's class, for a range-for.
    template <typename Block = BlockBase>
    BlockView<Block> elements(MyElement kind) const {
        return BlockView<Block>(recordElementMap[kind]);
    }
    int32_t getElementCount(MyElement kind) const { return static_cast<int32_t>(recordElementMap[kind].size()); }
    int32_t getElementCountInMatchZone(MyElement kind) const;
    bool checkElementExistInRecord(MyElement kind) const { return !recordElementMap[kind].empty(); }
    bool getCreateElementPossibleInGiftPieces(MyElement kind) const;

    // Gravity lines. A line runs from its end, where pieces rest, back to its start.

    // Throws BoardError for a portal or a road end on a hole, and for a loop through a portal.
    void setTotalMoveLine();
    void clearStartEndTagInMatchTile();
    void setTansmitTagOnTile();
    void findFinalPosList(CellList& list) const;
    // The lines that end at a cell.
    void findMoveLine(int32_t column, int32_t row, std::vector<CellList>& moveLineList) const;
    // Replaces the list by the cells that feed a cell: a portal's entry first, then the neighbours.
    void findSourceColumnRow(int32_t column, int32_t row, CellList& sourcePosList) const;
    // The cell that a piece moves to next.
    std::optional<CoordinateInt> findTargetColumnRow(int32_t column, int32_t row) const;
    // Appends, for each line through a cell, the part from that cell upstream as far as the match zone reaches.
    void findSourceMoveLine(int32_t column, int32_t row, std::vector<CellList>& moveLineList) const;
    // (0, 0) for a hole.
    CoordinateInt getMoveDirection(int32_t column, int32_t row) const {
        const MatchTile* tile = tileAt(column, row);
        return tile ? tile->TileDirection : CoordinateInt();
    }
    bool isEndPosInMoveLine(int32_t column, int32_t row) const;
    bool isStartPosInMoveLine(int32_t column, int32_t row) const;

    static bool isContainCoordinate(const CellList& list, CoordinateInt cell) { return contains(list, cell); }
    static bool isContainCoordinate(const CellList& list, int32_t column, int32_t row) {
        return contains(list, CoordinateInt(column, row));
    }
    static void removeSameCoordinate(CellList& operateList, const CellList& mirrorList);

    // Swaps and neighbours

    // The global swap lock is not consulted.
    bool isPiecesCouldSwap(const Pieces* pieces) const;
    // Exchanges cells and positions.
    void performSwap(Pieces* piecesA, Pieces* piecesB);
    void performSwap(const MatchSwap& swap) { performSwap(swap.PiecesA, swap.PiecesB); }

    // The fence on a side of a cell, whichever of the two cells holds it.
    ItemFence* getItemFence(int32_t column, int32_t row, CoordinateInt direction) const;
    bool checkItemFenceExist(int32_t column, int32_t row, CoordinateInt direction) const {
        return getItemFence(column, row, direction) != nullptr;
    }

    // These append neighbours that lie in the match zone, holes included. With checkFenceBlock and FenceBreakMatch
    // they leave out those behind a fence.
    void getSingleRoundPos(CoordinateInt fixedPos, CellList& getPosList, bool checkFenceBlock) const;
    void getSingleTopDownPos(CoordinateInt fixedPos, CellList& getPosList, bool checkFenceBlock) const;
    void getSingleLeftRightPos(CoordinateInt fixedPos, CellList& getPosList, bool checkFenceBlock) const;
    // The ring around a group, each cell once.
    void getMultipleRoundPos(const CellList& fixedPosList, CellList& getPosList, bool checkFenceBlock) const;

    static bool checkTwoPosAdjacent(CoordinateInt posA, CoordinateInt posB);
    static bool checkTwoPosAdjacent(int32_t columnA, int32_t rowA, int32_t columnB, int32_t rowB) {
        return checkTwoPosAdjacent({columnA, rowA}, {columnB, rowB});
    }
    // Direction_None unless the cells share a row or a column.
    static DirectionTypeEnum getDirectionWithTwoPos(CoordinateInt posA, CoordinateInt posB);
    // Replaces the list by the cells of a bear whose top left is pos.
    static void getBearBottomIceHoldPosList(CoordinateInt pos, int32_t level, bool rotate, CellList& holdPosList);

    // Missions, statistics and limits

    // Uses one move, posts MsgStepConsume, and asks for the collectables and chameleons that are due.
    void consumeStep();
    void decreaseRemainTime(float dTime);

    // True when a mission advanced.
    bool completeNormalPiecesCollectMission(PiecesType piecesType, PiecesEffectType piecesEffect, int32_t column,
                                            int32_t row, int32_t option_1);
    void completeEffectPiecesCollectMission(PiecesEffectType piecesEffect, int32_t column, int32_t row);
    // After the hit has been applied.
    void completeItemMatchMission(const ItemBase* item, int32_t column, int32_t row);
    void completeFixedTypeMission(MissionTypeEnum missionType, int32_t column, int32_t row);
    // Sets the progress of a mission, if the level has it.
    void initMissionCompleteNum(MissionTypeEnum missionType, int32_t number);
    void increaseFixedTypeStatistic(StatisticTypeEnum type, int32_t number) { statisticList[type] += number; }

    bool checkMissionComplete() const;
    bool checkMissionPossible() const;
    bool checkLimitOver() const;
    // -1 when the level has no such mission.
    int32_t getFixedMissionTarget(MissionTypeEnum type) const { return missionTargetList.valueOr(type, -1); }
    // The level has the mission and it is not yet met.
    bool isMissionOpen(MissionTypeEnum type) const;
    // The mission to collect this colour is open.
    bool checkPiecesTypeInMission(PiecesType piecesType) const;

    int32_t getCollectMissionCollectedNum() const;
    int32_t getCollectMissionCurrentNum() const;
    int32_t getCollectMissionTotalNeedNum() const;
    // A collect mission that needs more collectables than are on the board; Mission_None, and no draw, without one.
    MissionTypeEnum randomGetMissionCollectType() const;

    static PiecesType getPiecesTypeWithMissionType(MissionTypeEnum missionType);
    static PiecesType getPiecesTypeOfCollectMissionType(MissionTypeEnum missionType);
    static MissionTypeEnum getCollectMissionTypeOfPiecesType(PiecesType piecesType);

    // Told the seconds of Cof_CompleteMissionDelayTimeInfo whenever such a mission advances. The director sets it.
    std::function<void(float)> onMissionDelay;

    // The largest board that a level or a script may ask for.
    static constexpr int32_t MostSide = 256;
    static constexpr int32_t MostCells = 4096;
    static constexpr bool isBoardSize(int64_t columns, int64_t rows) {
        return columns >= 1 && rows >= 1 && columns <= MostSide && rows <= MostSide && columns * rows <= MostCells;
    }

    // The size; the whole board and the match zone, both inclusive; the number of enabled colours.
    static inline int32_t TotalNumColumns = 9;
    static inline int32_t TotalNumRows = 9;
    static inline int32_t S_StartColumn = 0;
    static inline int32_t S_EndColumn = 0;
    static inline int32_t S_StartRow = 0;
    static inline int32_t S_EndRow = 0;
    static inline int32_t MZ_StartColumn = 0;
    static inline int32_t MZ_EndColumn = 0;
    static inline int32_t MZ_StartRow = 0;
    static inline int32_t MZ_EndRow = 0;
    static inline int32_t S_TotalColor = 0;

    // The board.
    MatchVec2 CenterPos;
    Grid<PiecesSlot> _chessBoard;
    Grid<std::optional<MatchTile>> _tiles;
    Grid<MatchItem> _items;
    // Indexed by ChessBoardStateEnum; a counter exists once it has been raised.
    using CellStates = std::array<std::optional<int32_t>, 3>;
    Grid<CellStates> _stateInChessBoard;
    CellList totalFinalPosList;
    std::vector<CellList> totalMoveLineList;
    // How often the lines have been found, so that what is kept of them can tell that they are the same.
    uint64_t moveLinesFound = 0;
    CellList focusPointWithOverSizeChessboard;

    // What is on it.
    ElementRecords recordElementMap;
    OrderedMap<uint64_t, Pieces*> piecesNumberCache;
    // Mirror copies of the pieces and items that are passing through portals.
    BlockList transmitCopyList;
    // Matched gifts that have not yet turned into their element.
    std::vector<Pieces*> giftPiecesMatchNoneHandleList;

    // Limits (0 for none) and score.
    MissionLimitTypeEnum MissionLimitType = MissionLimit_None;
    SafeInt TimeLimit;
    SafeInt StepLimit;
    SafeInt OneStarScore;
    SafeInt TwoStarScore;
    SafeInt ThreeStarScore;
    SafeInt CurrentScore;
    SafeInt MoveStep;
    SafeInt RemainStep;
    SafeFloat RemainTime;

    // Missions.
    OrderedMap<MissionTypeEnum, int32_t> missionTargetList;
    OrderedMap<MissionTypeEnum, int32_t> missionProgressList;
    // The target is whatever the board holds at the start.
    bool NeedRemoveAllChocolate = false;
    bool NeedRemoveAllMarshmallow = false;
    bool IsCollectMission = false;
    // The move at which the n-th collectable is due, n from 1.
    OrderedMap<int32_t, int32_t> collectExpectList;
    // Collectables now on the board, and the fewest to keep there.
    OrderedMap<MissionTypeEnum, int32_t> collectCurrentList;
    int32_t CollectMinNum = 1;

    // What this frame has to report.
    std::vector<RecordScore> scoreRecordList;
    std::vector<RecordMission> missionRecordList;
    OrderedMap<StatisticTypeEnum, int32_t> statisticList;

    // Colours.
    std::vector<PiecesType> NormalPiecesTypeOrder{PiecesType_A, PiecesType_B, PiecesType_C,      PiecesType_D,
                                                  PiecesType_E, PiecesType_F, PiecesType_Balloon};
    OrderedMap<PiecesType, bool> normalPiecesTypeEnable;
    // Colours that a colour bomb is already clearing.
    OrderedMap<PiecesType, bool> normalPiecesTypeColorAim;
    // Rows of the first move they apply to, then a weight for each colour; the latest row first.
    std::vector<std::vector<int32_t>> colorProbabilityList;

    // What the level places at the start.
    std::vector<RecordPiecesEffect> recordAddEffectList;
    // Specials for random cells with their counts, and a working copy.
    std::vector<std::pair<PiecesEffectType, int32_t>> randomAddEffectList;
    std::vector<std::pair<PiecesEffectType, int32_t>> randomAddEffectCopyList;
    CellList recordEmptyList;
    CellList recordWellSetPiecesPosList;
    // Entry i holds the count and the rotation of the bears of level i + 1.
    std::vector<std::pair<int32_t, int32_t>> randomBearDataList;
    CellList couldRandomBearPosList;
    std::vector<std::vector<MultiCBRandomEle>> multiCBRandomElementConfigList;
    std::vector<FenceRecord> fenceRecordList;

    // What the spawners create.
    // By the code of a spawner's cell: the pieces that it creates first. A deque, as play takes them off the front.
    OrderedMap<int32_t, std::deque<std::pair<PiecesType, PiecesEffectType>>> fixedDropOutDataList;
    OrderedMap<MyElement, ElementDropControlData> elementDropControlInfoMap;
    // Every ChameleonStep moves, ChameleonNum chameleons are due.
    int32_t ChameleonStep = 0;
    int32_t ChameleonNum = 0;
    int32_t NeedCreateChameleonNum = 0;
    int32_t NeedCreateCollectNum = 0;

    // The level's rules for obstacles.
    // The most pieces that a hatching egg replaces.
    int32_t EggCreateNum = 4;
    int32_t MagicboxMatchNum = 0;
    std::vector<std::pair<MyElement, int32_t>> magicboxMatchPriorityList;
    std::vector<GiftPiecesRandomEle> giftRandomDataList;
    // What a fish may aim at besides mission targets.
    std::vector<MyElement> findTargetFixedOtherElementList;
    // Effects break fences; fences stop splashes.
    bool FenceMatchEnable = false;
    bool FenceBreakMatch = false;
    bool ExistFenceThisRound = false;
    // Every jam that was ever created.
    int32_t ExistJamNum = 0;
    // The double-fish booster is active.
    bool DoubleAmountFish = false;

    // What has happened in this turn.
    bool HavePiecesObstacleMatched = false;
    bool HadChocolateMatched = false;
    bool HadWhiteChocMatched = false;
    bool HadMarshmallowMatched = false;
    int32_t CreateChocolateNum = 0;
    int32_t CreateWhiteChocNum = 0;
    int32_t CreateMarshmallowNum = 0;
    bool SkillStrikedThisRound = false;

private:
    static inline const MatchItem kNoItems;

    void buildCells();
    void resetLevelState();
    Pieces* newPieces();
    bool isInEarlierFocusZone(int32_t column, int32_t row) const;
    bool hasCounter(int32_t column, int32_t row, ChessBoardStateEnum state) const {
        return _stateInChessBoard.contains(column, row) && static_cast<size_t>(state) < std::tuple_size_v<CellStates>;
    }
    bool advanceMission(MissionTypeEnum mission, int32_t amount, CoordinateInt cell, int32_t option = 0);

    std::vector<std::unique_ptr<BlockBase>> blocks_;
    BlockRuns<Pieces> pieces_;  // those of newPieces, by far the most made: a refill makes one for each cell it fills
    std::vector<Pieces*> sparePieces_;
    int32_t globalLockDropTimes_ = 0;
    int32_t globalLockSwapTimes_ = 0;
    int32_t currentFocusIndex_ = 0;
};

}  // namespace MatchThree
