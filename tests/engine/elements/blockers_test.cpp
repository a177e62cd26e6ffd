/*
 * Stages small levels with one kind of blocker each, strikes them and checks what is left: item
 * levels, remaining cells, messages sent and the frames they came in. Settings in MatchConfig are
 * written before the battle is built, and listeners are attached before the strike they are to
 * hear. Most tests hit through the hammer or set item levels by hand and let the battle run, while
 * a few call an item's control directly to look at a single step.
 */
#include "engine/elements/blockers/egg_control.h"
#include "engine/elements/blockers/item_fence_control.h"
#include "engine/elements/blockers/magic_box_control.h"
#include "engine/turn/match/match_info_def.h"
#include "tests/engine/elements/stage.h"

using namespace MatchThree;
using namespace testing_support;
using namespace testing;

namespace {

using Mushrooms = EngineTest;

TEST_F(Mushrooms, GoTogetherWhenTheLastIsDownToLevelOne) {
    for (const bool immediately : {false, true}) {
        MatchConfig::Cof_MushroomCollectImmediately = immediately;
        Battle battle(Stage({".#.#."}).Elements({{0, 0}, {2, 0}}, Ele_Mushroom).Element({4, 0}, Ele_Mushroom, 2));
        bool whileRecovering = false;
        battle.On<MsgMushroomWholeMatch>([&](const MsgMushroomWholeMatch& match) {
            // Tells whether the third mushroom is still recovering from its hit when the message
            // comes. With the immediate setting the group does not wait for that.
            whileRecovering = !match.itemMushroomList.at(2)->isMatchRecoverStateNone();
        });
        battle.Hammer({0, 0});
        // A mushroom at level 1 stays when hit, as long as another is above level 1.
        EXPECT_THAT(LevelsOf(battle, Ele_Mushroom), ElementsAre(1, 1, 2));
        battle.Hammer({4, 0});
        EXPECT_EQ(battle.Count(Msg_MushroomWholeMatch), 1);
        EXPECT_EQ(battle.ItemAt({0, 0}, Ele_Mushroom), nullptr);
        EXPECT_EQ(whileRecovering, immediately);
    }
}

using BlackCandy = EngineTest;

// Four candies side by side and a fifth at column 5, cut off by the gap at column 4. Only the one
// at column 1, which the tests hit, lacks the level of 3, so the others show that a group goes
// whatever its levels.
Level CandyRow() {
    return Stage({"....#."})
        .Element({1, 0}, Ele_BlackCandy)
        .Elements({{0, 0}, {2, 0}, {3, 0}, {5, 0}}, Ele_BlackCandy, 3);
}

TEST_F(BlackCandy, TakesItsWholeGroupAlong) {
    MatchConfig::Cof_BlackCandyMatchMode = 1;
    Battle battle(CandyRow());
    const auto& matches = battle.Watch<MsgBlackCandyMatch>();
    battle.Hammer({1, 0});
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].blackCandyMatchList.size(), 4u);
    EXPECT_THAT(CellsOf(battle, Ele_BlackCandy), ElementsAre(Cell(5, 0)));
    EXPECT_EQ(battle.ItemAt({3, 0}, Ele_BlackCandy), nullptr);
}

TEST_F(BlackCandy, InRingModeEachRingFollowsAGapAndAFrameLater) {
    MatchConfig::Cof_BlackCandyMatchMode = 2;
    MatchConfig::Cof_MatchTime_ItemBlackCandyGap = 0.06f;  // Runs out in the fourth frame.
    Battle battle(CandyRow());
    std::vector<int> frames;
    NoteFrames<MsgBlackCandyMatch>(battle, frames);
    battle.Hammer({1, 0});
    ASSERT_THAT(frames, Not(IsEmpty()));
    // Seen from column 1, the rings are that cell, then columns 0 and 2, then column 3. Four
    // frames of gap and one more put them five frames apart, counted from the first because its
    // own frame does not matter here.
    EXPECT_THAT(frames, ElementsAre(frames[0], frames[0] + 5, frames[0] + 10));
    EXPECT_THAT(CellsOf(battle, Ele_BlackCandy), ElementsAre(Cell(5, 0)));
}

TEST_F(BlackCandy, ABlockOfFourHasFourTwinPairs) {
    // The block has two pairs side by side and two one above the other. Diagonals do not count,
    // and the candy at (3, 1) touches no other.
    StillBattle battle(Stage({"..#.", "..##"}).Elements({{0, 0}, {1, 0}, {0, 1}, {1, 1}, {3, 1}}, Ele_BlackCandy));
    EXPECT_EQ(battle.director().getTwinBlackCandyList().size(), 4u);
}

using Eggs = EngineTest;

TEST_F(Eggs, HatchOnTheThirdHitIntoPlainUncoveredPiecesOnly) {
    for (const bool immediately : {false, true}) {
        MatchConfig::Cof_EggBroodImmediately = immediately;
        // Nine picks are more than the row can serve, so each piece that may turn does: A and D
        // become B. The lowercase a and the * stay, and so does C under its vine.
        Battle battle(Stage({".#AaC*D"})
                          .Element({0, 0}, Ele_Egg, 3)
                          .Element({4, 0}, Ele_Vine)
                          .Elements({{0, 2}, {1, 2}, {2, 2}, {3, 2}}, Ele_Vine)
                          .Set("eggNum", "9"));
        const auto& hits = battle.Watch<MsgItemEggMatch>();
        for (int hit = 0; hit < 3; ++hit) battle.Hammer({0, 0});

        // Each message carries the level before its hit. The third hit hatches the egg, which then
        // stands at level 3 again.
        EXPECT_THAT(hits, ElementsAre(Field(&MsgItemEggMatch::level, 3), Field(&MsgItemEggMatch::level, 2),
                                      Field(&MsgItemEggMatch::level, 1)));
        EXPECT_EQ(RowOf(battle, 0), "_#BaC*B");
        EXPECT_EQ(battle.LevelAt({0, 0}, Ele_Egg), 3);
        EXPECT_EQ(battle.BrokenInvariant(), "");
    }
}

TEST_F(Eggs, EachOfSeveralReadyEggsTurnsItsOwnPieces) {
    StillBattle battle(Stage({"..ACD"}).Elements({{0, 0}, {1, 0}}, Ele_Egg).Set("eggNum", "2"));
    // Set by hand, so that both eggs are ready in the same check.
    for (ItemEgg* egg : battle.pool().elements<ItemEgg>(Ele_Egg)) egg->NeedBrood = true;
    // The second egg finds one piece, but draws for both of its picks.
    EXPECT_EQ(DrawsOf([&] { EggControl(battle.pool()).checkEggBrood(); }), 4);
    // Two picks for the first egg and one for the second use up A, C and D. Had they shared a
    // target, a piece would be left over.
    EXPECT_EQ(RowOf(battle, 0), "__BBB");
}

using PoppingCandy = EngineTest;

TEST_F(PoppingCandy, CountsItsHitsOneByOneAndGoesAfterTheLast) {
    MatchConfig::Cof_PoppingCandyRecoverTime = 0.06f;
    Battle battle(Stage({"."}).Element({0, 0}, Ele_PoppingCandy, 3).Mission(Mission_PoppingCandy, 9));
    std::vector<int> frames;
    NoteFrames<MsgPoppingCandyCollect>(battle, frames);
    // Two hits with no frame between them must not merge into one; the second waits until the
    // candy has recovered from the first.
    battle.ItemAt({0, 0}, Ele_PoppingCandy)->itemMatchDecreaseLevel(1);
    battle.ItemAt({0, 0}, Ele_PoppingCandy)->itemMatchDecreaseLevel(1);
    PassMove(battle);
    // Four frames of pause and one to return to normal lie between the two.
    EXPECT_THAT(frames, ElementsAre(1, 7));

    battle.Hammer({0, 0});
    EXPECT_EQ(battle.Progress(Mission_PoppingCandy), 3);
    EXPECT_EQ(battle.ItemAt({0, 0}, Ele_PoppingCandy), nullptr);
    EXPECT_THAT(CellsOf(battle, Ele_PoppingCandy), IsEmpty());
}

// The explosion clears the whole board, so these levels refill.
using Jellies = EngineTest;

// The cells of a jelly item placed at (1, 2), beginning with that cell. The order matters to the
// jam test, which covers the first three or all four of them.
const std::vector<Cell> kQuarters{{1, 2}, {2, 2}, {2, 1}, {1, 1}};

TEST_F(Jellies, ACakeWaitsForAllFourQuartersAndLocksSwapsWhileItExplodes) {
    Battle battle(Level::Random(7, 7).Element({1, 2}, Ele_JellyCake));
    for (const Cell cell : {kQuarters[0], kQuarters[1], kQuarters[2]})
        battle.ItemAt(cell, Ele_JellyCake)->SetItemLevel(0);
    battle.Hammer(kQuarters[3]);
    // One hit does not bring the last quarter down to 0, so the cake still waits; the second hit
    // sets it off.
    EXPECT_EQ(battle.Count(Msg_JellyCakeBombStart), 0);

    // Stepping by hand stops the battle at the start message, while the lock still holds. Settle
    // then lets the explosion finish.
    battle.director().useHammerItem(kQuarters[3].column, kQuarters[3].row);
    battle.StepUntil(Msg_JellyCakeBombStart);
    EXPECT_TRUE(battle.pool().isGlobalSwapLocked());
    battle.Settle();
    for (const Cell cell : kQuarters) EXPECT_EQ(battle.ItemAt(cell, Ele_JellyCake), nullptr);
    EXPECT_EQ(battle.BrokenInvariant(), "");
}

TEST_F(Jellies, TwoBombsExplodeTogetherOnlyWhenTriggeredImmediately) {
    for (const bool immediately : {false, true}) {
        MatchConfig::Cof_JellyBombTriggerImmediately = immediately;
        Battle battle(Level::Random(7, 7).Elements({{1, 2}, {4, 2}}, Ele_JellyBomb));
        std::vector<int> frames;
        NoteFrames<MsgJellyBombBombStart>(battle, frames);
        for (BlockBase* quarter : battle.pool().elements(Ele_JellyBomb)) quarter->SetItemLevel(0);
        PassMove(battle);
        ASSERT_EQ(frames.size(), 2u);
        // Without the setting the second bomb starts in another frame than the first, but it does
        // start, and the swap lock is released in both cases.
        EXPECT_EQ(frames[0] == frames[1], immediately);
        EXPECT_FALSE(battle.pool().isGlobalSwapLocked());
    }
}

TEST_F(Jellies, AnExplosionSpreadsJamOnlyFromFourJammedCells) {
    for (const int jammed : {3, 4}) {
        Battle battle(Level::Random(7, 7)
                          .Element({1, 2}, Ele_JellyBomb)
                          .Elements({kQuarters.begin(), kQuarters.begin() + jammed}, Ele_Jam));
        battle.ItemAt({1, 2}, Ele_JellyBomb)->SetItemLevel(0);
        battle.director().operatePiecesStrikeMatch(false);
        battle.StepUntil(Msg_JellyBombBombStart);
        // The released lock marks the end of the explosion, and only then is the far corner
        // checked for jam.
        battle.StepUntil([&] { return !battle.pool().isGlobalSwapLocked(); });
        EXPECT_EQ(battle.ItemAt({6, 6}, Ele_Jam) != nullptr, jammed == 4);
    }
}

using MagicBox = EngineTest;

TEST_F(MagicBox, StrikesByPriorityAndComesBackAtLevelTwo) {
    Battle battle(Stage({".#.#.#."})
                      .Element({0, 0}, Ele_MagicBox)
                      .Element({2, 0}, Ele_Snow)
                      .Elements({{4, 0}, {6, 0}}, Ele_HardStone)
                      .Set("magicboxMatchNum", "2")
                      .Set("magicboxPriority", "[15, 2, 43, 1]"));
    battle.Hammer({0, 0});
    // Both strikes go to the two hard stones, which rank ahead of the snow, so none is left for it
    // and it keeps its level.
    EXPECT_THAT(CellsOf(battle, Ele_HardStone), IsEmpty());
    EXPECT_EQ(battle.LevelAt({2, 0}, Ele_Snow), 1);
    EXPECT_EQ(battle.LevelAt({0, 0}, Ele_MagicBox), 2);
    EXPECT_EQ(battle.BrokenInvariant(), "");
}

TEST_F(MagicBox, FallsBackToRestingPiecesThenFallingOnesThenAnyCellButItsOwn) {
    // Flies come first, then a kind that has no record.
    StillBattle battle(Stage({"._AB_"})
                           .Element({0, 0}, Ele_MagicBox)
                           .Element({4, 0}, Ele_Fly)
                           .Set("magicboxMatchNum", "9")
                           .Set("magicboxPriority", "[24, 1, 35, 2]"));
    // Marks this piece as falling, so that it must rank behind the resting one at column 3.
    battle.PieceAt({2, 0})->DropState = DropState_Dropping;
    const auto& strikes = battle.Watch<MsgStrikeMatchMagicBox>();
    MagicBoxControl(battle.pool()).strikeMatch(battle.ItemAt({0, 0}, Ele_MagicBox)->as<ItemMagicBox>());
    // Nine strikes exceed the four cells outside the box, so the whole order shows: the fly, the
    // resting piece, the falling piece, the empty cell. The number beside a cell is its piece's
    // id, or 0 where the target is not a piece.
    EXPECT_THAT(strikes.at(0).targetPosList,
                ElementsAre(Pair(Cell(4, 0), 0u), Pair(Cell(3, 0), battle.PieceAt({3, 0})->ObjUUID()),
                            Pair(Cell(2, 0), battle.PieceAt({2, 0})->ObjUUID()), Pair(Cell(1, 0), 0u)));
}

using RocketShell = EngineTest;

TEST_F(RocketShell, ClearsItsRowAndComesBackAtLevelThree) {
    Battle battle(Stage({"AB.CD"}).Element({2, 0}, Ele_RocketShell, 1, Place_Horizontal));
    battle.Hammer({2, 0});
    EXPECT_EQ(RowOf(battle, 0), "_____");
    // The shell is not used up by its hit at level 1; it stays in its cell and starts over.
    EXPECT_EQ(battle.LevelAt({2, 0}, Ele_RocketShell), 3);
}

using Fences = EngineTest;

TEST_F(Fences, BreakFromEitherSideUnlessTheLevelForbidsIt) {
    for (const bool breakable : {true, false}) {
        Battle battle(Stage({"AB"}).Element({0, 0}, Ele_Fence, 2, 1).Set("fenceMatchEnable", breakable ? "1" : "2"));
        // The fence has level 2 and stands between the two cells. One hit from the left and one
        // from the right break it, and the third finds nothing to hit, hence two messages.
        for (const int column : {0, 1, 1}) {
            ItemFenceControl::getInstance()->tryMatchItemFence(MatchInfoDef(MatchType_Bomb), column, 0,
                                                               MatchDefine::FourCoorDirectionList);
        }
        EXPECT_EQ(battle.Count(Msg_ItemMatch), breakable ? 2 : 0);
        PassMove(battle);
        EXPECT_EQ(battle.pool().checkItemFenceExist(0, 0, MatchDefine::CoorDirection_Right), !breakable);
        EXPECT_EQ(battle.pool().ExistFenceThisRound, !breakable);
    }
    // The control exists only as long as a battle does, so its pointer must not be kept beyond
    // one.
    EXPECT_EQ(ItemFenceControl::getInstance(), nullptr);
}

}  // namespace
