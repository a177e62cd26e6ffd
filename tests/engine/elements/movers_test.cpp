/*
 * Checks things that change cells: flies and ice boxes that travel with a falling piece, flies
 * that jump or split, and belts that carry the contents of their cells along. The tests strike a
 * cell or let a move pass, then compare the positions on the board with the lists of elements,
 * since both must change together. WithBelt builds the belts from a list of cells, and a loop has
 * to name its first cell again at the end.
 */
#include "tests/engine/elements/stage.h"

using namespace MatchThree;
using namespace testing_support;
using namespace testing;

namespace {

using Flies = EngineTest;

TEST_F(Flies, AndIceBoxesFallWithTheirPieces) {
    const struct {
        const char* what;
        Level stage;
        Cell hit, from, to;
    } cases[] = {
        {"down a column", Stage({"A", "B", "C"}), {0, 0}, {0, 2}, {0, 1}},
        // B leaves the first column's end for the top of the second.
        {"through a portal", Stage({"AD", "BE"}).Portal({0, 0}, {1, 1}), {1, 0}, {0, 0}, {1, 1}},
    };
    for (const int dropModel : {1, 2}) {
        MatchConfig::Cof_DropModel = dropModel;
        for (const MyElement kind : {Ele_Fly, Ele_IceBox}) {
            for (const auto& [what, stage, hit, from, to] : cases) {
                SCOPED_TRACE(std::string(what) + ", model " + std::to_string(dropModel) + ", kind " +
                             std::to_string(kind));
                // Copies the stage, because Element changes a level in place and the same case
                // runs for both kinds and both drop models.
                Battle battle(Level(stage).Element(from, kind));
                // Compared by address after the fall, so a new piece of the same colour would not
                // pass.
                const Pieces* carried = battle.PieceAt(from);
                battle.Hammer(hit);
                EXPECT_EQ(battle.PieceAt(to), carried);
                EXPECT_THAT(CellsOf(battle, kind), ElementsAre(to));
                const ItemBase* item = battle.ItemAt(to, kind);
                ASSERT_NE(item, nullptr);
                // The item keeps a position of its own, which must follow the piece as well.
                EXPECT_EQ(item->CurrentPos, battle.pool().pointForColumnRow(to.column, to.row));
                EXPECT_EQ(battle.ItemAt(from, kind), nullptr);
            }
        }
    }
}

TEST_F(Flies, JumpAfterAMoveAndTheLeftOneGetsAContestedCell) {
    // Both flies border on (1, 0), and the left one gets it. The other has only the liquorice at
    // (3, 0) left beside it and stays where it is.
    Battle battle(Stage({"ABCL"}).Elements({{0, 0}, {2, 0}}, Ele_Fly));
    PassMove(battle);
    EXPECT_THAT(CellsOf(battle, Ele_Fly), ElementsAre(Cell(1, 0), Cell(2, 0)));
    EXPECT_EQ(battle.ItemAt({1, 0}, Ele_Fly)->as<ItemFly>()->AttachPieces, battle.PieceAt({1, 0}));
}

TEST_F(Flies, ABigOneLosesALevelAndSplitsIfThereIsRoom) {
    // The fly at (0, 0) has B next to it, where a new fly of level 1 can settle. The one at (3, 0)
    // has a hole beside it and merely drops from 3 to 2.
    Battle battle(Stage({"AB#C"}).Elements({{0, 0}, {3, 0}}, Ele_Fly, 3));
    battle.Hammer({0, 0});
    battle.Hammer({3, 0});
    EXPECT_THAT(CellsOf(battle, Ele_Fly), ElementsAre(Cell(0, 0), Cell(3, 0), Cell(1, 0)));
    EXPECT_THAT(LevelsOf(battle, Ele_Fly), ElementsAre(2, 2, 1));
}

using Belts = EngineTest;

// Each cell hands its contents to the next.
Level WithBelt(Level level, const std::vector<Cell>& cells) {
    // The last cell gets no belt of its own. Writing index + 1 on the left keeps an empty list
    // from wrapping around, as size() - 1 would.
    for (size_t index = 0; index + 1 < cells.size(); ++index) {
        level.Element(cells[index], Ele_TransBoard, Direction_Right, cells[index + 1].column, cells[index + 1].row);
    }
    return level;
}

TEST_F(Belts, EveryLoopAdvancesOneCellAfterAMoveAndAnOpenChainStandsStill) {
    Level level = Stage({"AB_#CD#EAB"}).Element({0, 0}, Ele_Ice);
    // Naming (0, 0) again closes the loop: 0 to 1, 1 to 2, 2 to 0. The chain of cells 7 to 9 below
    // ends without a way back.
    level = WithBelt(level, {{0, 0}, {1, 0}, {2, 0}, {0, 0}});
    level = WithBelt(level, {{4, 0}, {5, 0}, {4, 0}});
    level = WithBelt(level, {{7, 0}, {8, 0}, {9, 0}});
    Battle battle(level);
    const auto& moves = battle.Watch<MsgItemTransBoard>();
    PassMove(battle);

    EXPECT_EQ(RowOf(battle, 0), "_AB#DC#EAB");
    EXPECT_THAT(CellsOf(battle, Ele_Ice), ElementsAre(Cell(1, 0)));
    std::vector<int> from;
    for (const MsgItemTransBoard& move : moves) from.push_back(move.fromTransBoard->Column);
    // Within a loop the messages run from the last belt back to the first, and the loops follow
    // one another.
    EXPECT_THAT(from, ElementsAre(2, 1, 0, 5, 4));

    PassMove(battle);
    EXPECT_EQ(RowOf(battle, 0), "B_A#CD#EAB");
}

TEST_F(Belts, KnowTheirBendsAndJumps) {
    // The path goes right along row 0, up at column 2 and back left in row 1. At (2, 0) it joins
    // the left and top sides, at (2, 1) the lower and left ones. From (1, 1) to (0, 0) the cells
    // are diagonal, so that step counts as a jump.
    StillBattle battle(WithBelt(Stage({"ABC", "DEA"}), {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 0}}));
    const auto beltAt = [&](Cell cell) { return battle.ItemAt(cell, Ele_TransBoard)->as<ItemTransBoard>(); };
    EXPECT_EQ(beltAt({1, 0})->CornerType, Corner_None);
    EXPECT_EQ(beltAt({2, 0})->CornerType, Corner_Left_Top);
    EXPECT_EQ(beltAt({2, 1})->CornerType, Corner_Down_Left);
    EXPECT_TRUE(beltAt({1, 1})->TransLongDistance);
    EXPECT_EQ(beltAt({1, 1})->TargetTransBoard, beltAt({0, 0}));
}

}  // namespace
