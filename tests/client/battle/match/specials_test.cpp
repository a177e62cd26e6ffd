/*
 * Plays one swap or item per case on a hand-drawn board, waits for its effect to appear, and then
 * checks that the board comes to rest with the right pieces gone. Results are read from three
 * sides that have to agree: the engine's mission progress, the Lua variables that the fixture's
 * script fills, and the nodes and effects in the scene. Boards are written with the top row first,
 * while cells are (column, row) counted from the bottom left. The problem log is shared by the
 * whole test, so loops empty it after each case.
 */
#include <gmock/gmock.h>

#include "client/battle/effects/break_effect.h"
#include "client/battle/effects/chess_board_shake.h"
#include "client/battle/effects/chess_white_board_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "tests/client/battle/boards.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;

// A full board with two given pieces side by side in its middle, at (3, 4) and (4, 4).
Level BoardWith(const std::string& pair) {
    // Row 4 is the middle of nine whether counted from the top or the bottom. The pair has to be
    // exactly two characters, or the row no longer has nine cells.
    Picture picture(9, ".........");
    picture[4].replace(3, 2, pair);
    return Level(picture);
}

class Specials : public BattleTest {
protected:
    // Matches by prefix, so an effect is found whatever its name ends with. The wait is limited to
    // 5 seconds, and the name is added to the result so that a failure tells which effect was
    // missing.
    testing::AssertionResult Shows(std::string_view effect) {
        const auto named = [&](const std::string& name) { return name.starts_with(effect); };
        return Await([&] { return std::ranges::any_of(Effects(), named); }, 5.0f) << " no " << effect;
    }
};

// Each case swaps the pair at (3, 4) and (4, 4); toItsHeight is the time to let pass after the
// effect is first seen, so that a picture catches it well under way.
TEST_F(Specials, EachSpecialAndCombinationIsShownAndLeavesNothingBehind) {
    const struct {
        const char* name;
        const char* pair;
        const char* effect;
        float toItsHeight;
    } cases[] = {
        {"horizontal", "-A", "eff_break2", 0.2f},
        {"vertical", "|A", "eff_break2", 0.2f},
        {"bomb", "*A", "eff_bomb_small", 0.15f},
        {"fish", ">A", "fish_ani", 0.9f},
        {"colour", "@A", "eff_quanxiao_qiu", 0.7f},
        {"line_line", "-|", "eff_break2", 0.2f},
        {"fish_line", ">-", "fish_ani", 0.9f},
        {"fish_fish", ">>", "eff_fly_comprose", 0.9f},
        {"fish_bomb", ">*", "fish_ani", 0.9f},
        {"bomb_line", "*-", "eff_break2", 0.2f},
        {"bomb_bomb", "**", "eff_bomb_big", 0.3f},
        {"colour_line", "@-", "step_bomb", 0.6f},
        {"colour_bomb", "@*", "step_bomb", 0.6f},
        {"colour_fish", "@>", "step_bomb", 0.6f},
        {"colour_colour", "@@", "eff_quanxiao_quanxiao_qiu", 0.3f},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        Start(BoardWith(each.pair));
        Swap({3, 4}, {4, 4});
        EXPECT_TRUE(Shows(each.effect));
        Pass(each.toItsHeight);
        if (std::getenv("TREFOIL_PICTURES")) Shoot(std::string("special_") + each.name);
        EXPECT_TRUE(ComesToRest());
        // Taking the list out leaves the log empty, so a problem is reported under the case that
        // caused it and not again under the next ones.
        EXPECT_THAT(std::exchange(log.problems, {}), testing::IsEmpty());
        Leave();
    }
}

// The swap brings the A from (2, 1) down to (2, 0). In "AABAC" that makes AAAA, so four pieces
// count; with the gift on (0, 0) the same line counts three.
TEST_F(Specials, EveryPieceThatCountsArrivesAtItsMissionOnce) {
    const struct {
        const char* name;
        Level level;
        int count;
    } cases[] = {
        {"a line of three", SmallBoard(), 3},
        {"a line that leaves a special", Level{"DEDCE", "CDECB", "BCAED", "AABAC"}, 4},
        {"the same with a gift, which does not count",
         Level{"DEDCE", "CDECB", "BCAED", "AABAC"}.Effect({0, 0}, PiecesEffect_Gift), 3},
    };
    // Each case is copied, so the builder calls work on a Level of their own while the table stays
    // const.
    for (auto [name, level, count] : cases) {
        SCOPED_TRACE(name);
        // A target of 50 is far above the 3 or 4 pieces collected, so the battle is not won
        // halfway through the check.
        Start(level.NoSpawners().Mission(Mission_ColorA, 50));
        Swap({2, 1}, {2, 0});
        Pass(0.8f);
        // After 0.8 seconds the pieces are still on their way: nothing may be reported as arrived
        // before its flight ends.
        EXPECT_EQ(Eval("arrived[1]"), "nil");
        EXPECT_TRUE(ComesToRest());
        EXPECT_EQ(Engine().getMissionProgress().valueOr(Mission_ColorA), count);
        EXPECT_EQ(Eval("arrived[1]"), std::to_string(count));
        Leave();
    }
}

TEST_F(Specials, WithoutAPlaceToFlyToAPieceIsStillRemoved) {
    Start(SmallBoard().Mission(Mission_ColorA, 50), 1, "battle.onGetTargetPosition = nil");
    Swap({2, 1}, {2, 0});
    EXPECT_TRUE(ComesToRest());
    // Each also accepts an empty list; what matters is that no other kind of problem was logged.
    EXPECT_THAT(std::exchange(log.problems, {}), testing::Each(testing::HasSubstr("onGetTargetPosition")));
}

TEST_F(Specials, AColouredSpecialInAChainThatMakesAnotherLeavesNoGhost) {
    // Ready and Begin are called separately here, in place of Start, so that the setting can be
    // changed between them, before the battle runs.
    Ready(Level{"DEDCE", "CDECB", "BCAED", "AABAC"}.Effect({0, 0}, PiecesEffect_Vertical).Mission(Mission_ColorA, 50));
    MatchConfig::Cof_EffectWithColor = 1;
    Begin();
    Swap({2, 1}, {2, 0});
    EXPECT_TRUE(Shows("eff_effqizi_composed"));
    EXPECT_TRUE(ComesToRest());
    // The expected number comes from the engine and is not fixed, so pieces that a chain reaction
    // adds count on both sides.
    EXPECT_EQ(Eval("arrived[1]"), std::to_string(Engine().getMissionProgress().valueOr(Mission_ColorA)));
}

TEST_F(Specials, BalloonsThatCountForAMissionAreRemoved) {
    Start(Level{"DEDCE", "CDECB", "BCOED", "OOBDC"}.Mission(Mission_Balloon, 50));
    Swap({2, 1}, {2, 0});
    EXPECT_TRUE(ComesToRest());
    EXPECT_EQ(Engine().getMissionProgress().valueOr(Mission_Balloon), 3);
    // Balloons have no sprite.
    std::erase_if(log.problems, [](const std::string& line) { return line.find("sprite") != std::string::npos; });
}

TEST_F(Specials, AWalnutThatIsOnlyHitStaysAndShowsItsNewLevel) {
    // The hammer takes one level, from 3 to 2, which is the number at the end of the sprite's
    // name. The node has to be the same one, so the piece is updated in place and not replaced.
    Start(Level{"DEDCE", "CDECB", "BCAED", "AABDW"}.PieceLevel({4, 0}, 3));
    const tf::Node* walnut = PieceNode({4, 0});
    Engine().useHammerItem(4, 0);
    EXPECT_TRUE(ComesToRest());
    EXPECT_EQ(PieceNode({4, 0}), walnut);
    EXPECT_EQ(SpriteOf(walnut), "qizi_walnut2");
}

// The bomb and the line clearer combine at (4, 4) and also send a beam through row 3. There the L
// at column 1 stops the left half, while the right half meets nothing and stays active.
TEST_F(Specials, AnObstacleStopsTheBeamOfItsOwnRow) {
    Picture picture(9, ".........");
    picture[4] = "...*-....";
    // The sixth line from the top is row 3, and the third one below is row 6.
    picture[5] = ".L.......";
    // And one right in the way of an upright beam, which starts later.
    picture[2] = ".....L...";
    Start(Level(picture));
    Swap({3, 4}, {4, 4});

    // Ends at the first beam whose left half is switched off. As the upright beam starts later,
    // this is the one in row 3.
    const MatchEffect::BreakEffect* stopped = nullptr;
    ASSERT_TRUE(Await([&] {
        for (const tf::Node* node : Pools().Pool()->Spawned()) {
            const auto* beam = node->Get<MatchEffect::BreakEffect>();
            if (beam && !beam->left->IsActive()) stopped = beam;
        }
        return stopped != nullptr;
    }));
    // The board is shaking while the beams run, so positions are compared within this tolerance.
    const float shaking = 0.15f;
    EXPECT_NEAR(stopped->node().Position().y, CellCenter(1, 3).y, shaking);
    // The beam comes from the right, so it breaks at the right edge of the obstacle's cell, half a
    // tile from its centre.
    EXPECT_NEAR(stopped->leftBrokenEffect->Position().x, CellCenter(1, 3).x + TileSize().x / 2, shaking);
    EXPECT_TRUE(stopped->right->IsActive());
    EXPECT_TRUE(ComesToRest());
}

TEST_F(Specials, ABombFlashesTheCellsThatItCovers) {
    Start(BoardWith("*A"));
    Swap({3, 4}, {4, 4});
    ASSERT_TRUE(Shows("eff_bomb_small"));
    // The status is reached through the call that adds the white cell. The 0 expected for (7, 4)
    // shows that this alone does not count as a flash.
    const auto flashes = [](int column, int row) {
        return ChessWhiteBoardManager::getInstance()
            .AddWhiteAtColumnRow(column, row)
            ->Get<WhiteBoardStatus>()
            ->isActive;
    };
    EXPECT_GE(flashes(4, 4), 1);
    // The bomb lies at (4, 4) after the swap and reaches two columns: 6 is covered, 7 is not.
    EXPECT_EQ(flashes(6, 4), 1);
    EXPECT_EQ(flashes(7, 4), 0);
}

TEST_F(Specials, AJoltGoesItsWayAndTheBoardEndsExactlyAtRest) {
    Start(SmallBoard());
    const tf::Node& board = NodeAt("GameScene");
    // A copy, because the board moves away from this position during the jolt.
    const tf::Vec3 rest = board.Position();
    ChessBoardShake::OfScene()->StartPieceShake(MatchDefine::CoorDirection_TopLeft, 0.4f);
    EXPECT_THAT(board.Position().x - rest.x, testing::AllOf(testing::Ge(-0.1f), testing::Le(0.0f)));
    EXPECT_THAT(board.Position().y - rest.y, testing::AllOf(testing::Ge(0.0f), testing::Le(0.1f)));
    // 17 steps, one every other frame.
    Frames(32);
    // 32 frames are 16 steps, so the board is still off its place; the last two frames bring step
    // 17. The comparison after it is exact, since any remainder would leave the board displaced.
    EXPECT_NE(board.Position(), rest);
    Frames(2);
    EXPECT_EQ(board.Position(), rest);
}

}  // namespace
