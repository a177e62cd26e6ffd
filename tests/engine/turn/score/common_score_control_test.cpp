/*
 * Calls the scoring rules directly, on a bare data pool without a battle, and compares the points
 * with worked sums. Chains and single pieces are read from the pool's running score, which
 * TakeScore empties after each case. Items and combinations are read from the list of score
 * records, which also holds the cell and the layer where the points are shown.
 */
#include "engine/turn/score/common_score_control.h"

#include <gmock/gmock.h>

#include "engine/turn/match/match_chain.h"
#include "engine/turn/match/match_info_def.h"
#include "tests/engine/fixtures/battle.h"

using namespace MatchThree;
using testing::ElementsAre;
using testing::FieldsAre;

namespace {

MatchInfoDef Cause(MatchTypeEnum type, MatchWayEnum way = MatchWay_Normal, EffectSwapEnum swap = EffectSwap_None) {
    MatchInfoDef cause(type, way);
    cause.effectSwapType = swap;
    return cause;
}

class ScoreRules : public testing_support::EngineTest {
protected:
    // Runs once both members exist, so the rules are already tied to the pool when its data is set
    // up.
    ScoreRules() { pool.initData(); }

    Pieces* Piece(int column, int row, PiecesEffectType effect = PiecesEffect_None, PiecesType type = PiecesType_A) {
        return pool.createPiecesAtColumnRow(column, row, type, effect);
    }
    // Returns the points and sets the score to 0, so each case sees only its own.
    int TakeScore() { return std::exchange(pool.CurrentScore, 0); }

    MatchDataPool pool;
    // Declared after the pool, since members are built in the order of declaration and this one is
    // built from it.
    CommonScoreControl rules{pool};
};

// The first term is 10 for each plain piece, multiplied by the chain's place in the cascade. A
// chain of four that makes a vertical line has three plain pieces, so in second place it earns 30
// * 2 + 20. The extras for specials are not multiplied: the chameleon adds 100 even in third
// place.
TEST_F(ScoreRules, OnlyAChainsBaseGrowsWithTheCascade) {
    const struct {
        int length, place;
        PiecesEffectType created, contained;
        int points;
    } cases[] = {
        {3, 1, PiecesEffect_None, PiecesEffect_None, 30},
        {4, 2, PiecesEffect_Vertical, PiecesEffect_None, 30 * 2 + 20},
        {5, 1, PiecesEffect_Color, PiecesEffect_Bomb, 30 + 250 + 60},
        {3, 3, PiecesEffect_None, PiecesEffect_Chameleon, 20 * 3 + 100},
    };
    for (const auto& each : cases) {
        MatchChain chain;
        chain.addPieces(Piece(0, 0, each.created));
        chain.addPieces(Piece(1, 0, each.contained));
        for (int column = 2; column < each.length; ++column) chain.addPieces(Piece(column, 0));
        // The created special was added first, hence index 0. A chain that makes nothing leaves
        // this unset, and its first piece counts as plain.
        if (each.created != PiecesEffect_None) chain.CombineEffectPieces = chain.getPiecesList()[0];
        rules.normalMatchGetScore(each.place, chain, {});
        EXPECT_EQ(TakeScore(), each.points);
    }
}

// The same plain piece earns 15, 10, 35, 20 or nothing, depending on the type, the way and the
// swap in its cause. Under a colour match the kind of piece decides: a bomb or a walnut earns 250,
// a fish nothing.
TEST_F(ScoreRules, ASinglePieceEarnsByItsKindAndTheCause) {
    const struct {
        MatchInfoDef cause;
        Pieces* piece;
        int points;
    } cases[] = {
        {Cause(MatchType_Horizontal), Piece(0, 0), 15},
        {Cause(MatchType_Horizontal, MatchWay_CrossMatchItem), Piece(0, 0), 10},
        {Cause(MatchType_Vertical, MatchWay_Normal, EffectSwap_BombWithLine), Piece(0, 0), 35},
        {Cause(MatchType_SwapEffect, MatchWay_Normal, EffectSwap_BombWithLine), Piece(0, 0), 20},
        {Cause(MatchType_Bomb, MatchWay_SwapEffect), Piece(0, 0), 0},
        {Cause(MatchType_Normal), Piece(0, 0), 0},
        {Cause(MatchType_Color), Piece(0, 0, PiecesEffect_Bomb), 250},
        {Cause(MatchType_Color), Piece(0, 0, PiecesEffect_Fish), 0},
        {Cause(MatchType_Color), Piece(0, 0, PiecesEffect_None, PiecesType_Walnut), 250},
        {Cause(MatchType_None, MatchWay_Collection), Piece(0, 0, PiecesEffect_None, PiecesType_CollectB), 10000},
    };
    for (const auto& each : cases) {
        rules.singlePiecesMatchGetScore(each.cause, each.piece);
        // Prints the index of the case, as the table has no names.
        EXPECT_EQ(TakeScore(), each.points) << &each - cases;
    }
}

// Two levels are taken with a multiplier of 2. Ice earns 1000 * 2 * 2 = 4000 and the egg 400 * 2 =
// 800. The lamp has not lost its last level and adds no record, so three calls leave two entries.
TEST_F(ScoreRules, ItemsEarnForEachLevelButEggsGetNoMultiplierAndLampsOnlyTheLast) {
    for (const MyElement kind : {Ele_Ice, Ele_Egg, Ele_Lamp}) {
        rules.itemMatchGetScore(Cause(MatchType_Bomb), pool.createElementAtColumnRow(1, 2, kind, 1), 1, 2, 2);
    }
    EXPECT_THAT(pool.scoreRecordList,
                ElementsAre(FieldsAre(1, 2, 4000, ScoreOrder_Bottom), FieldsAre(1, 2, 800, ScoreOrder_Top)));
}

// In both pairs the expected cell is the second argument, so taking the first piece's cell would
// fail. Rows count upwards, which makes (3, 5) the upper one. The call without a combination must
// add no record.
TEST_F(ScoreRules, ACombinationShowsItsPointsAtTheLeftOrUpperCell) {
    rules.swapEffectGetScore(EffectSwap_FishWithFish, Piece(3, 4), Piece(3, 5));
    rules.swapEffectGetScore(EffectSwap_ColorWithColor, Piece(3, 4), Piece(2, 4));
    rules.swapEffectGetScore(EffectSwap_None, Piece(3, 4), Piece(2, 4));
    EXPECT_THAT(pool.scoreRecordList,
                ElementsAre(FieldsAre(3, 5, 500, ScoreOrder_Middle), FieldsAre(2, 4, 5000, ScoreOrder_Middle)));
}

}  // namespace
