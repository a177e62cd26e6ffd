/*
 * Draws boards of a few cells as strings, the last string being row 0, and checks how bears,
 * ingredients and gifts are placed, uncovered and counted. A Level describes the board and a
 * Battle plays it; the tests strike cells with Hammer or let a move pass, then read back rows,
 * cells, levels and mission progress. MatchConfig holds static settings, so a test writes them
 * before it builds the Battle that depends on them. A list from Watch is likewise requested before
 * the hit that fills it.
 */
#include <set>

#include "tests/engine/elements/stage.h"

using namespace MatchThree;
using namespace testing_support;
using namespace testing;

namespace {

using IceBears = EngineTest;

// Gives each cell both ice and a bear position, so that the size and shape of the bears are what
// limits their placement.
Level IcedBoard(int columns, int rows) {
    Level level = Level::Random(columns, rows);
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row)
            level.Element({column, row}, Ele_Ice).Element({column, row}, Ele_RandomBearPos);
    }
    return level;
}

TEST_F(IceBears, ArePlacedLargestFirstAndNeverOverlap) {
    // Placement depends on the seed, and one seed could avoid an overlap by luck.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Battle battle(IcedBoard(5, 5).Element({0, 4}, Ele_BearBottomIce, 1, 1).Set("randomBear", "[3, 2, 1, 1]"), seed,
                      Battle::Start::No);
        // Fatal on purpose: bears[1] below needs at least two bears. The bear set by hand comes
        // first in the list, then the drawn ones by falling level.
        ASSERT_THAT(LevelsOf(battle, Ele_BearBottomIce), ElementsAre(1, 2, 1, 1, 1));
        const auto bears = battle.pool().elements<ItemBearBottomIce>(Ele_BearBottomIce);
        EXPECT_TRUE(bears[1]->Rotate);
        std::set<std::pair<int, int>> covered;
        for (const ItemBearBottomIce* bear : bears) {
            for (const Cell cell : bear->getHoldPositionList()) covered.emplace(cell.column, cell.row);
        }
        // Four bears of level 1 with two cells each and one of level 2 with eight make 4 * 2 + 8 =
        // 16. The set drops duplicates, so one shared cell would bring the size below 16.
        EXPECT_EQ(covered.size(), 16u);
    }
}

TEST_F(IceBears, AsManyAsFitArePlacedWhenNotAllDo) {
    Battle battle(IcedBoard(4, 4).Set("randomBear", "[9, 0]"), 1, Battle::Start::No);
    // Sixteen iced cells hold at most eight bears of two cells. A request that cannot be met in
    // full still fills the board instead of failing.
    EXPECT_EQ(CellsOf(battle, Ele_BearBottomIce).size(), 8u);
}

TEST_F(IceBears, AreCollectedWhenTheirLastIceGoes) {
    for (const bool immediately : {false, true}) {
        MatchConfig::Cof_IceBearCollectImmediately = immediately;
        // The bear lies under both cells of the row. The mission wants two bears while the board
        // has one, so it is still open when that bear is collected.
        Battle battle(Stage({"AB"})
                          .Element({0, 0}, Ele_BearBottomIce, 1, 2)
                          .Elements({{0, 0}, {1, 0}}, Ele_Ice)
                          .Mission(Mission_BearBottomIce, 2));
        battle.Hammer({0, 0});
        // The ice at (1, 0) still covers half of the bear.
        EXPECT_EQ(battle.Progress(Mission_BearBottomIce), 0);
        // C goes onto the half that is already free, where the next hit, at (1, 0), does not
        // strike it. If C disappears, the bear took it.
        battle.pool().createPiecesAtColumnRow(0, 0, PiecesType_C);
        battle.Hammer({1, 0});
        EXPECT_EQ(battle.Progress(Mission_BearBottomIce), 1);
        EXPECT_EQ(RowOf(battle, 0), immediately ? "C_" : "__")
            << "a bear collected late takes the pieces over it along";
    }
}

using HoneyBears = EngineTest;

TEST_F(HoneyBears, HideOnlyInFreeHoneyAndUnrecordWhatTheyDisplace) {
    Battle battle(Stage({"A_.."})
                      .Elements({{0, 0}, {1, 0}, {2, 0}, {3, 0}}, Ele_Honey)
                      .Element({3, 0}, Ele_Snow)
                      .Mission(Mission_BearInHoney, 9));
    // The mission wants nine bears, but two cells qualify: (0, 0) holds a piece, and (1, 0) is
    // passed over as well. The bear at (3, 0) replaces the snow, which must also leave the list
    // that CellsOf reads.
    EXPECT_THAT(CellsOf(battle, Ele_BearInHoney), UnorderedElementsAre(Cell(2, 0), Cell(3, 0)));
    EXPECT_THAT(CellsOf(battle, Ele_Snow), IsEmpty());
}

TEST_F(HoneyBears, ALevelWithoutHoneyGetsNone) {
    Battle battle(Stage({"AB"}).Mission(Mission_BearInHoney, 2));
    EXPECT_THAT(CellsOf(battle, Ele_BearInHoney), IsEmpty());
}

TEST_F(HoneyBears, AreFreedWithTheLastHoneyAndAWinClearsTheRest) {
    // Pieces stand on the honey at (2, 0) and (4, 0), so the one bear hides at (0, 0).
    Battle battle(Stage({".#A#B"})
                      .Element({0, 0}, Ele_Honey, 2)
                      .Element({2, 0}, Ele_Honey, 5)
                      .Element({4, 0}, Ele_Honey, 0)
                      .Mission(Mission_BearInHoney, 1));
    // Honey of level 2 takes two hits, and this is the first.
    battle.Hammer({0, 0});
    EXPECT_EQ(battle.Progress(Mission_BearInHoney), 0);

    // Goes straight to the director, so that the test itself steps the battle up to the message of
    // the win.
    battle.director().useHammerItem(0, 0);
    battle.StepUntil(Msg_AllComplete);
    EXPECT_EQ(battle.ItemAt({0, 0}, Ele_BearInHoney), nullptr);
    EXPECT_THAT(LevelsOf(battle, Ele_Honey), ElementsAre(0)) << "honey that takes no hits must not hold the win up";
}

using Ingredients = EngineTest;

TEST_F(Ingredients, LeaveThroughAnOpenExitOnly) {
    // The ingredient starts in row 1 and drops to (0, 0) once the A there is struck. The collected
    // field serves as the expected progress and also tells whether row 0 ends up empty.
    const struct {
        const char* what;
        Level level;
        int collected;
    } cases[] = {
        {"an exit", Stage({"a", "A"}).Element({0, 0}, Ele_CollectOut), 1},
        {"no exit", Stage({"a", "A"}), 0},
        {"a fenced exit", Stage({"a", "A"}).Element({0, 0}, Ele_CollectOut).Element({0, 0}, Ele_Fence, 5, 2), 0},
    };
    for (const int dropModel : {1, 2}) {
        MatchConfig::Cof_DropModel = dropModel;
        // Taken by value because Mission changes the level it is called on; the entries of the
        // const table stay as they are for the second drop model.
        for (auto [what, level, collected] : cases) {
            Battle battle(level.Mission(Mission_CollectA, 5));
            battle.Hammer({0, 0});
            EXPECT_EQ(battle.Progress(Mission_CollectA), collected) << what;
            EXPECT_EQ(RowOf(battle, 0), collected ? "_" : "a") << what;
        }
    }
}

TEST_F(Ingredients, AreReplacedUpToTheMinimumButNotBeyondTheMission) {
    // One ingredient leaves and one stays on the board. The minimum of 4 then lacks 4 - 1 = 3,
    // while the mission still lacks target - 2: seven for a target of 9, one for a target of 3.
    // The smaller number is requested.
    for (const auto& [target, requested] : {std::pair(9, 3), std::pair(3, 1)}) {
        Battle battle(Stage({"a#a", "A##"}).Element({0, 0}, Ele_CollectOut).Mission(Mission_CollectA, target));
        battle.pool().CollectMinNum = 4;
        battle.Hammer({0, 0});
        EXPECT_EQ(battle.pool().NeedCreateCollectNum, requested);
    }
}

TEST_F(Ingredients, OneThatWasNeverCountedLeavesTheCountAtZero) {
    Battle battle(Stage({"_"}).Element({0, 0}, Ele_CollectOut));
    // Created directly in the pool on a board without an ingredient mission. Its departure must
    // not push the count below zero.
    battle.pool().createPiecesAtColumnRow(0, 0, PiecesType_CollectB);
    PassMove(battle);
    EXPECT_EQ(RowOf(battle, 0), "_");
    EXPECT_EQ(battle.pool().getCollectMissionCurrentNum(), 0);
}

using Gifts = EngineTest;

// Its only colour is A.
Level GiftOf(const std::string& table) {
    // The gift sits on a B, so an A found afterwards is a new piece and not the old one.
    return Stage({"B"}).Effect({0, 0}, PiecesEffect_Gift).Colours(1).Set("giftRandomEle", table);
}

TEST_F(Gifts, TurnIntoWhatTheTableSays) {
    // Apart from the first, the tables have a single entry, which makes the result independent of
    // the seed. In the first, the entry ending in 0 must lose to the one ending in 5, although it
    // stands in front. Ele_None in the created list stands for an ordinary piece.
    const struct {
        const char* table;
        const char* piece;
        std::vector<MyElement> created;
    } cases[] = {
        {"[15, 1, 0, 12, 1, 5]", "*", {Ele_None}},
        {"[16, 1, 5]", "A", {Ele_None, Ele_Vine}},
        {"[48, 2, 5]", "W", {Ele_Waltnut}},
        {"[20, 1, 5]", "L", {Ele_Liquorice}},
        {"[27, 1, 5]", "_", {Ele_ColourStone}},
        {"[38, 2, 5]", "A", {Ele_Marshmallow_Lump, Ele_None, Ele_Marshmallow_Net}},
        {"[38, 3, 5]", "_", {Ele_Marshmallow_Lump}},
        {"[17, 1, 5]", "_", {}},  // The factory makes no ingredients.
        {"[33, 1, 5]", "_", {}},  // A jelly cake would hang over the edge.
    };
    for (const auto& [table, piece, created] : cases) {
        Battle battle(GiftOf(table));
        const auto& gifts = battle.Watch<MsgGiftPiecesMatch>();
        battle.Hammer({0, 0});
        std::vector<MyElement> kinds;
        // Keeps the order of creation, which the comparison checks too: the piece comes before the
        // vine that covers it.
        for (const BlockBase* block : gifts.at(0).newCreateList) kinds.push_back(block->ElementType());
        EXPECT_EQ(kinds, created) << table;
        EXPECT_EQ(RowOf(battle, 0), piece) << table;
    }
}

TEST_F(Gifts, AreEmptyWithoutWeights) {
    Battle battle(GiftOf("[15, 1, 0]"));
    battle.Hammer({0, 0});
    // With nothing to draw, the gift still goes, but it leaves an empty cell and sends no message.
    EXPECT_EQ(RowOf(battle, 0), "_");
    EXPECT_EQ(battle.Count(Msg_GiftPiecesMatch), 0);
}

TEST_F(Gifts, ChocolateJoinsAClearAllMission) {
    // The board has no C, so the colour mission stays open throughout. The 999 does not act as a
    // literal target: the one chocolate from the gift makes the target 1.
    Battle battle(GiftOf("[22, 1, 5]").Mission(Mission_Chocolate, 999).Mission(Mission_ColorC, 1));
    battle.Hammer({0, 0});
    EXPECT_EQ(battle.pool().getFixedMissionTarget(Mission_Chocolate), 1);
    EXPECT_EQ(battle.Count(Msg_MissionUpdate), 1);
}

// The hole takes the cell's tile in play: the drop must neither fill it nor go on drawing for it.
TEST_F(Gifts, AGiftThatLeavesAHoleTakesItsTile) {
    for (const int dropModel : {2, 1}) {
        ResetEngine();
        MatchConfig::Cof_DropModel = dropModel;
        Battle battle(Stage({"C", "B"}).Effect({0, 0}, PiecesEffect_Gift).Colours(1).Set("giftRandomEle", "[2, 1, 5]"));
        battle.Hammer({0, 0});
        EXPECT_EQ(battle.pool().tileAt(0, 0), nullptr) << dropModel;
        // C stays in row 1, since a hole is no free cell to fall into.
        EXPECT_EQ(RowOf(battle, 1), "C") << dropModel;
        EXPECT_EQ(battle.BrokenInvariant(), "") << dropModel;
    }
}

TEST_F(Gifts, IceThatALumpDisplacesLeavesItsRecord) {
    // Ice of level 2 outlasts a single hit, so its disappearance is the work of the lump.
    Battle battle(GiftOf("[38, 1, 5]").Element({0, 0}, Ele_Ice, 2));
    battle.Hammer({0, 0});
    EXPECT_THAT(CellsOf(battle, Ele_Ice), IsEmpty());
}

}  // namespace
