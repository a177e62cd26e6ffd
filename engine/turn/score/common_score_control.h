// The score rules. Each award raises the pool's score and leaves a record that the frame reports.
#pragma once

#include "engine/turn/score/score_control.h"

namespace MatchThree {

class CommonScoreControl final : public ScoreControl {
public:
    explicit CommonScoreControl(MatchDataPool& pool) : dataPool(pool) {}

    // `matchBonus` is the chain's place in the turn's cascade, from 1. Its special has already taken its effect.
    void normalMatchGetScore(int matchBonus, MatchChain& chain, std::span<ItemBase* const> matchItems) override;
    void itemMatchGetScore(const MatchInfoDef& matchInfo, ItemBase* item, int column, int row,
                           int matchDecreaseLevel) override;
    void singlePiecesMatchGetScore(const MatchInfoDef& matchInfo, Pieces* pieces) override;
    void swapEffectGetScore(EffectSwapEnum effectSwapType, Pieces* piecesA, Pieces* piecesB) override;
    void clearStepGetScore(int column, int row) override;

    // What a hit of this cause multiplies points by.
    static float getBonusOfMatchTyep(const MatchInfoDef& matchInfo);

private:
    void award(CoordinateInt cell, double points, ScoreOrderEnum order = ScoreOrder_Middle);

    MatchDataPool& dataPool;
};

}  // namespace MatchThree
