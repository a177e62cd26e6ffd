// After every move that neither hit nor created marshmallow, a new lump appears beside a lump or a net grows over one.
#pragma once

#include "engine/board/match_data_pool.h"
#include "engine/elements/spreading/growing_items.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class MarshmallowControl : public BaseControl {
public:
    explicit MarshmallowControl(MatchDataPool& pool) : level(pool) {}

    void happenConsumeStep() override;
    void update(float dTime) override {
        diffusingMarshmallowList.update(dTime);
        if (marshmallowNeedDiffusion) runDueDiffusion();
    }
    bool handleComplete() override;
    bool afterHandleComplete() override;

    void setDiffusionWaitTime(float seconds) { diffusingMarshmallowList.holdFor(seconds); }

private:
    void checkMarshmallowNeedDiffusion();
    bool runDueDiffusion();
    bool tryCreateMarshmallow();
    bool checkCreateNewLevel1();  // A lump.
    bool checkCreateNewLevel2();  // A net.
    bool marshmallowCouldCreateAtColumnRow(int column, int row) const;

    MatchDataPool& level;
    int usedStep = 0;  // Moves since the last end-of-turn check.
    bool marshmallowNeedDiffusion = false;
    GrowingItems diffusingMarshmallowList;
};

}  // namespace MatchThree
