/*
 * Plays one move on a tiny board for each case and checks how far its blow reaches: the obstacle
 * beside the cleared cells, the covers and layers on them, and the jam that travels along. The
 * first and third tests call PlayWithoutGravity themselves and read the elements left behind,
 * while the second hands whole scenarios to RunScenarios. Nothing falls until a move has been
 * played out, so the cells named in the tables keep their places.
 */
#include "tests/engine/turn/scenario.h"

using namespace MatchThree;
using namespace testing_support;

namespace {

using Hits = EngineTest;

// The move clears the three cells at the left of the bottom row. Cell (0, 1) lies beside them and has no piece.
Level BesideAChain() {
    // The first string is the upper row. The A at (2, 1) stands over a backdrop piece at (2, 0),
    // so swapping the two completes A A A in columns 0 to 2, with the tested obstacle at (0, 1)
    // right above the chain's left end.
    return OnBackdrop({"_.A.", "AA.."});
}
const Move kChain = Swap({2, 1}, {2, 0});

// The move clears the bottom row.
Level BesideALine() {
    return OnBackdrop({"_...", "...-"});
}
// The tap fires the line piece at the right end. Its blow runs along row 0 and passes below (0, 1)
// without entering it.
const Move kLine = Tap({3, 0});

TEST_F(Hits, SplashesReachOnlyTheObstaclesThatReactToThem) {
    const struct {
        const char* name;
        Level level;
        Move move;
        MyElement kind;
        // The element under test starts at level 3 in every case, so 2 means that it lost exactly
        // one level and 3 that it was spared. The vine over snow is played twice, once to read
        // each of the two elements.
        int levelAfter;
    } cases[] = {
        {"snow beside a chain", BesideAChain().Element({0, 1}, Ele_Snow, 3), kChain, Ele_Snow, 2},
        {"snow beside a line", BesideALine().Element({0, 1}, Ele_Snow, 3), kLine, Ele_Snow, 3},
        {"chocolate beside a line", BesideALine().Element({0, 1}, Ele_Chocolate, 3), kLine, Ele_Chocolate, 2},
        {"a hard stone beside a chain", BesideAChain().Element({0, 1}, Ele_HardStone, 3), kChain, Ele_HardStone, 3},
        {"a stone of the chain's colour", BesideAChain().Element({0, 1}, Ele_ColourStone, 3, PiecesType_A), kChain,
         Ele_ColourStone, 2},
        {"a stone of another colour", BesideAChain().Element({0, 1}, Ele_ColourStone, 3, PiecesType_B), kChain,
         Ele_ColourStone, 3},
        {"a vine takes the splash for the snow under it",
         BesideAChain().Element({0, 1}, Ele_Snow, 3).Element({0, 1}, Ele_Vine, 3), kChain, Ele_Vine, 2},
        {"and the snow is spared", BesideAChain().Element({0, 1}, Ele_Snow, 3).Element({0, 1}, Ele_Vine, 3), kChain,
         Ele_Snow, 3},
        {"a vine over nothing that reacts", BesideAChain().Element({0, 1}, Ele_Vine, 3), kChain, Ele_Vine, 3},
        {"snow behind a fence", BesideAChain().Element({0, 1}, Ele_Snow, 3).Element({0, 1}, Ele_Fence, 1, 2), kChain,
         Ele_Snow, 3},
    };
    for (const auto& [name, level, move, kind, levelAfter] : cases) {
        SCOPED_TRACE(name);
        Battle battle(level);
        PlayWithoutGravity(battle, move);
        EXPECT_EQ(battle.LevelAt({0, 1}, kind), levelAfter);
    }
}

// In the vine case the chain still pays its full 30, though the covered A stays. The line case
// expects four messages but only three 'x', because the walnut is hit and remains. The first
// triangle has its tip two cells above the stone and clears 1 + 3 + 4 = 8 pieces at 10 each.
// Turned to the left it loses the two cells that would lie above and below the three-row board,
// which leaves 6.
TEST_F(Hits, CoversAndLayersTakeTheirShare) {
    // clang-format off
    const Scenario scenarios[] = {
        {"ice under a chain is scored with it", OnBackdrop({"..A.", "AA.."}).Element({0, 0}, Ele_Ice), kChain,
         {"....", "xxx."}, 30 + 1000, {{Msg_ItemMatch, 1}}},
        {"a vine takes the blow for its piece", OnBackdrop({"..A.", "AA.."}).Element({0, 0}, Ele_Vine), kChain,
         {"....", "Axx."}, 30 + 100, {{Msg_ItemMatch, 1}}},
        {"liquorice breaks beside a chain, and a walnut does not", OnBackdrop({"LWA.", "AA.."}), kChain,
         {"xW..", "xxx."}, 30 + 100},
        {"a big fly parries a splash", OnBackdrop({"..A.", "AA.."}).Element({0, 1}, Ele_Fly, 2), kChain,
         {"....", "xxx."}, 30, {{Msg_ItemFlyParry, 1}, {Msg_ItemMatch, 0}}},
        {"a line takes one level of a walnut", OnBackdrop({"....", "W..-"}).PieceLevel({0, 0}, 2), kLine,
         {"....", "Wxxx"}, 200 + 2 * 15 + 150, {{Msg_PiecesMatch, 4}}},
        {"a magic stone fires a triangle",
         OnBackdrop({"-....",
                     ".....",
                     ".....",
                     ".._.."}).Element({2, 0}, Ele_MagicStone, 1, Direction_Top),
         Hammer({2, 0}), {"-....",
                          "..x..",
                          ".xxx.",
                          "xx_xx"}, 8 * 10, {{Msg_MagicStoneBombStart, 1}}},
        {"that points its way",
         OnBackdrop({"-...",
                     "..._",
                     "...."}).Element({3, 1}, Ele_MagicStone, 1, Direction_Left),
         Hammer({3, 1}), {"-.xx",
                          ".xx_",
                          "..xx"}, 6 * 10},
    };
    // clang-format on
    RunScenarios(scenarios);
}

// The expected strings follow the path of the blow. In the second case the line starts at column
// 0, meets the jam at column 2, takes it on to column 3 and loses it at the walnut in column 4, so
// column 5 stays clean: "..JJ..". In the fish case column 5 holds the only F, the colour that the
// fish flies to.
TEST_F(Hits, JamSpreadsWithWhatTouchesIt) {
    const struct {
        const char* name;
        Level level;
        Move move;
        // Of the bottom row.
        std::string jam;
    } cases[] = {
        {"a chain shares it", OnBackdrop({"..A...", "AA...."}).Element({0, 0}, Ele_Jam), kChain, "JJJ..."},
        {"a line picks it up and loses it to a walnut", OnBackdrop({"......", "-...W."}).Element({2, 0}, Ele_Jam),
         Tap({0, 0}), "..JJ.."},
        {"a line that starts on it carries it both ways", OnBackdrop({"......", "..-..."}).Element({2, 0}, Ele_Jam),
         Tap({2, 0}), "JJJJJJ"},
        {"a bomb carries it from its own cell", OnBackdrop({"......", "*....."}).Element({0, 0}, Ele_Jam), Tap({0, 0}),
         "JJJ..."},
        {"but does not pick it up", OnBackdrop({"......", "*....."}).Element({1, 0}, Ele_Jam), Tap({0, 0}), ".J...."},
        {"a colour bomb takes it to its targets", OnBackdrop({"......", "@A...A"}).Element({0, 0}, Ele_Jam),
         Swap({0, 0}, {1, 0}), "JJ...J"},
        {"a fish takes it along", OnBackdrop({"......", ">....F"}).Element({0, 0}, Ele_Jam), Tap({0, 0}), "JJ...J"},
    };
    for (const auto& [name, level, move, expected] : cases) {
        SCOPED_TRACE(name);
        Battle battle(level);
        PlayWithoutGravity(battle, move);
        std::string jam;
        // Reads row 0 alone, and each picture above must be six columns wide to fit.
        for (int column = 0; column < 6; ++column) jam += battle.ItemAt({column, 0}, Ele_Jam) ? 'J' : '.';
        EXPECT_EQ(jam, expected);
    }
}

}  // namespace
