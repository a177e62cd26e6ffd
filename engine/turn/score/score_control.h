// The events that may award points. This base awards none; the score rules derive from it.
#pragma once

#include <span>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

class MatchChain;
struct MatchInfoDef;

class ScoreControl {
public:
    ScoreControl() { s_ScoreControl = this; }
    virtual ~ScoreControl() {
        if (s_ScoreControl == this) s_ScoreControl = nullptr;
    }
    ScoreControl(const ScoreControl&) = delete;
    ScoreControl& operator=(const ScoreControl&) = delete;

    // The object made last, while it lives.
    static ScoreControl* getInstance() { return s_ScoreControl; }

    virtual void normalMatchGetScore(int /*matchBonus*/, MatchChain& /*chain*/,
                                     std::span<ItemBase* const> /*matchItems*/) {}
    virtual void itemMatchGetScore(const MatchInfoDef& /*matchInfo*/, ItemBase* /*item*/, int /*column*/, int /*row*/,
                                   int /*matchDecreaseLevel*/) {}
    virtual void singlePiecesMatchGetScore(const MatchInfoDef& /*matchInfo*/, Pieces* /*pieces*/) {}
    virtual void swapEffectGetScore(EffectSwapEnum /*effectSwapType*/, Pieces* /*piecesA*/, Pieces* /*piecesB*/) {}
    // A move that was left over at the end of the level became a special.
    virtual void clearStepGetScore(int /*column*/, int /*row*/) {}

private:
    static inline ScoreControl* s_ScoreControl = nullptr;
};

}  // namespace MatchThree
