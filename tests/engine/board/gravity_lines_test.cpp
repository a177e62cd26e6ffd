/*
 * Draws small boards of gravity arrows and compares the move lines that the pool derives from
 * them. Draw must come first because it sets the board's size and fills its cells; portals and
 * road ends are added afterwards, and Lines then rebuilds the list. A line begins at the cell
 * where pieces come to rest and runs upstream.
 */
#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;

class GravityLines : public BareBoard {
protected:
    // Top row first: ^ > v < for gravity, '.' for none, '#' for a hole.
    void Draw(const Picture& picture) {
        Resize(std::ssize(picture[0]), std::ssize(picture));
        for (int column = 0; column < pool.TotalNumColumns; ++column) {
            for (int row = 0; row < pool.TotalNumRows; ++row) {
                const char symbol = picture.rbegin()[row][column];
                // The place in the string plus one is the direction: 1 up, 2 right, 3 down, 4
                // left. For '.' and '#' find gives npos, and adding one wraps it to 0, no
                // direction.
                Put({column, row}, symbol == '#' ? Ele_Hole : Ele_RoadLine, 0,
                    std::string_view("^>v<").find(symbol) + 1);
            }
        }
    }

    void Portal(Cell entry, Cell exit) {
        // Just the exit is recorded. It stands in its own cell and names the entry as its partner.
        pool.recordElement(pool.make<ItemTransmit>(exit.column, exit.row, entry.column, entry.row, TransmitType_Out));
    }

    const std::vector<CellList>& Lines() {
        pool.setTotalMoveLine();
        return pool.totalMoveLineList;
    }
};

TEST_F(GravityLines, RunFromEachEndUpstreamAndBranchWhereCellsJoin) {
    struct Case {
        Picture picture;
        std::vector<CellList> lines;
    };
    // Where branches join, each gets a full line of its own that repeats the shared cells. The
    // last picture is a closed ring without an end, so it gives no line and is not refused.
    const Case cases[] = {
        {{"v", "v", "#", "v"}, {{{0, 0}}, {{0, 2}, {0, 3}}}},
        {{"vvv", ">v<"}, {{{1, 0}, {1, 1}}, {{1, 0}, {0, 0}, {0, 1}}, {{1, 0}, {2, 0}, {2, 1}}}},
        {{">><<"}, {{{1, 0}, {0, 0}}, {{2, 0}, {3, 0}}}},
        {{">.."}, {{{1, 0}, {0, 0}}, {{2, 0}}}},
        {{">v", "^<"}, {}},
    };
    for (const Case& c : cases) {
        Draw(c.picture);
        EXPECT_EQ(Lines(), c.lines) << c.picture[0];
    }
}

TEST_F(GravityLines, ARoadEndCutsALine) {
    Draw({">>>>"});
    Put({1, 0}, Ele_RoadFinal);
    EXPECT_EQ(Lines(), (std::vector<CellList>{{{1, 0}, {0, 0}}, {{3, 0}, {2, 0}}}));
    EXPECT_EQ(pool.findTargetColumnRow(1, 0), std::nullopt);
    EXPECT_TRUE(pool.isStartPosInMoveLine(2, 0));
    EXPECT_EQ(pool.tileAt(2, 0)->getBelongLineIndexList(), std::vector{1});
}

TEST_F(GravityLines, APortalJoinsTwoLines) {
    Draw({"v#^", "v#^"});
    Portal({0, 0}, {2, 0});
    EXPECT_EQ(Lines(), (std::vector<CellList>{{{2, 1}, {2, 0}, {0, 0}, {0, 1}}}));
    EXPECT_EQ(pool.findTargetColumnRow(0, 0), Cell(2, 0));
    EXPECT_EQ(pool.findTargetColumnRow(1, 0), std::nullopt);

    std::vector<CellList> upstream;
    pool.findSourceMoveLine(2, 0, upstream);
    // With the start column at 1, column 0 no longer counts, so the second search stops at (2, 0).
    // Results are appended to the same list.
    pool.MZ_StartColumn = 1;
    pool.findSourceMoveLine(2, 0, upstream);
    EXPECT_EQ(upstream, (std::vector<CellList>{{{2, 0}, {0, 0}, {0, 1}}, {{2, 0}}}));
}

TEST_F(GravityLines, ACellThatTwoBranchesReachIsNoLoop) {
    Draw({">>>"});
    Portal({0, 0}, {2, 0});
    EXPECT_EQ(Lines(), (std::vector<CellList>{{{2, 0}, {0, 0}}, {{2, 0}, {1, 0}, {0, 0}}}));
}

TEST_F(GravityLines, ThatCannotBeBuiltAreRefused) {
    const auto build = [&] { Lines(); };
    // Unlike a closed ring, this loop is reached from an end: upstream of (2, 0) come (1, 0), (0,
    // 0) and, through the portal, (1, 0) again.
    Draw({">>>"});
    Portal({1, 0}, {0, 0});
    EXPECT_THAT(build, IsRefusedFor("loop"));

    Draw({">#"});
    Portal({1, 0}, {0, 0});
    EXPECT_THAT(build, IsRefusedFor("portal entry at (1, 0)"));

    Draw({">#"});
    Put({1, 0}, Ele_RoadFinal);
    EXPECT_THAT(build, IsRefusedFor("road end at (1, 0)"));

    Draw({std::string(60, '>')});
    // Every cell from column 2 on can be reached from the two before it, so the branches grow like
    // Fibonacci numbers, to about 1.5 trillion for 60 cells. The build must give up instead of
    // listing them.
    for (int column = 0; column < 58; ++column) Portal({column, 0}, {column + 2, 0});
    EXPECT_THAT(build, IsRefusedFor("too many lines"));
}

}  // namespace
}  // namespace MatchThree
