#include <random>

#include "tests/engine/fixtures/battle.h"
#include "tools/sim/player.h"

namespace MatchThree {
namespace {

using namespace testing_support;

constexpr int kSize = 8;

// A board with holes, fences, blockers, riders, drop rules and a portal, whose pieces all flow one way.
Level RoughLevel(uint32_t seed, DirectionTypeEnum gravity) {
    std::minstd_rand dice(seed);
    // A cell by its lane across the flow and its distance from where the flow ends.
    const auto at = [&](int lane, int depth) -> Cell {
        if (gravity == Direction_Top || gravity == Direction_Right) depth = kSize - 1 - depth;
        return gravity == Direction_Top || gravity == Direction_Down ? Cell(lane, depth) : Cell(depth, lane);
    };
    const auto innerCell = [&] {
        const int lane = static_cast<int>(dice() % kSize);
        return at(lane, 1 + static_cast<int>(dice() % (kSize - 2)));
    };

    Level level = Level::Random(kSize, kSize).Gravity(gravity).Moves(12);
    for (const MyElement kind : {Ele_Hole, Ele_Hole, Ele_Hole, Ele_Snow, Ele_Snow, Ele_Vine, Ele_IceBox, Ele_Fly}) {
        level.Element(innerCell(), kind);
    }
    for (int side = 1; side <= 4; ++side) level.Element(innerCell(), Ele_Fence, 1, side);

    // The first lane runs on into the last, which has no spawner of its own.
    level.Portal(at(0, 0), at(kSize - 1, kSize - 1));
    std::vector<Cell> spawners;
    for (int lane = 0; lane < kSize - 1; ++lane) spawners.push_back(at(lane, kSize - 1));
    return level.Spawners(spawners).Set("liqMinCount", "2").Set("iBoxMinCount", "2").Set("iBoxMaxGap", "4");
}

using DropGames = EngineTest;

TEST_F(DropGames, RoughBoardsSettleAfterEveryMove) {
    const std::pair<int, DirectionTypeEnum> flows[] = {
        {1, Direction_Down}, {2, Direction_Down}, {2, Direction_Top}, {2, Direction_Left}, {2, Direction_Right}};
    for (const auto& [model, gravity] : flows) {
        MatchConfig::Cof_DropModel = model;
        for (uint32_t seed = 1; seed <= 20; ++seed) {
            sim::Player player(RoughLevel(seed, gravity).Text(), {.seed = seed, .check = true});
            EXPECT_NO_THROW(player.Play()) << "model " << model << ", gravity " << gravity;
            EXPECT_TRUE(player.director().level().transmitCopyList.empty());
        }
    }
}

}  // namespace
}  // namespace MatchThree
