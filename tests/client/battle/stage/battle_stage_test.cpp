#include "client/battle/stage/battle_stage.h"

#include <gmock/gmock.h>

#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;

using LargeBoards = BattleTest;

// A board opens with an effect for each cell, and two colour bombs release a node for each cell in one burst: the
// stage's bookkeeping must read a few entries for each of them, not the whole battle's.
TEST_F(LargeBoards, CostTheStageTheSameForEachCell) {
    for (const int side : {8, 40}) {
        SCOPED_TRACE(side);
        Picture picture(side, std::string(side, '.'));
        const Cell middle{side / 2 - 1, side / 2};
        picture[side - 1 - middle.row].replace(middle.column, 2, "@@");
        Start(Level(picture).Colours(6));
        const int cells = side * side;
        const BattleStage::Reads opened = BattleStage::Current()->reads;
        EXPECT_LE(opened.ownedNodes, 4u * cells);

        Swap(middle, middle + Cell{1, 0});
        ASSERT_TRUE(ComesToRest(30.0f));
        EXPECT_TRUE(Engine().getCurrentScore() > 0);
        EXPECT_LE(BattleStage::Current()->reads.cacheEntries - opened.cacheEntries, 8u * cells);
        Leave();
        Frames(2);
    }
}

}  // namespace
