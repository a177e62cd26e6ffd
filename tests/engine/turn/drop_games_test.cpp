#include <random>
#include <sstream>

#include "engine/board/support/board_changes.h"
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

// Tiles so wide that the board's width is beyond a float put every centre at "not a number", which still is the
// centre that the frame found.
TEST_F(DropGames, TilesTooWideForAFloatStillPlay) {
    MatchConfig::Cof_TileWidth = 1e38f;
    sim::Player player(RoughLevel(1, Direction_Down).Text(), {.seed = 1, .check = true});
    EXPECT_NO_THROW(player.Play());
}

// Every piece of the board, where it stands and where it is shown, after each frame of an automatic game. With
// `everywhere`, each frame starts with a change to the whole board, so that nothing kept from the frames before it
// can be used.
std::vector<std::string> FramesOf(const std::string& level, uint64_t seed, bool everywhere) {
    GameDirector& director = sim::LoadBattle(level, seed);
    director.gameStart();
    std::vector<std::string> frames;
    while (frames.size() < 20'000 && director.MatchState() != GameState_None) {
        if (director.MatchState() == GameState_WaitSwap && !sim::IsSwapShowing(director.level())) {
            const std::optional<sim::Move> move = sim::ChooseMove(director);
            if (!move || !sim::StartMove(director, *move)) break;
        }
        if (everywhere) BoardChanges::note();
        director.matchGameLoop(sim::kFrameTime);
        std::ostringstream frame;
        for (const Pieces* piece : director.level()._chessBoard) {
            if (!piece) continue;
            frame << piece->PiecesType << ' ' << piece->EffectType() << ' ' << piece->Column << ' ' << piece->Row << ' '
                  << piece->CurrentPos.x << ' ' << piece->CurrentPos.y << ';';
        }
        frames.push_back(frame.str());
    }
    director.exitGame();
    return frames;
}

// A pass of the drop that reuses what it found before, because the board changed only at a few cells, must move and
// draw as one that looks at the whole board again.
TEST_F(DropGames, ChangesAtAFewCellsPlayAsChangesEverywhere) {
    MatchConfig::Cof_DropModel = 2;
    const Level plain = Level::Random(9, 9).Moves(8);
    for (const DirectionTypeEnum gravity : {Direction_Down, Direction_Top, Direction_Left, Direction_Right}) {
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            const std::string level =
                (seed == 1 && gravity == Direction_Down ? plain : RoughLevel(seed, gravity)).Text();
            const std::vector<std::string> noted = FramesOf(level, seed, false);
            const std::vector<std::string> everywhere = FramesOf(level, seed, true);
            ASSERT_EQ(noted.size(), everywhere.size()) << "gravity " << gravity << ", seed " << seed;
            for (size_t frame = 0; frame < noted.size(); ++frame) {
                ASSERT_EQ(noted[frame], everywhere[frame])
                    << "gravity " << gravity << ", seed " << seed << ", frame " << frame;
            }
        }
    }
}

}  // namespace
}  // namespace MatchThree
