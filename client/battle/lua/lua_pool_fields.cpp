// The fields of MatchDataPool. Lists and maps read as copies, and are written by assigning a whole table.
#include "client/battle/lua/engine_marshal.h"
#include "client/battle/lua/lua_engine.h"
#include "platform/script/binder.h"

namespace {

using namespace MatchThree;
using namespace engine_access;
using Pool = tf::LuaClass<MatchDataPool>;

// begin() alone decides, so vectors, maps and strings all count. The answer steers two things:
// RequireUsable looks inside such a value, and BindField lets it be assigned only while the engine
// is idle.
template <class T>
concept Collection = requires(const T& items) {
    items.begin();
};

// Picks the check for a value at compile time and goes down through nested lists to their items.
// Branches that do not fit a type are discarded, so value.column is compiled only for types that
// have it. An empty collection passes, as there is nothing in it to check.
template <class T>
void RequireUsable(const T& value) {
    if constexpr (Collection<T>) {
        for (const auto& item : value) RequireUsable(item);
    } else if constexpr (std::same_as<T, CoordinateInt>) {
        // A coordinate has a column itself, so this branch must stay ahead of the next one to take
        // it whole.
        RequireOnBoard(value);
    } else if constexpr (requires { value.column; }) {
        // Any other type with a column is judged by the cell it names, and must have a row as well
        // or this does not compile. Its remaining members are not looked at.
        RequireOnBoard({value.column, value.row});
    } else if constexpr (std::same_as<T, MatchVec2>) {
        RequireModest(value.x);
        RequireModest(value.y);
    } else {
        RequireModestIfNumber(value);
    }
}

// field points to a member, not into one object, so a single registration serves whichever pool
// the script calls it on. Value follows from the member's type and settles which checks the setter
// makes.
template <class Value>
void BindField(Pool& type, const char* name, Value MatchDataPool::*field) {
    type.Property(
        name, [field](const MatchDataPool& pool) -> const Value& { return pool.*field; },
        [field](MatchDataPool& pool, const Value& value) {
            // The engine may be walking a collection while it posts.
            if (Collection<Value>) Require(Needs::Idle);
            // The whole value is checked before any of it is stored. In a list of ten cells with
            // the seventh off the board, none is taken over and the old list remains.
            RequireUsable(value);
            pool.*field = value;
        });
}

// An assignment stores the one field and does nothing more: setting RemainStep leaves MoveStep and
// StepLimit as they are, so a script that wants them to agree has to set each. Fields that are not
// collections can also be written from a message receiver, since BindField asks for Idle only for
// collections.
void BindSettings(Pool& type) {
    BindField(type, "CenterPos", &MatchDataPool::CenterPos);
    BindField(type, "MissionLimitType", &MatchDataPool::MissionLimitType);
    BindField(type, "TimeLimit", &MatchDataPool::TimeLimit);
    BindField(type, "StepLimit", &MatchDataPool::StepLimit);
    BindField(type, "OneStarScore", &MatchDataPool::OneStarScore);
    BindField(type, "TwoStarScore", &MatchDataPool::TwoStarScore);
    BindField(type, "ThreeStarScore", &MatchDataPool::ThreeStarScore);
    BindField(type, "CurrentScore", &MatchDataPool::CurrentScore);
    BindField(type, "MoveStep", &MatchDataPool::MoveStep);
    BindField(type, "RemainStep", &MatchDataPool::RemainStep);
    BindField(type, "RemainTime", &MatchDataPool::RemainTime);
    BindField(type, "NeedRemoveAllChocolate", &MatchDataPool::NeedRemoveAllChocolate);
    BindField(type, "NeedRemoveAllMarshmallow", &MatchDataPool::NeedRemoveAllMarshmallow);
    BindField(type, "IsCollectMission", &MatchDataPool::IsCollectMission);
    BindField(type, "CollectMinNum", &MatchDataPool::CollectMinNum);
    BindField(type, "ChameleonStep", &MatchDataPool::ChameleonStep);
    BindField(type, "ChameleonNum", &MatchDataPool::ChameleonNum);
    BindField(type, "NeedCreateChameleonNum", &MatchDataPool::NeedCreateChameleonNum);
    BindField(type, "NeedCreateCollectNum", &MatchDataPool::NeedCreateCollectNum);
    BindField(type, "EggCreateNum", &MatchDataPool::EggCreateNum);
    BindField(type, "MagicboxMatchNum", &MatchDataPool::MagicboxMatchNum);
    BindField(type, "FenceMatchEnable", &MatchDataPool::FenceMatchEnable);
    BindField(type, "FenceBreakMatch", &MatchDataPool::FenceBreakMatch);
    BindField(type, "ExistFenceThisRound", &MatchDataPool::ExistFenceThisRound);
    BindField(type, "ExistJamNum", &MatchDataPool::ExistJamNum);
    BindField(type, "DoubleAmountFish", &MatchDataPool::DoubleAmountFish);
    BindField(type, "HavePiecesObstacleMatched", &MatchDataPool::HavePiecesObstacleMatched);
    BindField(type, "HadChocolateMatched", &MatchDataPool::HadChocolateMatched);
    BindField(type, "HadWhiteChocMatched", &MatchDataPool::HadWhiteChocMatched);
    BindField(type, "HadMarshmallowMatched", &MatchDataPool::HadMarshmallowMatched);
    BindField(type, "CreateChocolateNum", &MatchDataPool::CreateChocolateNum);
    BindField(type, "CreateWhiteChocNum", &MatchDataPool::CreateWhiteChocNum);
    BindField(type, "CreateMarshmallowNum", &MatchDataPool::CreateMarshmallowNum);
    BindField(type, "SkillStrikedThisRound", &MatchDataPool::SkillStrikedThisRound);
}

// To add one entry, a script reads the list, changes its copy and assigns it back while the engine
// is idle. Lists that belong together, such as missionTargetList and missionProgressList, are
// stored separately, and assigning one does not adjust the other.
void BindCollections(Pool& type) {
    BindField(type, "missionTargetList", &MatchDataPool::missionTargetList);
    BindField(type, "missionProgressList", &MatchDataPool::missionProgressList);
    BindField(type, "collectExpectList", &MatchDataPool::collectExpectList);
    BindField(type, "collectCurrentList", &MatchDataPool::collectCurrentList);
    BindField(type, "scoreRecordList", &MatchDataPool::scoreRecordList);
    BindField(type, "missionRecordList", &MatchDataPool::missionRecordList);
    BindField(type, "statisticList", &MatchDataPool::statisticList);
    BindField(type, "NormalPiecesTypeOrder", &MatchDataPool::NormalPiecesTypeOrder);
    BindField(type, "normalPiecesTypeEnable", &MatchDataPool::normalPiecesTypeEnable);
    BindField(type, "normalPiecesTypeColorAim", &MatchDataPool::normalPiecesTypeColorAim);
    BindField(type, "colorProbabilityList", &MatchDataPool::colorProbabilityList);
    BindField(type, "recordAddEffectList", &MatchDataPool::recordAddEffectList);
    BindField(type, "randomAddEffectList", &MatchDataPool::randomAddEffectList);
    BindField(type, "randomAddEffectCopyList", &MatchDataPool::randomAddEffectCopyList);
    BindField(type, "recordEmptyList", &MatchDataPool::recordEmptyList);
    BindField(type, "recordWellSetPiecesPosList", &MatchDataPool::recordWellSetPiecesPosList);
    BindField(type, "randomBearDataList", &MatchDataPool::randomBearDataList);
    BindField(type, "couldRandomBearPosList", &MatchDataPool::couldRandomBearPosList);
    BindField(type, "multiCBRandomElementConfigList", &MatchDataPool::multiCBRandomElementConfigList);
    BindField(type, "fenceRecordList", &MatchDataPool::fenceRecordList);
    BindField(type, "fixedDropOutDataList", &MatchDataPool::fixedDropOutDataList);
    BindField(type, "elementDropControlInfoMap", &MatchDataPool::elementDropControlInfoMap);
    BindField(type, "magicboxMatchPriorityList", &MatchDataPool::magicboxMatchPriorityList);
    BindField(type, "giftRandomDataList", &MatchDataPool::giftRandomDataList);
    BindField(type, "findTargetFixedOtherElementList", &MatchDataPool::findTargetFixedOtherElementList);
}

// Copies the records into an ordinary map, with one key for each kind in kRecordedKinds. A kind
// with no blocks still has its key, with an empty list; a kind outside kRecordedKinds has none.
OrderedMap<MyElement, BlockList> Records(const MatchDataPool& pool) {
    OrderedMap<MyElement, BlockList> records;
    for (MyElement kind : ElementRecords::kRecordedKinds) records[kind] = pool.recordElementMap[kind];
    return records;
}

// Each cell as a map from ChessBoardStateEnum to its count.
auto CellStates(const MatchDataPool& pool) {
    const auto& counters = pool._stateInChessBoard;
    // The result has the same columns and rows as the counters, so the transform, which runs
    // through both in step, puts each cell's map in the place of its cell.
    Grid<OrderedMap<size_t, int32_t>> states(counters.columns(), counters.rows());
    std::ranges::transform(counters, states.begin(), [](const MatchDataPool::CellStates& cell) {
        OrderedMap<size_t, int32_t> counts;
        for (size_t state = 0; state < cell.size(); ++state) {
            // This asks whether a count is set, not whether it is above zero. A cell with nothing
            // for state 0, a 0 for state 1 and a 2 for state 2 becomes a map with 1 to 0 and 2 to
            // 2.
            if (cell[state]) counts[state] = *cell[state];
        }
        return counts;
    });
    return states;
}

// These must agree with each other, so scripts change them only through the pool's operations.
void BindStructure(Pool& type) {
    // The first two are built afresh by the functions above at each read, so a large board makes
    // them costly inside a loop. They are given a getter and no setter, which keeps them as closed
    // to assignment as the ReadOnly fields.
    type.Property("recordElementMap", &Records)
        .Property("_stateInChessBoard", &CellStates)
        .ReadOnly("_chessBoard", &MatchDataPool::_chessBoard)
        .ReadOnly("_tiles", &MatchDataPool::_tiles)
        .ReadOnly("_items", &MatchDataPool::_items)
        .ReadOnly("piecesNumberCache", &MatchDataPool::piecesNumberCache)
        .ReadOnly("transmitCopyList", &MatchDataPool::transmitCopyList)
        .ReadOnly("giftPiecesMatchNoneHandleList", &MatchDataPool::giftPiecesMatchNoneHandleList)
        .ReadOnly("totalFinalPosList", &MatchDataPool::totalFinalPosList)
        .ReadOnly("totalMoveLineList", &MatchDataPool::totalMoveLineList)
        .ReadOnly("focusPointWithOverSizeChessboard", &MatchDataPool::focusPointWithOverSizeChessboard);
}

// Loading a level sets these anew, and its grids depend on them. A script gets the boards that a level may have.
void BindSide(Pool& type, const char* name, int32_t* variable, const int32_t* other) {
    // The other side is read through its pointer at the moment of assignment, so a size is judged
    // as a pair. Changing both sides therefore passes through a size in between that must be
    // allowed too: going from 9 by 9 to 7 by 8, columns first, tests 7 with 9 and then 8 with 7.
    type.StaticProperty(
        name, [variable] { return *variable; },
        [variable, other](int32_t value) {
            Require(Needs::NoLevel);
            if (!MatchDataPool::isBoardSize(value, *other)) throw tf::ScriptError("no board has that size");
            *variable = value;
        });
}

void BindEdge(Pool& type, const char* name, int32_t* variable) {
    type.StaticProperty(
        name, [variable] { return *variable; },
        [variable](int32_t value) {
            Require(Needs::NoLevel);
            // The limit is the largest side a board may have, not the present one: if MostSide
            // were 10, then 9 would pass and 10 would not. Each edge is judged alone, so start and
            // end can be set in either order.
            if (value < 0 || value >= MatchDataPool::MostSide) throw tf::ScriptError("no board has that size");
            *variable = value;
        });
}

// One function serves columns and rows, because axis says which coordinate the value stands for.
// Unlike the sides and the S_ edges, these ask for StillBoard, not NoLevel, and are held to the
// present board.
void BindZoneEdge(Pool& type, const char* name, int32_t* variable, int32_t CoordinateInt::*axis) {
    type.StaticProperty(
        name, [variable] { return *variable; },
        [variable, axis](int32_t value) {
            Require(Needs::StillBoard);
            CoordinateInt cell;
            // Only the chosen coordinate is set; the other keeps its default. Setting MZ_EndColumn
            // to 5 thus asks whether a cell in column 5 is on the board.
            cell.*axis = value;
            RequireOnBoard(cell);
            *variable = value;
        });
}

// These belong to the class, so a value set by a script holds for every pool. The two sides are
// passed crosswise, each with the address of the other, and each zone edge with the axis it lies
// on; a mismatched pair would still compile but check the wrong thing.
void BindStatics(Pool& type) {
    BindSide(type, "TotalNumColumns", &MatchDataPool::TotalNumColumns, &MatchDataPool::TotalNumRows);
    BindSide(type, "TotalNumRows", &MatchDataPool::TotalNumRows, &MatchDataPool::TotalNumColumns);
    BindEdge(type, "S_StartColumn", &MatchDataPool::S_StartColumn);
    BindEdge(type, "S_EndColumn", &MatchDataPool::S_EndColumn);
    BindEdge(type, "S_StartRow", &MatchDataPool::S_StartRow);
    BindEdge(type, "S_EndRow", &MatchDataPool::S_EndRow);
    BindZoneEdge(type, "MZ_StartColumn", &MatchDataPool::MZ_StartColumn, &CoordinateInt::column);
    BindZoneEdge(type, "MZ_EndColumn", &MatchDataPool::MZ_EndColumn, &CoordinateInt::column);
    BindZoneEdge(type, "MZ_StartRow", &MatchDataPool::MZ_StartRow, &CoordinateInt::row);
    BindZoneEdge(type, "MZ_EndRow", &MatchDataPool::MZ_EndRow, &CoordinateInt::row);
    type.StaticField("S_TotalColor", &MatchDataPool::S_TotalColor);
}

}  // namespace

void BindPoolFields(tf::LuaModule& lua) {
    Pool type = lua.Class<MatchDataPool>("MatchThree.MatchDataPool");
    BindSettings(type);
    BindCollections(type);
    BindStructure(type);
    BindStatics(type);
}
