// Small values that the board's lists and the messages carry.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"

namespace MatchThree {

// One award, shown at a cell.
struct RecordScore {
    int32_t column = 0;
    int32_t row = 0;
    int32_t score = 0;
    ScoreOrderEnum order = ScoreOrder_Bottom;
};

// One step of a mission's progress.
struct RecordMission {
    RecordMission() = default;
    RecordMission(int32_t column, int32_t row, MissionTypeEnum missionType, int32_t count)
        : column(column), row(row), missionType(missionType), count(count) {}

    int32_t column = 0;
    int32_t row = 0;
    MissionTypeEnum missionType = Mission_None;
    // The MatchWayEnum of the effect that took a piece, the colour of a colour stone, or 0.
    int32_t option_1 = 0;
    int32_t count = 0;
};

// One target of a colour bomb.
struct RecordColorMatch {
    int32_t column = 0;
    int32_t row = 0;
    uint64_t piecesID = 0;
    bool existCoverItem = false;
};

// A special that the level places at the start.
struct RecordPiecesEffect {
    int32_t column = 0;
    int32_t row = 0;
    PiecesEffectType effectType = PiecesEffect_None;
};

// A bear placed at random.
struct RecordRandomAddBear {
    int32_t column = 0;
    int32_t row = 0;
    int32_t level = 0;
    int32_t rotate = 0;
};

// How many bears of a level to place at random.
struct RandomAddBearConfig {
    int32_t level = 0;
    int32_t count = 0;
    int32_t rotate = 0;
};

// One member of a group of elements that the level places at random.
struct MultiCBRandomEle {
    MyElement type = Ele_None;
    int32_t level = 0;
    int32_t count = 0;
};

// One thing that a gift may turn into. The probability is a weight.
struct GiftPiecesRandomEle {
    MyElement type = Ele_None;
    int32_t level = 0;
    int32_t probability = 0;
};

// Pairs of a key and its weight.
using WeightList = std::vector<std::pair<int32_t, int32_t>>;

// A level's rule for dropping liquorice, walnuts or ice boxes.
struct ElementDropControlData {
    MyElement eleType = Ele_None;
    // More are asked for while the match zone holds fewer than this.
    int32_t minNumOnChessboard = 0;
    // How many pieces a spawner creates between two of this kind.
    int32_t minCreateGap = 0;
    int32_t maxCreateGap = 0;
    WeightList levelProbability;
};

// A fence that the level placed, kept so that a skill can rebuild it.
struct FenceRecord {
    int32_t column = 0;
    int32_t row = 0;
    // The side of the cell.
    CoordinateInt posType;
};

// The flight of one fish.
struct FishFlyInfo {
    FishFlyInfo() = default;
    FishFlyInfo(PiecesType piecesType, FishMixType fishMixType, int32_t startColumn, int32_t startRow,
                int32_t targetColumn = -1, int32_t targetRow = -1, bool attachJam = false)
        : piecesType(piecesType),
          fishMixType(fishMixType),
          attachJam(attachJam),
          startColumn(startColumn),
          startRow(startRow),
          targetColumn(targetColumn),
          targetRow(targetRow) {}

    PiecesType piecesType = PiecesType_None;
    FishMixType fishMixType = FishMix_None;
    // It started on jam, and spreads it.
    bool attachJam = false;
    int32_t startColumn = 0;
    int32_t startRow = 0;
    // (-1, -1) until chosen.
    int32_t targetColumn = -1;
    int32_t targetRow = -1;
};

// Two pieces that a skill swapped, and their cells before the swap.
struct SwapPiecesInfo {
    uint64_t piecesAID = 0;
    uint64_t piecesBID = 0;
    CoordinateInt piecesAPos;
    CoordinateInt piecesBPos;
};

}  // namespace MatchThree
