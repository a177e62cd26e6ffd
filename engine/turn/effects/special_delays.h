// The timed effects of single specials and of the boosters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/board/records.h"
#include "engine/turn/effects/match_effect_delay.h"

namespace MatchThree {

// One of the two heads of a line, running from the start cell to the edge of the match zone.
struct HalfLine {
    CoordinateInt direction;
    // Each half picks jam up and loses it on its own.
    MatchInfoDef matchInfo;
    // The object id by which the presentation follows the head.
    uint64_t uuid = 0;
    // The half has run off the zone, or liquorice has stopped it.
    bool complete = false;
    // The cells it holds against refilling, in sweep order.
    std::vector<CoordinateInt> lockDropList;
};

// A line sweeps outwards one cell a step on each side, waits, and gives the cells back in the same order.
struct LineMatchDelay : MatchEffectDelay {
    enum class Stage { Sweep, Release };

    // The left or bottom half, which steps first, and the right or top half.
    HalfLine low;
    HalfLine high;
    Stage MatchProcessTag = Stage::Sweep;
    // Steps done in the current stage.
    int MatchTimes = 0;
    bool OriginalPosUnlock = false;
    float GapTimeEachSpread;
    // Cells that the line crosses without hitting them.
    std::vector<CoordinateInt> needSkipPosList;

    void addNeedSkipPos(CoordinateInt cell) { needSkipPosList.push_back(cell); }

protected:
    LineMatchDelay(int column, int row, float timeSet, DelayMatchTypeEnum type, MatchTypeEnum hit, CoordinateInt axis,
                   float gap);
};

struct VerticalMatchDelay : LineMatchDelay {
    VerticalMatchDelay(int column, int row, float timeSet);

    uint64_t& TopUUID() { return high.uuid; }
    uint64_t& BottomUUID() { return low.uuid; }
};

struct HorizontalMatchDelay : LineMatchDelay {
    HorizontalMatchDelay(int column, int row, float timeSet);

    uint64_t& LeftUUID() { return low.uuid; }
    uint64_t& RightUUID() { return high.uuid; }
};

// A blast hits its cells, holds them against refilling for a while and then gives them back together.
struct BlastMatchDelay : MatchEffectDelay {
    using MatchEffectDelay::MatchEffectDelay;
    enum class Stage { Hit, Release };

    Stage MatchProcessTag = Stage::Hit;
    // Every cell of the blast, in hit order.
    std::vector<CoordinateInt> bombMatchList;
};

struct BombMatchDelay : BlastMatchDelay {
    BombMatchDelay(int column, int row, float timeSet)
        : BlastMatchDelay(column, row, timeSet, DelayMatch_Bomb, MatchType_Bomb) {}
};

struct BombPropMatchDelay : BlastMatchDelay {
    BombPropMatchDelay(int column, int row, float timeSet)
        : BlastMatchDelay(column, row, timeSet, DelayMatch_BombProp, MatchType_Bomb) {}

    // The same cells as rings, when the blast is to go off ring by ring; otherwise empty.
    std::vector<std::vector<CoordinateInt>> bombPropMatchOneByOneList;
    // Rings already hit.
    size_t MatchTimes = 0;
};

struct ColorMatchDelay : MatchEffectDelay {
    enum class Stage { Mark, AllowChains, Hit };

    ColorMatchDelay(int column, int row, MatchThree::PiecesType piecesType, uint64_t colorPiecesID,
                    std::vector<RecordColorMatch> targets, float timeSet);

    // The colour being cleared; none when the bomb found no colour.
    MatchThree::PiecesType PiecesType;
    uint64_t ColorPiecesID;
    std::vector<RecordColorMatch> willMatchRecordList;
    Stage matchStep = Stage::Mark;
    // The next target to mark.
    size_t checkIndex = 0;
};

struct RandomPropMatchDelay : MatchEffectDelay {
    explicit RandomPropMatchDelay(std::vector<CoordinateInt> cells);

    std::vector<CoordinateInt> randomMatchPosList;
};

}  // namespace MatchThree
