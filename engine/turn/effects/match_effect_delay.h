// The base of every effect that plays out over several frames. Records only hold data; MatchControl steps them.
#pragma once

#include <vector>

#include "engine/board/enums.h"
#include "engine/board/geometry.h"
#include "engine/turn/match/match_info_def.h"

namespace MatchThree {

struct MatchEffectDelay {
    MatchEffectDelay(int column, int row, float timeSet, DelayMatchTypeEnum type, MatchTypeEnum hit = MatchType_None)
        : OriginalColumn(column), OriginalRow(row), DelayMatchType(type), DelayTime(timeSet), matchInfo(hit) {}
    virtual ~MatchEffectDelay() = default;

    // The start cell; (-1, -1) for an effect without one.
    int OriginalColumn;
    int OriginalRow;
    DelayMatchTypeEnum DelayMatchType;
    // Seconds until the next stage.
    float DelayTime;
    bool MatchComplete = false;
    MatchInfoDef matchInfo;

    CoordinateInt origin() const { return {OriginalColumn, OriginalRow}; }

    // True when the next stage is due. A stage assigns the next wait afresh, dropping the overshoot, so a record
    // advances at most one stage a frame.
    bool countDown(float dTime) {
        DelayTime -= dTime;
        return DelayTime <= 0.0f;
    }
};

}  // namespace MatchThree
