/*
 * Hits items, moves spawner counts and creates special pieces on a bare board, then checks level,
 * match state, recovery and colour. A hit goes through itemMatchDecreaseLevel, whose result says
 * whether it counted; that is separate from whether the level fell. Several rules read static
 * MatchConfig values, which the tests set before they create or hit the item concerned.
 */
#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;
using Items = BareBoard;

TEST_F(Items, TakeHitsByTheirOwnRules) {
    struct Case {
        MyElement kind;
        int level;
        // For each hit: whether it counts, then the level after it.
        const char* hits;
        bool removed;
    };
    // An egg's third hit counts although its level stays at 1, while popping candy loses levels to
    // hits that do not count. The jelly cake, jelly bomb and fruit dish are given level 0 and
    // still start at 2, 8 and 8, so their level is their own and not the one asked for.
    const Case cases[] = {
        {Ele_Snow, 2, "y1 y0 n0", true},
        {Ele_Lamp, 2, "y1 y0 n0", true},
        {Ele_BlackCandy, 2, "y1 y0 n0", false},
        {Ele_BearBottomIce, 2, "y2 n2", false},
        {Ele_Egg, 3, "y2 y1 y1 n1", false},
        {Ele_Fly, 2, "y2 n2", false},
        {Ele_Fly, 1, "y0", true},
        {Ele_MagicBox, 2, "y1 y1 n1", false},
        {Ele_MagicStone, 2, "y1 y1 n1", false},
        {Ele_RocketShell, 2, "y1 y1 n1", false},
        {Ele_Mushroom, 3, "y2 y1 n1", false},
        {Ele_PoppingCandy, 2, "n1 n0 n0", false},
        {Ele_JellyCake, 0, "y1 y0 n0", false},
        {Ele_JellyBomb, 0, "y7 y6 y5 y4 y3 y2 y1 y0 n0", false},
        {Ele_FruitDish, 0, "y7 y6 y5 y4 y3 y2 y1 y0 n0", true},
    };
    for (const Case& c : cases) {
        ItemBase* item = Put({2, 5}, c.kind, c.level);
        std::string hits;
        // The length of the expected text decides how many hits are made, so a longer entry in the
        // table is all that is needed to test another hit.
        while (hits.size() < std::string(c.hits).size()) {
            hits += hits.empty() ? "" : " ";
            hits += item->itemMatchDecreaseLevel(1) ? "y" : "n";
            hits += std::to_string(item->ItemLevel());
        }
        EXPECT_EQ(hits, c.hits) << "kind " << c.kind;
        EXPECT_EQ(item->MatchState == MatchState_Matching, c.removed) << "kind " << c.kind;
    }
}

TEST_F(Items, RecoverFromEveryHitButTheLast) {
    ItemBase* survivor = Put({0, 0}, Ele_Snow, 2);
    survivor->itemMatchDecreaseLevel(1);
    EXPECT_EQ(survivor->MatchRecoverState, MatchRecover_Ing);
    EXPECT_EQ(survivor->MatchRecoverTime, MatchConfig::Cof_MatchTime_ItemSnowCake);

    ItemBase* destroyed = Put({1, 0}, Ele_Snow, 2);
    // A hit far larger than the level stops at 0 and does not go below it. As nothing survives, no
    // recovery starts.
    destroyed->itemMatchDecreaseLevel(999);
    EXPECT_EQ(destroyed->ItemLevel(), 0);
    EXPECT_TRUE(destroyed->isMatchRecoverStateNone());
    EXPECT_FALSE(destroyed->isFishFirstMatchTarget());
}

TEST_F(Items, AnEggQueuesAWaitForEachHitAndHatchesOnlyAfterThem) {
    // The three times differ, so a wait queued with the wrong time shows up in the list.
    MatchConfig::Cof_EggMatchWaitTime_3_2 = 3.0f;
    MatchConfig::Cof_EggMatchWaitTime_2_1 = 2.0f;
    MatchConfig::Cof_EggMatchWaitTime_1 = 1.0f;
    MatchConfig::Cof_MatchRecoverTime_Egg = 0.0f;
    auto* egg = Put<ItemEgg>({0, 0}, Ele_Egg, 4);
    // A frozen egg refuses the hit, and no wait may be queued for it: the list below holds nothing
    // from this one.
    egg->FreezeRound = 1;
    EXPECT_FALSE(egg->itemMatchDecreaseLevel(1));
    egg->FreezeRound = 0;
    for (int hit = 0; hit < 4; ++hit) egg->itemMatchDecreaseLevel(1);
    EXPECT_EQ(egg->waitTimeList, (std::vector<std::pair<int, float>>{{3, 3.0f}, {2, 2.0f}, {1, 1.0f}}));
    EXPECT_FALSE(egg->isBroodEnable());
    // Emptying the list by hand stands for the waits running out; while one is queued, the egg may
    // not hatch.
    egg->waitTimeList.clear();
    EXPECT_TRUE(egg->isBroodEnable());
}

TEST_F(Items, QuartersShareALevelExceptInAJellyCake) {
    auto* cake = Put<ItemJellyCake>({0, 1}, Ele_JellyCake);
    // The hit lands on another quarter, so the cake's own level stays at its starting 2.
    cake->related()[0]->itemMatchDecreaseLevel(1);
    EXPECT_EQ(cake->ItemLevel(), 2);

    auto* bomb = Put<ItemJellyBomb>({2, 1}, Ele_JellyBomb);
    // A bomb spreads both effects of a hit: a quarter that was not touched also drops from 8 to 7
    // and recovers.
    bomb->related()[0]->itemMatchDecreaseLevel(1);
    EXPECT_EQ(bomb->related()[1]->ItemLevel(), 7);
    EXPECT_FALSE(bomb->related()[1]->isMatchRecoverStateNone());

    auto* dish = Put<ItemFruitDish>({4, 1}, Ele_FruitDish);
    // The eight hits fall in turn on the three other quarters and use up one shared level of 8,
    // after which all four are matched.
    for (int hit = 0; hit < 8; ++hit) dish->related()[hit % 3]->itemMatchDecreaseLevel(1);
    EXPECT_TRUE(dish->isMatchRecoverStateNone()) << "only the quarter that was hit recovers";
    for (const BlockBase* quarter : pool.elements(Ele_FruitDish)) EXPECT_EQ(quarter->MatchState, MatchState_Matching);
}

TEST_F(Items, ASpawnerCreatesOnlyItsKindsAndKeepsTheRequestedGap) {
    auto* spawner =
        Put<ItemPiecesCreate>({0, 8}, Ele_PiecesCreate, DropAvailable_Pieces | DropAvailable_ObstaclePieces);
    EXPECT_TRUE(spawner->checkCreateElementAvailaable(Ele_Liquorice));
    // A request does not widen the mask given at creation. The gap of 0 rules out that the gap is
    // what blocks this kind.
    spawner->requestCreateElement(Ele_CollectA, 0);
    EXPECT_FALSE(spawner->checkCreateElementAvailaable(Ele_CollectA));
    EXPECT_FALSE(spawner->checkCreateElementAvailaable(Ele_Snow));

    // The gap counts from the moment of the request and not from the start: asked for at 10 with a
    // gap of 3, the liquorice is held back at 12 and free at 13. Other kinds are not held back.
    spawner->increaseCreateEleCount(10);
    spawner->requestCreateElement(Ele_Liquorice, 3);
    spawner->increaseCreateEleCount(2);
    EXPECT_FALSE(spawner->checkCreateElementAvailaable(Ele_Liquorice));
    EXPECT_TRUE(spawner->checkCreateElementAvailaable(Ele_ColorC));
    spawner->increaseCreateEleCount(1);
    EXPECT_TRUE(spawner->checkCreateElementAvailaable(Ele_Liquorice));
}

TEST_F(Items, ASpecialKeepsOrLosesItsColourByTheRuleSwitch) {
    struct Case {
        int effectWithColor;
        PiecesType type;
        PiecesEffectType given;
        PiecesType typeAfter;
        PiecesEffectType effectAfter;
    };
    // With switch 1 a bomb keeps its colour and with 2 it loses it. The colour effect drops its
    // colour even with 1, and the chameleon keeps it even with 2. A walnut refuses the effect.
    const Case cases[] = {
        {1, PiecesType_B, PiecesEffect_Bomb, PiecesType_B, PiecesEffect_Bomb},
        {2, PiecesType_B, PiecesEffect_Bomb, PiecesType_None, PiecesEffect_Bomb},
        {1, PiecesType_B, PiecesEffect_Color, PiecesType_None, PiecesEffect_Color},
        {2, PiecesType_B, PiecesEffect_Chameleon, PiecesType_B, PiecesEffect_Chameleon},
        {2, PiecesType_Walnut, PiecesEffect_Bomb, PiecesType_Walnut, PiecesEffect_None},
    };
    for (const Case& c : cases) {
        MatchConfig::Cof_EffectWithColor = c.effectWithColor;
        const Pieces* piece = pool.createPiecesAtColumnRow(0, 0, c.type, c.given, 3);
        EXPECT_EQ(piece->PiecesType, c.typeAfter);
        EXPECT_EQ(piece->EffectType(), c.effectAfter);
        // The level 3 passed in is kept by the walnut alone; coloured pieces ignore it.
        EXPECT_EQ(piece->ItemLevel(), c.type == PiecesType_Walnut ? 3 : 0);
    }
}

}  // namespace
}  // namespace MatchThree
