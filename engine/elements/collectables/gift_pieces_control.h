// Replaces each gift piece that was hit with something drawn from the level's gift table.
#pragma once

#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class GiftPiecesControl : public BaseControl {
public:
    explicit GiftPiecesControl(MatchDataPool& pool) : level(pool) {}

    void update(float dTime) override;
    bool handleComplete() override;

    void handleGiftPiecesRandomCreate();

    // The effect of a piece that a gift creates under an obstacle, by the weights of the table's specials.
    PiecesEffectType randomEffectTypeUnderEle() const;
    static PiecesEffectType getEffectTypeWithEleType(MyElement eleType);

private:
    std::vector<BlockBase*> unwrap(const GiftPiecesRandomEle& gift, CoordinateInt cell);
    void countNewObstacle(MyElement kind);

    MatchDataPool& level;
    float giftPiecesMatchWaitTime = 0.0f;
};

}  // namespace MatchThree
