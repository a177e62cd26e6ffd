/*
 * Runs the two drop models by themselves on small boards and compares where the pieces end up, and
 * when. Falling loads a level without starting the game, builds the drop control of the chosen
 * model and steps it in frames of 1/60 s. Boards are drawn with the top row first, while cells are
 * given as column and row, with row 0 at the bottom. What both models share is tested once for
 * each through BothModels; Model1 and Model2 hold the behaviour that belongs to one of them.
 */
#include <gmock/gmock.h>

#include "engine/turn/drop/drop_control.h"
#include "engine/turn/drop/drop_control_v2.h"
#include "tests/engine/fixtures/battle.h"

namespace MatchThree {
namespace {

using namespace testing_support;

// A loaded level on which only gravity runs, so that nothing is matched on the way.
class Falling : public Battle {
public:
    // Configured runs while the arguments of Battle are worked out, so the model is set before the
    // level is loaded. Any model other than 1 gets DropControlV2.
    Falling(int model, const Level& level, uint64_t seed = 1) : Battle(Configured(model, level), seed, Start::No) {
        if (model == 1) {
            drop_ = std::make_unique<DropControl>(pool());
        } else {
            drop_ = std::make_unique<DropControlV2>(pool());
        }
        // Has to come before the first update, and after Battle has loaded the board.
        drop_->initData();
    }

    void Fall(int frames = 1) {
        for (int i = 0; i < frames; ++i) drop_->update(1.0f / 60.0f);
    }

    bool AtRest() const { return drop_->handleComplete(); }

    // The board once everything has landed.
    Picture Landed() {
        // One frame runs before rest is asked for. Tests change a board that has already landed
        // and call this again, and that frame lets the control see the change. The limit of 2000
        // frames turns a board that does not settle into a failed check instead of an endless
        // loop.
        int frames = 0;
        do {
            Fall();
        } while (!AtRest() && ++frames < 2000);
        EXPECT_TRUE(AtRest());
        // Mirrors of pieces in a portal live in this list, and all must be gone once the pieces
        // have arrived.
        EXPECT_THAT(pool().transmitCopyList, testing::IsEmpty());
        for (const Pieces* piece : pool()._chessBoard) {
            if (!piece) continue;
            // A landing piece is put on the centre of its cell, even when its last step would have
            // carried it further.
            EXPECT_EQ(piece->CurrentPos, pool().pointForColumnRow(piece->cell()));
        }
        return Board();
    }

    // The same as one string, from the top.
    std::string LandedText() {
        // In a board of one column, the text reads from the top cell down to the bottom one.
        std::string text;
        for (const std::string& row : Landed()) text += row;
        return text;
    }

private:
    // Hands back the same level, so that the settings can be written inside the constructor's
    // argument list.
    static const Level& Configured(int model, const Level& level) {
        MatchConfig::Cof_DropModel = model;
        MatchConfig::Cof_MustSolutionGameStart = 1;
        return level;
    }

    // Being a member, it is built after the Battle base, whose pool it takes, and destroyed before
    // it.
    std::unique_ptr<BaseControl> drop_;
};

// Fence options.
constexpr int kRightSide = 1;
// The side of the cell that the fence stands on: on {0, 1} this one stops a fall from row 1 to row
// 0.
constexpr int kBottomSide = 2;

// Fills a column from its spawner with the colour A, unless something else is due.
Level EmptyColumn(int rows) {
    // Round brackets make as many rows as asked for, each a single empty cell. With one colour,
    // any plain new piece is an A, which makes the result predictable.
    return Level(Picture(rows, "_")).Colours(1);
}

// The parameter is the number of the drop model.
class BothModels : public EngineTest, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(Drops, BothModels, testing::Values(1, 2));

TEST_P(BothModels, PiecesComeToRestWhereGravityLeadsThem) {
    struct Case {
        const char* what;
        Level level;
        Picture landed;
    };
    // None of these boards has a spawner, so the pieces drawn are all there are. In the corner
    // cases, A can reach {1, 0} through the cell below it or the one to its right. A fence on the
    // right of {0, 1} closes one way and a fence on the right of {0, 0} the other, so it takes
    // both to hold A. In the portal case the lowest piece, C, goes in first and so lands lowest.
    Case cases[] = {
        {"a column closes its gaps in order", Level{"A", "_", "B", "C", "_", "_"}, {"_", "_", "_", "A", "B", "C"}},
        {"a hole holds pieces up", Level{"A", "_", "#", "_"}, {"_", "A", "#", "_"}},
        {"so does an obstacle", Level{"A", "_", ".", "_"}.Element({0, 1}, Ele_Snow), {"_", "A", "_", "_"}},
        {"so does a fence", Level{"A", "_", "_"}.Element({0, 1}, Ele_Fence, 1, kBottomSide), {"_", "A", "_"}},
        {"a vine holds its piece", Level{"A", "B", "_"}.Element({0, 1}, Ele_Vine), {"A", "B", "_"}},
        {"a piece slides under a hole and falls on", Level{"A#", "#_", "#_"}, {"_#", "#_", "#A"}},
        {"a fence on one way round the corner lets it slide",
         Level{"A#", "B_"}.Element({0, 1}, Ele_Fence, 1, kRightSide),
         {"_#", "BA"}},
        {"fences on both ways do not",
         Level{"A#", "B_"}.Element({0, 1}, Ele_Fence, 1, kRightSide).Element({0, 0}, Ele_Fence, 1, kRightSide),
         {"A#", "B_"}},
        {"a portal passes pieces in order", Level{"A#_", "B#_", "C#_"}.Portal({0, 0}, {2, 2}), {"_#A", "_#B", "_#C"}},
        {"portals in a row", Level{"A#_#_"}.Portal({0, 0}, {2, 0}).Portal({2, 0}, {4, 0}), {"_#_#A"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Falling(GetParam(), c.level.NoSpawners()).Landed(), c.landed);
    }
}

TEST_P(BothModels, AFallSpeedsUpAndThePhaseEndsALandingDelayLater) {
    Falling battle(GetParam(), Level{"A", "_"}.NoSpawners());
    const Pieces* piece = battle.PieceAt({0, 1});
    // The first frame gives the piece its new cell but does not move it yet, so ten frames make
    // nine steps of the fall.
    battle.Fall();
    EXPECT_EQ(piece->cell(), Cell(0, 0)) << "it belongs to its new cell at once";
    // After n frames it has fallen 0.08 n + 0.464 / 60 * n (n + 1) / 2: 1.068 after 9, and 1.225 after 10.
    battle.Fall(9);
    // The two centres lie at 0.58 and -0.58, which is 1.16 apart.
    EXPECT_NEAR(piece->CurrentPos.y, 0.58f - 1.068f, 0.001f);
    // The tenth step would bring the fall to 1.225, past the 1.16 it has to cover, so the piece
    // lands in this frame, the eleventh.
    battle.Fall();
    EXPECT_TRUE(piece->isDropStateNone());
    EXPECT_EQ(battle.Count(Msg_PiecesDrop), 11);
    // The phase goes on for 12 frames after the landing, which is 0.2 s: 11 are not enough and the
    // next one ends it.
    battle.Fall(11);
    EXPECT_FALSE(battle.AtRest());
    battle.Fall();
    EXPECT_TRUE(battle.AtRest());
}

TEST_P(BothModels, LocksAndReservationsHoldPiecesBack) {
    Falling battle(GetParam(), Level{"A", "_"}.NoSpawners());
    MatchDataPool& pool = battle.pool();
    // A free piece changes its cell in the first frame, so one still found in row 1 after 30
    // frames is being held.
    const auto staysUp = [&] {
        battle.Fall(30);
        return battle.PieceAt({0, 1}) != nullptr;
    };
    pool.increaseGlobalDropLock();
    EXPECT_TRUE(staysUp());
    // The global lock also keeps the phase open, though nothing is falling.
    EXPECT_FALSE(battle.AtRest());
    pool.decreaseGlobalDropLock();
    // Each hold is released before the next is set, so each is tested alone. The last check, with
    // none left, shows that it was the holds that kept the piece up.
    pool.increaseStateAtColumnRow(0, 0, ChessBoardState_ForbidFill);
    EXPECT_TRUE(staysUp());
    pool.decreaseStateAtColumnRow(0, 0, ChessBoardState_ForbidFill);
    battle.PieceAt({0, 1})->increaseDropLock();
    EXPECT_TRUE(staysUp());
    battle.PieceAt({0, 1})->decreaseDropLock();
    EXPECT_FALSE(staysUp());
}

TEST_P(BothModels, AMirrorOfThePieceAndItsFlyLeavesTheEntryInStep) {
    Falling battle(GetParam(), Level{"C#_"}.Element({0, 0}, Ele_Fly, 2).Portal({0, 0}, {2, 0}).NoSpawners());
    const MatchDataPool& pool = battle.pool();
    battle.Fall(4);
    // Guards the two index accesses below. The piece's mirror comes first and its fly's second.
    ASSERT_EQ(pool.transmitCopyList.size(), 2u);
    const auto& mirror = dynamic_cast<const Pieces&>(*pool.transmitCopyList[0]);
    const auto& fly = dynamic_cast<const ItemFly&>(*pool.transmitCopyList[1]);
    EXPECT_EQ(mirror.PiecesType, PiecesType_C);
    // The copied fly hangs on the mirror and not on the real piece.
    EXPECT_EQ(fly.AttachPieces, &mirror);
    EXPECT_EQ(fly.ItemLevel(), 2);
    EXPECT_LT(mirror.CurrentPos.y, 0.0f);
    // The mirror sinks from the entry's centre while the piece comes in from one tile above the
    // exit. They move alike, so the distance stays two tiles across, 2.32, and one up, 1.16.
    EXPECT_EQ(battle.PieceAt({2, 0})->CurrentPos - mirror.CurrentPos, MatchVec2(2.32f, 1.16f));

    EXPECT_EQ(battle.Count(Msg_TransmitOver), 0);
    battle.Landed();
    // One message for each mirror, the piece's and the fly's.
    EXPECT_EQ(battle.Count(Msg_TransmitOver), 2);
}

TEST_P(BothModels, APieceMatchedInAPortalTakesItsMirrorAway) {
    Falling battle(GetParam(), Level{"C#_"}.Portal({0, 0}, {2, 0}).NoSpawners());
    battle.Fall(2);
    // By now the piece belongs to the exit cell while its mirror is still at the entry. The next
    // frame must end the drop and remove the mirror with it.
    battle.PieceAt({2, 0})->MatchState = MatchState_Matching;
    battle.Fall();
    EXPECT_EQ(battle.Count(Msg_TransmitOver), 1);
    EXPECT_TRUE(battle.PieceAt({2, 0})->isDropStateNone());
}

TEST_P(BothModels, ASpawnerServesFixedDropsThenCollectablesThenChameleons) {
    // The first piece made lands lowest, so the expected text is read from its end: the list gives
    // B, then *, then the piece of code 7. The collectable b follows, and plain A fill the rest.
    Falling battle(GetParam(), EmptyColumn(6).Set("fixedDrop", R"({"5": [2, 0, 0, 4, 7, 0]})"));
    battle.pool().missionTargetList[Mission_CollectB] = 9;
    // The mission asks for nine, but one is due, so a single b appears.
    battle.pool().NeedCreateCollectNum = 1;
    // Code 7 is a balloon only in model 2.
    EXPECT_EQ(battle.LandedText(), GetParam() == 1 ? "AAb?*B" : "AAbO*B");
    EXPECT_EQ(battle.pool().getCollectMissionCurrentNum(), 1);

    battle.pool().NeedCreateChameleonNum = 1;
    // Opens the two top cells. The first new piece falls to row 4 and is the chameleon; the second
    // stays in row 5 and is plain.
    battle.pool().deletePieces(battle.PieceAt({0, 5}));
    battle.pool().deletePieces(battle.PieceAt({0, 4}));
    battle.Landed();
    EXPECT_EQ(battle.PieceAt({0, 4})->EffectType(), PiecesEffect_Chameleon);
    EXPECT_EQ(battle.PieceAt({0, 5})->EffectType(), PiecesEffect_None);
}

TEST_P(BothModels, ASpawnerCreatesOnlyWhatItMayAndNothingWithoutColours) {
    {
        // A collectable is due, but this spawner may make plain pieces only, so both cells get an
        // A.
        Falling battle(GetParam(),
                       EmptyColumn(2).Spawners({{0, 1}}, DropAvailable_Pieces).Mission(Mission_CollectA, 1));
        battle.pool().NeedCreateCollectNum = 1;
        EXPECT_EQ(battle.LandedText(), "AA");
    }
    EXPECT_EQ(Falling(GetParam(), EmptyColumn(2).Colours(0)).LandedText(), "__");
    EXPECT_EQ(Falling(GetParam(), EmptyColumn(2).Spawners({{0, 0}})).LandedText(), "__")
        << "the cell above could feed it";
}

TEST_P(BothModels, ADropRuleKeepsItsGapUntilTheBoardHoldsEnough) {
    // Least and greatest gap are equal, so exactly two plain pieces lie between two L. Read from
    // the bottom, model 2 starts with the gap: A, A, L.
    Level level = EmptyColumn(9).Set("liqMinCount", "3").Set("liqMinGap", "2").Set("liqMaxGap", "2");
    // Model 1 looks at the rule only once a fixed drop has created the kind.
    EXPECT_EQ(Falling(GetParam(), level).LandedText(), GetParam() == 1 ? "AAAAAAAAA" : "LAALAALAA");
    // The fixed drop makes the first L at the bottom, and from there both models keep the same
    // gaps.
    EXPECT_EQ(Falling(GetParam(), level.Set("fixedDrop", R"({"8": [10, 0]})")).LandedText(), "AALAALAAL");
}

using Model1 = EngineTest;

TEST_F(Model1, ASlideComesFromTheRightFirst) {
    // A and B can both slide into the empty cell under the hole, and B, on the right, gets it.
    EXPECT_EQ(Falling(1, Level{"A#B", "C_D"}.NoSpawners()).Landed(), (Picture{"A#_", "CBD"}));
}

TEST_F(Model1, IgnoresTheTilesGravity) {
    EXPECT_EQ(Falling(1, Level{"A", "_"}.Gravity(Direction_Top).NoSpawners()).LandedText(), "_A");
}

using Model2 = EngineTest;

TEST_F(Model2, PiecesFlowWhicheverWayTheTilesPoint) {
    struct Case {
        const char* what;
        Level level;
        Picture landed;
    };
    // Gravity belongs to the tile, so a piece can turn on its way. Round the corner, B leaves {0,
    // 0} to the right and A drops in behind it. A road end stops A although the next cell is free.
    // Through the portal, A goes in upwards at {0, 0}, comes out at {3, 0} flowing left and stops
    // at the hole.
    Case cases[] = {
        {"a slide that ends on a fence stays there",
         Level{"A#", "#_", "#_"}.Element({1, 0}, Ele_Fence, 1, 4),
         {"_#", "#A", "#_"}},
        {"up", Level{"_", "A", "B"}.Gravity(Direction_Top), {"A", "B", "_"}},
        {"left", Level{"_AB"}.Gravity(Direction_Left), {"AB_"}},
        {"right", Level{"AB_"}.Gravity(Direction_Right), {"_AB"}},
        {"round a corner", Level{"A#", "B_"}.Gravity({0, 0}, Direction_Right), {"_#", "AB"}},
        {"up to a road end", Level{"A__"}.Gravity(Direction_Right).Element({1, 0}, Ele_RoadFinal), {"_A_"}},
        {"diagonally along the flow", Level{"AB", "#_"}.Gravity(Direction_Right), {"_B", "#A"}},
        {"never diagonally into an opposite flow", Level{"A#", "B_"}.Gravity({1, 0}, Direction_Top), {"A#", "B_"}},
        {"through a portal that turns",
         Level{"A#__"}.Gravity(Direction_Left).Gravity({0, 0}, Direction_Top).Portal({0, 0}, {3, 0}),
         {"_#A_"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Falling(2, c.level.NoSpawners()).Landed(), c.landed);
    }
}

TEST_F(Model2, APieceThatStartsKeepsTheNextOutOfItsCellForThreeFrames) {
    Falling battle(2, Level{"A", "B", "_"}.NoSpawners());
    // B leaves the middle cell in the first frame. The cell stays closed for the three frames run
    // here, and A takes it in the fourth.
    battle.Fall(3);
    EXPECT_EQ(battle.Board(), (Picture{"A", "_", "B"}));
    battle.Fall();
    EXPECT_EQ(battle.Board(), (Picture{"_", "A", "B"}));
}

TEST_F(Model2, AMatchedPieceCostsThoseAfterItOneFrame) {
    Falling battle(2, Level{"A#B", "_#_"}.NoSpawners());
    battle.Fall();
    // B already belongs to {2, 0} but has not moved yet. The matched A uses up the next frame, so
    // B starts one frame later.
    battle.PieceAt({0, 0})->MatchState = MatchState_Matching;
    const Pieces* second = battle.PieceAt({2, 0});
    const MatchVec2 start = second->CurrentPos;
    battle.Fall();
    EXPECT_EQ(second->CurrentPos, start);
    battle.Fall();
    EXPECT_LT(second->CurrentPos.y, start.y);
}

TEST_F(Model2, OnlyAFallingPieceThatTheBoardHoldsKeepsThePhaseGoing) {
    Falling battle(2, Level{"A", "_", "_"}.NoSpawners());
    battle.Fall();
    ASSERT_NE(battle.PieceAt({0, 1}), nullptr);
    // Taken off the board on its way down, as a hit may take it; the cell that it left is kept from refill for three
    // frames more.
    battle.pool()._chessBoard[Cell(0, 1)] = nullptr;
    // With the piece gone, what holds the phase open is the cell it left. That lasts three frames,
    // without the delay that follows a landing.
    battle.Fall(2);
    EXPECT_FALSE(battle.AtRest());
    battle.Fall();
    EXPECT_TRUE(battle.AtRest());
}

TEST_F(Model2, ANewPieceEntersFromUpstreamInItsIceBox) {
    Falling battle(2, Level{"_"}.Colours(1).Gravity(Direction_Left).Set("iBoxMinCount", "1").Set("iBoxPro_2", "1"));
    battle.Fall();
    // The board is one cell with its centre at 0, and the flow runs left, so the piece starts one
    // tile to the right, at 1.16.
    EXPECT_EQ(battle.PieceAt({0, 0})->CurrentPos, MatchVec2(1.16f, 0.0f));
    EXPECT_EQ(battle.LevelAt({0, 0}, Ele_IceBox), 2);
}

// A column that runs from its spawner without a stop is left to the spawner; an obstacle set in it later must open the
// cells below to slides at once.
TEST_F(Model2, AnObstacleSetUnderASpawnerOpensTheCellsBelowToSlides) {
    // With no colours the spawner makes nothing, yet its column still counts as fed, so B and C
    // stay where they are.
    Falling battle(2, Level{"A_", "B_", "C_"}.Spawners({{1, 2}}).Colours(0));
    battle.Landed();
    EXPECT_EQ(battle.PieceAt({1, 0}), nullptr) << "nothing slides into the spawner's run";
    // The snow cuts {1, 0} off from the spawner. B slides there from {0, 1}, and A falls from row
    // 2 into the cell that B left, while C stays put.
    battle.pool().createElementAtColumnRow(1, 1, Ele_Snow, 1);
    battle.Landed();
    ASSERT_NE(battle.PieceAt({1, 0}), nullptr);
    EXPECT_EQ(battle.PieceAt({1, 0})->PiecesType, PiecesType_B);
    EXPECT_EQ(battle.PieceAt({0, 2}), nullptr) << "the column left of it falls on";
}

TEST_F(Model2, ASpawnerOnATileWithoutGravityStillSettles) {
    // The tile gives no direction to fall in, but the new piece must still arrive and the phase
    // must end.
    EXPECT_EQ(Falling(2, EmptyColumn(1).Gravity(Direction_None)).LandedText(), "A");
}

}  // namespace
}  // namespace MatchThree
