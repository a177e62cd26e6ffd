// The operations of MatchDataPool. A list that C++ passes in to be filled is a result here.
#include "client/battle/lua/engine_marshal.h"
#include "client/battle/lua/lua_engine.h"
#include "platform/script/binder.h"

namespace {

using namespace MatchThree;
using namespace engine_access;
using Pool = tf::LuaClass<MatchDataPool>;

// What needs no pool is called either way: MatchDataPool.Random() or pool:Random().
template <class Result, class... Args>
void BindShared(Pool& type, const char* name, Result (*function)(Args...)) {
    // Registers one function under the same name twice, as a static and as a method. The method
    // form takes the pool because the call syntax supplies it, then leaves it unused. The lambda
    // captures the function pointer by value, so it stays valid after BindShared has returned.
    type.Static(name, function);
    type.Method(name, [function](MatchDataPool&, Args... args) { return function(args...); });
}

// The seeds and random sources go through BindShared because they are static in the engine.
// randomGetPiecesType is a member that works on a particular pool, so it gets the method form
// alone.
void BindGenerators(Pool& type) {
    BindShared(type, "Random", &MatchDataPool::Random);
    BindShared(type, "Random_Ai", &MatchDataPool::Random_Ai);
    BindShared(type, "RandomInt", &MatchDataPool::RandomInt);
    BindShared(type, "RandomInt_Ai", &MatchDataPool::RandomInt_Ai);
    BindShared(type, "setChessBoardSeed", &MatchDataPool::setChessBoardSeed);
    BindShared(type, "setMoveAiSeed", &MatchDataPool::setMoveAiSeed);
    BindShared(type, "getFixedSeed", &MatchDataPool::getFixedSeed);
    BindShared(type, "setFixedSeed", &MatchDataPool::setFixedSeed);
    BindShared(type, "randomGetLevelWithConfig", &MatchDataPool::randomGetLevelWithConfig);
    // GetRandomList is a template, and one instance has to be named before its address can be
    // taken. Scripts therefore get the version for lists of int64_t.
    BindShared(type, "GetRandomList", &MatchDataPool::GetRandomList<std::vector<int64_t>>);
    type.Method("randomGetPiecesType", &MatchDataPool::randomGetPiecesType);
}

// Both coordinates pass RequireModest before they are packed into a single int32_t, so a refused
// column or row never reaches the packing.
int32_t Encode(int32_t column, int32_t row) {
    RequireModest(column);
    RequireModest(row);
    return MatchDataPool::getEncodeColumnRow(column, row);
}

// Gives the column first and the row second, the same order in which Encode takes them, so the two
// results can be fed straight back into getEncodeColumnRow.
std::tuple<int32_t, int32_t> Decode(int32_t code) {
    const CoordinateInt cell = MatchDataPool::getDecodeColumnRow(code);
    return {cell.column, cell.row};
}

// The engine function edits its first list in place. Here `cells` is taken by value, so the edit
// falls on a copy and the shortened copy is returned. A script must use the result, as the list it
// passed in does not change.
CellList WithoutCells(CellList cells, const CellList& unwanted) {
    MatchDataPool::removeSameCoordinate(cells, unwanted);
    return cells;
}

CellList BearCells(CoordinateInt topLeft, int32_t level, bool rotate) {
    // Both ends of the range are accepted: 0 and TotalNumColumns pass, while -1 and
    // TotalNumColumns + 1 raise a script error. The test comes first, so a bad size never reaches
    // the engine's calculation.
    if (level < 0 || level > MatchDataPool::TotalNumColumns) throw tf::ScriptError("no bear has that size");
    CellList cells;
    MatchDataPool::getBearBottomIceHoldPosList(topLeft, level, rotate, cells);
    return cells;
}

// Where template arguments are written out, they pick the overload to bind. checkTwoPosAdjacent
// and isContainCoordinate are each registered twice under one name, once for whole cells and once
// for separate numbers. A new overload needs its own BindShared line with its exact argument
// types.
void BindGeometry(Pool& type) {
    BindShared(type, "getEncodeColumnRow", &Encode);
    BindShared(type, "getDecodeColumnRow", &Decode);
    BindShared(type, "removeSameCoordinate", &WithoutCells);
    BindShared(type, "getBearBottomIceHoldPosList", &BearCells);
    BindShared(type, "getDirectionWithTwoPos", &MatchDataPool::getDirectionWithTwoPos);
    BindShared<bool, int32_t, int32_t>(type, "isValidColumnRow", &MatchDataPool::isValidColumnRow);
    BindShared<bool, CoordinateInt, CoordinateInt>(type, "checkTwoPosAdjacent", &MatchDataPool::checkTwoPosAdjacent);
    BindShared<bool, int32_t, int32_t, int32_t, int32_t>(type, "checkTwoPosAdjacent",
                                                         &MatchDataPool::checkTwoPosAdjacent);
    BindShared<bool, const CellList&, CoordinateInt>(type, "isContainCoordinate", &MatchDataPool::isContainCoordinate);
    BindShared<bool, const CellList&, int32_t, int32_t>(type, "isContainCoordinate",
                                                        &MatchDataPool::isContainCoordinate);
    // This reads the pool it is called on, so it is bound as a method and has no static form.
    type.Method("pointForColumnRow", [](const MatchDataPool& pool, int32_t column, int32_t row) {
        return pool.pointForColumnRow(column, row);
    });
}

// Changes the zone without a pool argument, so it can be bound through BindShared. The state of
// the board is checked before the zone is touched, so a refused call leaves the zone as it was.
void ExpandMatchZone() {
    Require(Needs::StillBoard);
    MatchDataPool::expandMatchZoneToWholeChessbard();
}

// Leaving out the last argument counts as true. A call with column 3 and row 4 alone therefore
// includes overlaps, and a script has to pass false explicitly to leave them out.
bool IsInMatchZone(const MatchDataPool& pool, int32_t column, int32_t row, std::optional<bool> includeOverLap) {
    return pool.isMatchZoneColumnRow(column, row, includeOverLap.value_or(true));
}

// Checked wraps a member function, and its second argument names the state in which a call is
// allowed. Adding a focus point asks for NoLevel and changing one for StillBoard. The state
// counters and the drop and swap locks name no such state, so that they can also be called in the
// course of a turn.
void BindZonesAndLocks(Pool& type) {
    BindShared(type, "expandMatchZoneToWholeChessbard", &ExpandMatchZone);
    type.Method("isMatchZoneColumnRow", &IsInMatchZone)
        .Method("isExistTileMatchZone", Checked(&MatchDataPool::isExistTileMatchZone))
        .Method("isInFixedFocusZoneColumnRow", Checked(&MatchDataPool::isInFixedFocusZoneColumnRow))
        .Method("addFocusPointInOverSizeChessboard",
                Checked(&MatchDataPool::addFocusPointInOverSizeChessboard, Needs::NoLevel))
        .Method("changeFocusPoint", Checked(&MatchDataPool::changeFocusPoint, Needs::StillBoard))
        .Method("increaseStateAtColumnRow", Checked(&MatchDataPool::increaseStateAtColumnRow))
        .Method("decreaseStateAtColumnRow", Checked(&MatchDataPool::decreaseStateAtColumnRow))
        .Method("getExistStateAtColumnRow", Checked(&MatchDataPool::getExistStateAtColumnRow))
        .Method("increaseGlobalDropLock", Checked(&MatchDataPool::increaseGlobalDropLock))
        .Method("decreaseGlobalDropLock", Checked(&MatchDataPool::decreaseGlobalDropLock))
        .Method("isGlobalDropLocked", Checked(&MatchDataPool::isGlobalDropLocked))
        .Method("increaseGlobalSwapLock", Checked(&MatchDataPool::increaseGlobalSwapLock))
        .Method("decreaseGlobalSwapLock", Checked(&MatchDataPool::decreaseGlobalSwapLock))
        .Method("isGlobalSwapLocked", Checked(&MatchDataPool::isGlobalSwapLocked));
}

// A missing effect becomes PiecesEffect_None and a missing level becomes 0, so column, row and
// type are enough for a plain piece. Both checks run before the pool is asked to create anything,
// so a refused call leaves no half-made piece.
Pieces* CreatePieces(MatchDataPool& pool, int32_t column, int32_t row, PiecesType type,
                     std::optional<PiecesEffectType> effect, std::optional<int32_t> level) {
    Require(Needs::StillBoard);
    RequireModest(level.value_or(0));
    return pool.createPiecesAtColumnRow(column, row, type, effect.value_or(PiecesEffect_None), level.value_or(0));
}

// A piece left out by the script is handed to the pool as nullptr instead of being refused here,
// which is why the parameter is optional and not a plain pointer.
void AddPieces(MatchDataPool& pool, std::optional<Pieces*> pieces, int32_t column, int32_t row) {
    Require(Needs::StillBoard);
    pool.addPiecesAtColumnRow(pieces.value_or(nullptr), column, row);
}

// Checked returns a callable, which is invoked at once with the pool as its first argument.
// Wrapping it this way keeps the same checks as a direct binding and still lets a script leave out
// either option, which then becomes 0.
ItemBase* CreateElement(MatchDataPool& pool, int32_t column, int32_t row, MyElement kind, int32_t level,
                        std::optional<int32_t> option1, std::optional<int32_t> option2) {
    return Checked(&MatchDataPool::createElementAtColumnRow, Needs::StillBoard)(
        pool, column, row, kind, level, option1.value_or(0), option2.value_or(0));
}

// Both forms of performSwap end here, the one with two pieces and the one with a MatchSwap, so the
// demand for a still board is written once and holds for both.
void Swap(MatchDataPool& pool, Pieces* piecesA, Pieces* piecesB) {
    Require(Needs::StillBoard);
    pool.performSwap(piecesA, piecesB);
}

// Copies the list, so what a script holds does not follow later changes in the pool. A null list
// gives no value at all, whereas a list that exists but has no blocks gives an empty list, and a
// script can tell the two apart.
std::optional<BlockList> ElementList(MatchDataPool& pool, MyElement kind) {
    const BlockList* list = pool.getElementList(kind);
    return list ? std::optional(*list) : std::nullopt;
}

// Entries that change blocks or their records ask for StillBoard, either through Checked or inside
// the small functions above. initData is the exception and asks for NoLevel. The lookups and
// counts at the end name no state. A new entry that alters the board belongs with the first group.
void BindObjects(Pool& type) {
    type.Method("createPiecesAtColumnRow", &CreatePieces)
        .Method("addPiecesAtColumnRow", &AddPieces)
        .Method("createElementAtColumnRow", &CreateElement)
        .Method("performSwap", &Swap)
        .Method("performSwap",
                [](MatchDataPool& pool, const MatchSwap& swap) { Swap(pool, swap.PiecesA, swap.PiecesB); })
        .Method("getElementList", &ElementList)
        .Method("initData", Checked(&MatchDataPool::initData, Needs::NoLevel))
        .Method("initGameStart", Checked(&MatchDataPool::initGameStart, Needs::StillBoard))
        .Method("deletePieces", Checked(&MatchDataPool::deletePieces, Needs::StillBoard))
        .Method("addItemAtColumnRow", Checked(&MatchDataPool::addItemAtColumnRow, Needs::StillBoard))
        .Method("addItemsAtColumnRow", Checked(&MatchDataPool::addItemsAtColumnRow, Needs::StillBoard))
        .Method("removeItemFromCell", Checked(&MatchDataPool::removeItemFromCell, Needs::StillBoard))
        .Method("recordElement", Checked(&MatchDataPool::recordElement, Needs::StillBoard))
        .Method("removeElementRecord", Checked(&MatchDataPool::removeElementRecord, Needs::StillBoard))
        .Method("getPiecesWithID", Checked(&MatchDataPool::getPiecesWithID))
        .Method("isEmptyPiecesAtColumnRow", Checked(&MatchDataPool::isEmptyPiecesAtColumnRow))
        .Method("isPiecesCouldSwap", Checked(&MatchDataPool::isPiecesCouldSwap))
        .Method("getElementCount", Checked(&MatchDataPool::getElementCount))
        .Method("getElementCountInMatchZone", Checked(&MatchDataPool::getElementCountInMatchZone))
        .Method("checkElementExistInRecord", Checked(&MatchDataPool::checkElementExistInRecord))
        .Method("getCreateElementPossibleInGiftPieces", Checked(&MatchDataPool::getCreateElementPossibleInGiftPieces))
        .Method("getItemFence", Checked(&MatchDataPool::getItemFence))
        .Method("checkItemFenceExist", Checked(&MatchDataPool::checkItemFenceExist));
}

// Adapts a search that fills a list into one that returns it. List is deduced from the member
// pointer, so searches with different list types can share this adapter. The script passes a
// column and a row, and gets the list back.
template <class List>
auto FromCell(void (MatchDataPool::*find)(int32_t, int32_t, List&) const) {
    return [find](const MatchDataPool& pool, int32_t column, int32_t row) {
        // The cell is checked before the search starts, so `find` is never called with a cell that
        // this check refuses.
        RequireOnBoard({column, row});
        List found;
        (pool.*find)(column, row, found);
        return found;
    };
}

// Around is deduced from the engine function, so one adapter serves those that start from a single
// cell and those that start from something else. The engine takes the list between its two inputs;
// the script passes just the start and checkFenceBlock.
template <class Around>
auto Neighbours(void (MatchDataPool::*find)(Around, CellList&, bool) const) {
    return [find](const MatchDataPool& pool, Around around, bool checkFenceBlock) {
        CellList found;
        (pool.*find)(around, found, checkFenceBlock);
        return found;
    };
}

// Starts from an empty list on each call, so the ends found by an earlier call are not carried
// over.
CellList LineEnds(const MatchDataPool& pool) {
    CellList ends;
    pool.findFinalPosList(ends);
    return ends;
}

// The searches go through the adapters above because they fill a list. The three entries that
// write to lines or tile tags ask for StillBoard, and the plain questions after them do not.
void BindLinesAndNeighbours(Pool& type) {
    type.Method("findFinalPosList", &LineEnds)
        .Method("findMoveLine", FromCell(&MatchDataPool::findMoveLine))
        .Method("findSourceColumnRow", FromCell(&MatchDataPool::findSourceColumnRow))
        .Method("findSourceMoveLine", FromCell(&MatchDataPool::findSourceMoveLine))
        .Method("getSingleRoundPos", Neighbours(&MatchDataPool::getSingleRoundPos))
        .Method("getSingleTopDownPos", Neighbours(&MatchDataPool::getSingleTopDownPos))
        .Method("getSingleLeftRightPos", Neighbours(&MatchDataPool::getSingleLeftRightPos))
        .Method("getMultipleRoundPos", Neighbours(&MatchDataPool::getMultipleRoundPos))
        .Method("setTotalMoveLine", Checked(&MatchDataPool::setTotalMoveLine, Needs::StillBoard))
        .Method("clearStartEndTagInMatchTile", Checked(&MatchDataPool::clearStartEndTagInMatchTile, Needs::StillBoard))
        .Method("setTansmitTagOnTile", Checked(&MatchDataPool::setTansmitTagOnTile, Needs::StillBoard))
        .Method("findTargetColumnRow", Checked(&MatchDataPool::findTargetColumnRow))
        .Method("getMoveDirection", Checked(&MatchDataPool::getMoveDirection))
        .Method("isEndPosInMoveLine", Checked(&MatchDataPool::isEndPosInMoveLine))
        .Method("isStartPosInMoveLine", Checked(&MatchDataPool::isStartPosInMoveLine));
}

// Spending a step, crediting a mission and raising a statistic ask for IdleLevel. The remaining
// time, the checks and the counters that follow name no state. The three conversions between
// mission types and piece types need no pool, so they work as statics too.
void BindMissions(Pool& type) {
    BindShared(type, "getPiecesTypeWithMissionType", &MatchDataPool::getPiecesTypeWithMissionType);
    BindShared(type, "getPiecesTypeOfCollectMissionType", &MatchDataPool::getPiecesTypeOfCollectMissionType);
    BindShared(type, "getCollectMissionTypeOfPiecesType", &MatchDataPool::getCollectMissionTypeOfPiecesType);
    type.Method("consumeStep", Checked(&MatchDataPool::consumeStep, Needs::IdleLevel))
        .Method("completeNormalPiecesCollectMission",
                Checked(&MatchDataPool::completeNormalPiecesCollectMission, Needs::IdleLevel))
        .Method("completeEffectPiecesCollectMission",
                Checked(&MatchDataPool::completeEffectPiecesCollectMission, Needs::IdleLevel))
        .Method("completeItemMatchMission", Checked(&MatchDataPool::completeItemMatchMission, Needs::IdleLevel))
        .Method("completeFixedTypeMission", Checked(&MatchDataPool::completeFixedTypeMission, Needs::IdleLevel))
        .Method("increaseFixedTypeStatistic", Checked(&MatchDataPool::increaseFixedTypeStatistic, Needs::IdleLevel))
        .Method("decreaseRemainTime", Checked(&MatchDataPool::decreaseRemainTime))
        .Method("initMissionCompleteNum", Checked(&MatchDataPool::initMissionCompleteNum))
        .Method("checkMissionComplete", Checked(&MatchDataPool::checkMissionComplete))
        .Method("checkMissionPossible", Checked(&MatchDataPool::checkMissionPossible))
        .Method("checkLimitOver", Checked(&MatchDataPool::checkLimitOver))
        .Method("getFixedMissionTarget", Checked(&MatchDataPool::getFixedMissionTarget))
        .Method("checkPiecesTypeInMission", Checked(&MatchDataPool::checkPiecesTypeInMission))
        .Method("getCollectMissionCollectedNum", Checked(&MatchDataPool::getCollectMissionCollectedNum))
        .Method("getCollectMissionCurrentNum", Checked(&MatchDataPool::getCollectMissionCurrentNum))
        .Method("getCollectMissionTotalNeedNum", Checked(&MatchDataPool::getCollectMissionTotalNeedNum))
        .Method("randomGetMissionCollectType", Checked(&MatchDataPool::randomGetMissionCollectType));
}

}  // namespace

// The class is opened once, and the same handle goes by reference through the six groups, so their
// entries all land on one script class.
void BindPoolOperations(tf::LuaModule& lua) {
    Pool type = lua.Class<MatchDataPool>("MatchThree.MatchDataPool");
    BindGenerators(type);
    BindGeometry(type);
    BindZonesAndLocks(type);
    BindObjects(type);
    BindLinesAndNeighbours(type);
    BindMissions(type);
}
