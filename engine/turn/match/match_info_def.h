// How a block is being hit.
#pragma once

#include "engine/board/enums.h"

namespace MatchThree {

struct MatchInfoDef {
    explicit MatchInfoDef(MatchTypeEnum matchType, MatchWayEnum matchWay = MatchWay_Normal,
                          EffectSwapEnum effectSwapType = EffectSwap_None)
        : matchType(matchType), matchWay(matchWay), effectSwapType(effectSwapType) {}

    // What hits: a chain, a kind of effect, or none for a single hit such as the hammer's.
    MatchTypeEnum matchType;
    // What set the hit off.
    MatchWayEnum matchWay;
    // The combination that the hit belongs to, if any.
    EffectSwapEnum effectSwapType;
    // The hit spreads jam. A line gains and loses this on its way.
    bool attackJam = false;
};

}  // namespace MatchThree
