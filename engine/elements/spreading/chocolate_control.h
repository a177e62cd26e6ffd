// Chocolate takes over a neighbouring piece after every move that neither hit nor created any. White chocolate has to
// grow to its second level first.
#pragma once

#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/elements/spreading/growing_items.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class ChocolateControl : public BaseControl {
public:
    explicit ChocolateControl(MatchDataPool& pool) : level(pool) {}

    void happenConsumeStep() override;
    void update(float dTime) override {
        diffusingChocolateList.update(dTime);
        if (blackChocolateNeedDiffusion || WhiteChocolateNeedDiffusion) runDueDiffusions();
    }
    bool handleComplete() override;
    bool afterHandleComplete() override;

    void setDiffusionWaitTime(float seconds) { diffusingChocolateList.holdFor(seconds); }

private:
    void checkNeedDiffusion();
    bool runDueDiffusions();
    bool tryBlackChocolateDiffusion();
    bool tryWhiteChocolateDiffusion();
    bool tryLevelOneWhiteChocGrow();
    bool tryLevelTwoWhiteChocDiffusion();
    bool spreadFromSources(MyElement kind);
    bool chocolateCouldCoverAtColumnRow(int column, int row) const;

    MatchDataPool& level;
    int usedStep = 0;  // Moves since the last end-of-turn check.
    bool blackChocolateNeedDiffusion = false;
    bool WhiteChocolateNeedDiffusion = false;
    GrowingItems diffusingChocolateList;

    // Scratch lists, kept for their capacity.
    std::vector<CoordinateInt> currentPosList;
    std::vector<ItemWhiteChoc*> levelOneChocList;
    std::vector<CoordinateInt> roundPosList;
    std::vector<CoordinateInt> validRoundPosWithEffectList;
    std::vector<CoordinateInt> validRoundPosWithNormalList;
};

}  // namespace MatchThree
