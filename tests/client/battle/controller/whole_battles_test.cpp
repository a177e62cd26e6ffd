/*
 * Plays whole levels through the touch handlers to check that the view does not alter the engine's
 * result and that a battle can be left at any moment. Make notes each move with the number of
 * frames played so far, and ReplayWithoutAScreen gives the same moves at the same frames to an
 * engine loaded from the same level text and seed; EngineState must then read the same. The second
 * test leaves battles in the middle of boosters and moves and compares the number of nodes
 * afterwards.
 */
#include <cstdlib>
#include <random>

#include <gmock/gmock.h>

#include "client/battle/stage/engine_objects.h"
#include "client/shell/input/touch_manager.h"
#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "tests/client/fixtures/battle_test.h"
#include "tools/sim/player.h"

namespace {

using namespace MatchThree;
using namespace testing_support;

// TREFOIL_SEEDS asks for a longer run.
uint64_t Seeds(uint64_t usual) {
    const char* wanted = std::getenv("TREFOIL_SEEDS");
    return wanted ? std::stoull(wanted) : usual;
}

// Four colours make many specials. Every other level has holes, a portal and obstacles that fall.
Level LivelyLevel(uint64_t seed) {
    Level plain = Level::Random(8, 8);
    Level rough{"#......#", "........", "..W..L..", "...##...", "........", ".@*..>-.", "........", "#......#"};
    // The portal joins the bottom cell of column 1 with (3, 3), the cell right under the hole at
    // (3, 4).
    rough.Portal({1, 0}, {3, 3}).Elements({{0, 2}, {7, 2}}, Ele_Ice);
    return (seed % 2 == 0 ? plain : rough).Colours(4).Moves(12).Mission(Mission_ColorA, 70);
}

std::string EngineState() {
    std::string state = std::to_string(Engine().getCurrentScore()) + " " + std::to_string(Engine().getRemainStep());
    // Piece ids are part of the text, so two boards that merely look alike still differ. An empty
    // cell writes _ to keep its place in the row.
    for (const Pieces* piece : Engine().level()._chessBoard) {
        state += piece ? " " + std::to_string(piece->ObjUUID()) + Symbol(piece->PiecesType, piece->EffectType()) : " _";
    }
    return state;
}

class WholeBattles : public BattleTest {
protected:
    struct TimedMove {
        long frame;
        sim::Move move;
    };

    void StartRecording(const Level& level, uint64_t seed) {
        moves.clear();
        firstFrame = tf::Time().frame;
        Begin(seed);
        levelText = level.Text();
    }

    // Through the touch handlers, between two frames.
    void Make(sim::Move move) {
        // Noted before the touches, with the count of frames already run, which is where the
        // replay makes it.
        moves.push_back({FramesPlayed(), move});
        const auto at = [](Cell cell) {
            return "(battle:GetPeiceScreenPosAt(" + std::to_string(cell.column) + ", " + std::to_string(cell.row) +
                   ")) ";
        };
        const std::string touch =
            "battle:touchBegin" + at(move.from) + "battle:touchMoved" + at(move.to) + "battle:touchEnded" + at(move.to);
        // A move onto its own cell is a double tap, so the whole touch is played twice.
        ASSERT_TRUE(RunLua(touch + (move.from == move.to ? touch : "") + "battle:hideSeletedTagSprite()"));
    }

    // Swaps that mostly fail, made without waiting for anything.
    void Fidget(std::mt19937& random) {
        for (int swaps = 0; swaps < 4; ++swaps) {
            Frames(static_cast<int>(random() % 40));
            // The cell may be a hole and its neighbour off the board, such as column 8 from column
            // 7, so the replay has to refuse the same swaps.
            const Cell from{static_cast<int>(random() % 8), static_cast<int>(random() % 8)};
            Make({from, from + MatchDefine::FourCoorDirectionList[random() % 4]});
        }
    }

    long FramesPlayed() const { return tf::Time().frame - firstFrame; }

    std::string ReplayWithoutAScreen(uint64_t seed) {
        const long frames = FramesPlayed();
        Leave();
        GameDirector& director = sim::LoadBattle(levelText, seed);
        director.gameStart();
        auto next = moves.begin();
        // The last pass makes moves but runs no frame. With frames = 2 the engine runs twice, and
        // a move noted at frame 2 is still made.
        for (long frame = 0; frame <= frames; ++frame) {
            for (; next != moves.end() && next->frame == frame; ++next) sim::StartMove(director, next->move);
            if (frame < frames) director.matchGameLoop(sim::kFrameTime);
        }
        return EngineState();
    }

    // Two in three play by the game's own rules, and the rest with coloured specials and the first drop model.
    void ChooseRules(uint64_t seed) {
        Ready(LivelyLevel(seed));
        MatchConfig::Cof_DropModel = MatchConfig::Cof_EffectWithColor = seed % 3 == 0 ? 1 : 2;
        Ready(LivelyLevel(seed));
    }

    std::string levelText;
    std::vector<TimedMove> moves;
    long firstFrame = 0;
};

TEST_F(WholeBattles, TheScreenFollowsTheEngineAndDoesNotChangeIt) {
    for (uint64_t seed = 1; seed <= Seeds(6); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        ChooseRules(seed);
        StartRecording(LivelyLevel(seed), seed);
        while (Battle().isStateWaitSwap()) {
            const auto move = sim::ChooseMove(Engine());
            ASSERT_TRUE(move);
            Make(*move);
            if (random() % 3 == 0) Fidget(random);
            ASSERT_TRUE(ComesToRest()) << "after " << moves.size() << " moves";
            // About one turn in eight goes on to stand idle with IsTutorial false, which lets
            // hints come; the replay runs these frames too.
            if (random() % 8 != 0) continue;
            Battle().IsTutorial = false;
            Pass(2.8f);
            Battle().IsTutorial = true;
        }
        EXPECT_EQ(Eval("arrived[1] or 0"), std::to_string(Engine().getMissionProgress().valueOr(Mission_ColorA)));
        // Taken before the replay, which leaves this battle and loads its own.
        const std::string shown = EngineState();
        EXPECT_EQ(ReplayWithoutAScreen(seed), shown);
    }
}

TEST_F(WholeBattles, LeavingAtAnyMomentLeavesNothingBehind) {
    const char* const shows[] = {
        "",
        "battle:clickUseProp(4, false)",
        "battle:clickUseProp(5, false)",
        "battle:clickUseProp(6, false)",
        "battle:clickUseProp(7, false)",
        "battle:handleMachineBoosterBeforeLevel({'Prop_2', 'Prop_14', 'gold_mulitple2'})",
        "battle:handlePropUsedBeforeLevel({'1', '3', 'Prop_11'}, false)",
    };
    size_t nodes = 0;
    std::mt19937 random(1);
    for (uint64_t seed = 1; seed <= Seeds(50); ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Start(LivelyLevel(seed).Mission(Mission_ColorB, 3), seed);
        ASSERT_TRUE(RunLua(shows[seed % std::size(shows)]));
        if (Battle().UsingProp) {
            Tap({3, 6});
        } else {
            AutoMove();
        }
        Frames(static_cast<int>(random() % 260));

        // Every third is left without gameOver, and every fifth followed by the next within the frame.
        ASSERT_TRUE(RunLua(seed % 3 == 0 ? "battle:gameExit()" : "battle:gameOver() battle:gameExit()"));
        EXPECT_TRUE(TouchManager::GetInstance()->TouchProcess);
        if (seed % 5 == 0) continue;
        Frames(1);
        // The first count is the measure for the rest, so a node left behind by one battle shows
        // in the next count, even after a fifth seed that skipped its own.
        if (nodes == 0) nodes = NodeCount();
        ASSERT_EQ(NodeCount(), nodes);
    }
    // Gives delayed calls left by the last battle time to come due with no battle running.
    Pass(8.0f);
}

}  // namespace
