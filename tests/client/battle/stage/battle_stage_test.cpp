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
    for (const int side : {8, 24}) {
        SCOPED_TRACE(side);
        // No three in a line and no square: the colour of (column, row) is (column + 2 row) mod 5, so the board
        // opens with its first fill.
        Picture picture(side, std::string(side, '.'));
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column)
                picture[side - 1 - row][column] = "ABCDE"[(column + 2 * row) % 5];
        }
        const Cell middle{side / 2 - 1, side / 2};
        picture[side - 1 - middle.row].replace(middle.column, 2, "@@");
        Start(Level(picture));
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
