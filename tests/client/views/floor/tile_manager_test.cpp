/*
 * Checks the floor under the pieces through node names, sprite names and pixels of screenshots.
 * One test draws a small board with a hole and compares its outline, the other watches a falling
 * piece above the board.
 */
#include "client/views/floor/tile_manager.h"

#include <algorithm>

#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/board_places.h"
#include "tests/client/fixtures/battle_test.h"
#include "tests/platform/fixtures/pictures.h"

namespace {

using namespace MatchThree;
using namespace testing_support;

class Floor : public BattleTest {
protected:
    long Count(std::string_view prefix) {
        return std::ranges::count_if(NodeAt("GameScene/TileRoot").Children(),
                                     [&](const tf::Node& node) { return node.name.starts_with(prefix); });
    }
};

TEST_F(Floor, ItsOutlineFollowsTheTilesAndMasksLieEverywhereElse) {
    Start(Level{".....", ".....", "...#.", "....."});
    TileManager::getInstance().DrawTile();
    // Of 5 * 4 cells one is a hole, which leaves 19. The masks are the ring around the board, 2 *
    // (5 + 4) + 4 = 22, and the hole.
    EXPECT_EQ(Count("Figure_"), 19);
    EXPECT_EQ(Count("AddTile_"), 9);
    EXPECT_EQ(Count("TileMask_"), 22 + 1);

    // Names have the row first.
    const std::pair<std::string, int> corners[] = {
        {"0*0", 2}, {"0*5", 1},  {"4*0", 8},  {"4*5", 4},  {"0*1", 3}, {"4*1", 12}, {"2*0", 10},
        {"3*5", 5}, {"1*1", 15}, {"1*3", 13}, {"1*4", 14}, {"2*3", 7}, {"2*4", 11},
    };
    // A code adds up the tiles around a corner: 1 upper left, 2 upper right, 4 lower left, 8 lower
    // right. Corner 1*3 has the hole at its upper right: 15 - 2 = 13.
    for (const auto& [corner, code] : corners) {
        EXPECT_EQ(SpriteOf(&NodeAt("TileRoot/Tile_" + corner)), "board_new_tile_" + std::to_string(code)) << corner;
    }
}

TEST_F(Floor, APieceIsHiddenUntilItHasEnteredTheBoard) {
    Start(Level{"#.....#", ".......", ".......", "..###..", ".......", ".......", "..-....", "#.....#"});
    // The board has rows 0 to 7, so this point lies just above it.
    const tf::Vec2 above = ScreenPoint({1, 8});
    const tf::Color32 atRest = PixelAt(Shoot("holes"), above);
    Tap({2, 1});
    Tap({2, 1});

    const auto isAbove = [](const tf::Node* node) {
        return node->name == "Pieces" && glm::distance(node->Position(), CellCenter(1, 8)) < 0.3f;
    };
    ASSERT_TRUE(Await([&] { return std::ranges::any_of(Pools().Pool()->Spawned(), isAbove); }));
    EXPECT_EQ(PixelAt(Shoot("holes_falling"), above), atRest);
}

}  // namespace
