/*
 * Checks how skills charge, when they fire, what they pick and how many random numbers that costs.
 * Some tests play a whole battle, where moves or matched pieces charge a skill added through the
 * director. Others use the Skills fixture: On loads a stage that is not started and returns a
 * manager to add skills to, and Fire then triggers them. The skills added there need a charge of
 * 0, so they fire without a move. Expected draw counts matter because a changed count shifts all
 * later random choices of a seeded game.
 */
#include <functional>
#include <optional>

#include "engine/elements/skills/skill_manager.h"
#include "engine/turn/match/match_control.h"
#include "tests/engine/elements/stage.h"

using namespace MatchThree;
using namespace testing_support;
using namespace testing;

namespace {

using SkillCharge = EngineTest;

TEST_F(SkillCharge, MovesChargeASkillThatThenFiresAndStartsAgain) {
    Battle battle(Stage({"."}).Element({0, 0}, Ele_HardStone));
    // Two moves per charge, one stone per firing. The first move reports 0.5, the second 1.0 and
    // then 0.0 as the skill fires, and the third 0.5 again, so three moves give four reports.
    battle.director().increaseSkill(SkillType_Upgrade_HardStone, 2, 1, {});
    std::vector<float> progress;
    battle.On<MsgUpdateSKillProgress>([&](const auto& message) { progress.push_back(message.progress); });
    for (int move = 0; move < 3; ++move) PassMove(battle);
    EXPECT_THAT(progress, ElementsAre(0.5f, 1.0f, 0.0f, 0.5f));
    EXPECT_EQ(battle.LevelAt({0, 0}, Ele_HardStone), 2);
    EXPECT_EQ(battle.Count(Msg_EncourageMatchCombo), 2) << "a turn with a skill gets no praise";
}

TEST_F(SkillCharge, MatchedPiecesOfItsColourChargeASkillButGiftsDoNot) {
    Battle battle(Stage({"ABA#A#A"}).Effect({2, 0}, PiecesEffect_Gift));
    battle.director().increaseSkill(SkillType_Create_BombEffect, PiecesType_A, 2, {});
    // The A in column 0 gives the first of two charges. The B has the wrong colour and the A in
    // column 2 carries a gift, so the skill is still one piece short.
    for (const int column : {0, 1, 2}) battle.Hammer({column, 0});
    EXPECT_EQ(battle.Count(Msg_SkillCreateBombEffect), 0);
    battle.Hammer({4, 0});
    EXPECT_EQ(RowOf(battle, 0), "___#_#*");
}

TEST_F(SkillCharge, ProgressStaysBetweenZeroAndOne) {
    // Pairs the moves needed with the progress expected after three moves: 0 needed stays at 0,
    // and 1 needed stops at 1.
    for (const auto& [moves, progress] : {std::pair(0, 0.0f), std::pair(1, 1.0f)}) {
        StillBattle battle(Stage({"A"}));
        SkillManager skills(battle.pool());
        skills.increaseSkillHandlerVine(moves, 1);
        for (int move = 0; move < 3; ++move) skills.happenConsumeStep();
        EXPECT_EQ(skills.getSkillProgress(), progress);
    }
}

TEST_F(SkillCharge, TheTurnWaitsForTheLongestSkill) {
    StillBattle battle(Stage({"A"}));
    SkillManager skills(battle.pool());
    float wait = 9.0f;
    EXPECT_FALSE(skills.skillHandle(wait));
    EXPECT_EQ(wait, 0.0f);

    skills.increaseSkillHandlerVine(0, 1);
    skills.increaseSkillHandlerLamp(0, 1);
    EXPECT_TRUE(skills.skillHandle(wait));
    EXPECT_EQ(wait, MatchConfig::Cof_Time_Skill_VineCreate);
    EXPECT_EQ(battle.Count(Msg_SkillLampUpgradeHandle), 1) << "a skill without a target still fires";
}

// Skills that need no charge, fired by hand.
class Skills : public EngineTest {
protected:
    // The manager is built on the battle's pool, so the old one goes before its battle does.
    // Another call gives a fresh stage without skills and ends the life of the reference returned
    // before.
    SkillManager& On(const Level& stage) {
        skills_.reset();
        battle.reset();
        battle.emplace(stage);
        return skills_.emplace(battle->pool());
    }

    // True when a skill changed something.
    bool Fire() {
        float wait = 0.0f;
        // DrawsOf reseeds the generator first, so the targets picked do not depend on what was
        // drawn earlier.
        draws = DrawsOf([&] { skills_->skillHandle(wait); });
        return wait != MatchConfig::Cof_Time_Skill_Failed;
    }

    std::string Row() const { return RowOf(*battle, 0); }

    std::optional<StillBattle> battle;
    int draws = 0;

private:
    std::optional<SkillManager> skills_;
};

TEST_F(Skills, SnowRaisesThenFillsEmptyCellsThenReplacesPlainPieces) {
    const Level stage = Stage({".._A*"}).Element({0, 0}, Ele_Snow, 4).Element({1, 0}, Ele_Snow, 5);
    const struct {
        int count;
        std::vector<int> levels;
        const char* row;
        int draws;  // A group of candidates that is used up costs one more.
    } cases[] = {{1, {5, 5}, "___A*", 1}, {2, {5, 5, 3}, "___A*", 3}, {9, {5, 5, 3, 3}, "____*", 6}};
    // The rise by 3 from level 4 stops at 5. Count 2 draws once for that snow, once to find no
    // other that can rise, and once for the empty cell: 3. Count 9 uses up three groups of one
    // candidate, at two draws a group: 6.
    for (const auto& test : cases) {
        On(stage).increaseSkillHandlerSnow(0, test.count, 3);
        EXPECT_TRUE(Fire());
        EXPECT_EQ(LevelsOf(*battle, Ele_Snow), test.levels);
        EXPECT_EQ(Row(), test.row);
        EXPECT_EQ(draws, test.draws);
    }
}

TEST_F(Skills, BricksAndHoneyCoverPiecesButSpareLumpsAndSpawners) {
    const Level stage = Stage({"ABC"}).Element({0, 0}, Ele_Marshmallow_Lump).Spawners({{1, 0}});
    for (const MyElement kind : {Ele_IceBrick, Ele_Honey}) {
        SkillManager& skills = On(stage);
        kind == Ele_Honey ? skills.increaseSkillHandlerHoney(0, 3, 7) : skills.increaseSkillHandlerIceBrick(0, 3, 7);
        Fire();
        // Column 0 has a lump and column 1 is a spawner, so one of the three covers asked for
        // finds a place. Its 7 levels are cut to 5.
        EXPECT_THAT(CellsOf(*battle, kind), ElementsAre(Cell(2, 0)));
        EXPECT_EQ(battle->LevelAt({2, 0}, kind), 5);
        EXPECT_EQ(Row(), "ABC");
    }
}

TEST_F(Skills, VinesAndChocolateTakeSpecialsLast) {
    // Nine vines are allowed but two are made: first on the plain B, then on the special in column
    // 0. The other three cells are no candidates.
    On(Stage({"*La_B"})).increaseSkillHandlerVine(0, 9);
    Fire();
    EXPECT_THAT(CellsOf(*battle, Ele_Vine), ElementsAre(Cell(4, 0), Cell(0, 0)));

    On(Stage({"*La_B"}).Mission(Mission_Chocolate, 999)).increaseSkillHandlerChocolate(0, 9);
    Fire();
    EXPECT_THAT(CellsOf(*battle, Ele_Chocolate), ElementsAre(Cell(4, 0), Cell(0, 0)));
    EXPECT_EQ(Row(), "_La__");
    EXPECT_EQ(battle->pool().getFixedMissionTarget(Mission_Chocolate), 2);
}

TEST_F(Skills, AStoneKeepsTheColourOfThePieceItReplaces) {
    On(Stage({"*C"})).increaseSkillHandlerColourStone(0, 2);
    Fire();
    EXPECT_EQ(Row(), "*_");
    EXPECT_EQ(battle->ItemAt({1, 0}, Ele_ColourStone)->as<ItemColourStone>()->MatchPiecesType, PiecesType_C);
}

TEST_F(Skills, MushroomsAndLampsRiseOnceButAHardStoneAgainAndAgain) {
    const auto pairOf = [](MyElement kind, int second) {
        return Stage({".."}).Element({0, 0}, kind).Element({1, 0}, kind, second);
    };
    On(pairOf(Ele_Mushroom, 2)).increaseSkillHandlerMushroom(0, 3);
    Fire();
    EXPECT_THAT(LevelsOf(*battle, Ele_Mushroom), ElementsAre(2, 2));
    EXPECT_FALSE(Fire());
    EXPECT_EQ(draws, 1);

    On(pairOf(Ele_Lamp, 2)).increaseSkillHandlerLamp(0, 3);
    Fire();
    EXPECT_THAT(LevelsOf(*battle, Ele_Lamp), ElementsAre(2, 2));

    // The same stone can be picked again, so three picks in one firing take it from 1 to 4. The
    // other is at 5 and stays.
    On(pairOf(Ele_HardStone, 5)).increaseSkillHandlerHardStone(0, 3);
    Fire();
    EXPECT_THAT(LevelsOf(*battle, Ele_HardStone), ElementsAre(4, 5));
}

TEST_F(Skills, BrokenFencesAreRebuiltOnTheirOwnSides) {
    Level stage = Stage({"A"});
    for (int side = 1; side <= 4; ++side) stage.Element({0, 0}, Ele_Fence, 3, side);
    On(stage).increaseSkillHandlerFence(0, 9);
    EXPECT_FALSE(Fire());

    // The pool's records and the cell are cleared separately, so that no trace of the fences is
    // left. The loop walks a copy because removing a record changes the list.
    for (const BlockBase* fence : battle->pool().elements<ItemFence>(Ele_Fence).copy())
        battle->pool().removeElementRecord(fence);
    battle->pool()._items(0, 0) = MatchItem();
    EXPECT_TRUE(Fire());
    for (const Cell side : MatchDefine::FourCoorDirectionList)
        EXPECT_TRUE(battle->pool().checkItemFenceExist(0, 0, side));
    EXPECT_EQ(battle->pool().fenceRecordList.size(), 4u);
}

TEST_F(Skills, ARebuiltFenceBarsItsSwapFromTheMovesFoundInTheSameTurn) {
    // Swapping the first two pieces would line up three A, were the fence on the first one's right not in the way.
    constexpr int kRightSide = 1;
    Battle battle(Stage({"ABAA"}).Element({0, 0}, Ele_Fence, 1, kRightSide));
    // The skill needs two moves: after the first PassMove the way is still open, and the second
    // rebuilds the fence. The moves found in that turn must already respect it.
    battle.director().increaseSkill(SkillType_Repair_Fence, 2, 1, {});
    for (const BlockBase* fence : battle.pool().elements<ItemFence>(Ele_Fence).copy())
        battle.pool().removeElementRecord(fence);
    battle.pool()._items(0, 0) = MatchItem();
    PassMove(battle);
    PassMove(battle);

    ASSERT_TRUE(battle.pool().checkItemFenceExist(0, 0, Cell(1, 0))) << "the skill has rebuilt it";
    for (const MatchSwap& swap : battle.director().getMatchControl().getAllSwapEnableData()) {
        EXPECT_FALSE(swap.PiecesB && swap.PiecesA->cell() == Cell(0, 0) && swap.PiecesB->cell() == Cell(1, 0));
    }
    EXPECT_FALSE(battle.Swap({0, 0}, {1, 0}));
}

TEST_F(Skills, AFrozenEggIgnoresHitsForTheGivenTurns) {
    Battle played(Stage({"."}).Element({0, 0}, Ele_Egg, 3));
    // One move charges the skill, and the parameter freezes the egg for two turns: two hits leave
    // level 3, the third takes it to 2.
    played.director().increaseSkill(SkillType_Freeze_Egg, 1, 1, {"2"});
    PassMove(played);
    for (const int eggLevel : {3, 3, 2}) {
        played.Hammer({0, 0});
        EXPECT_EQ(played.LevelAt({0, 0}, Ele_Egg), eggLevel);
    }
}

TEST_F(Skills, StolenPiecesAreThoseOfOpenMissionsAndCountForNothing) {
    // Column 0 is an uncovered A with an open mission and is taken. The A in column 2 is under a
    // vine, the mission for B is met from the start with a target of 0, and C has no mission.
    Battle played(Stage({"ABAC"}).Element({2, 0}, Ele_Vine).Mission(Mission_ColorA, 5).Mission(Mission_ColorB, 0));
    played.director().increaseSkill(SkillType_Steal_Pieces, 1, 9, {});
    PassMove(played);
    EXPECT_EQ(RowOf(played, 0), "_BAC");
    EXPECT_EQ(played.Progress(Mission_ColorA), 0);
    EXPECT_EQ(played.Score(), 0);
}

TEST_F(Skills, JamIsWipedFromASquareButNeverAllOfIt) {
    const auto jamAt = [](const std::vector<Cell>& cells) {
        return Stage({"ABCD", "CDAB"}).Elements(cells, Ele_Jam).Mission(Mission_Jam, 8);
    };
    // A square over both cells would wipe all the jam, so the one used covers column 1 but not
    // column 0.
    On(jamAt({{0, 0}, {1, 0}})).increaseSkillHandlerJam(0);
    EXPECT_TRUE(Fire());
    EXPECT_THAT(CellsOf(*battle, Ele_Jam), ElementsAre(Cell(0, 0)));
    EXPECT_EQ(battle->ItemAt({1, 0}, Ele_Jam), nullptr);
    EXPECT_EQ(battle->Progress(Mission_Jam), 1);

    // With the zone ending at row 1, the only square that holds any of this jam holds all of it.
    On(jamAt({{0, 0}, {0, 1}})).increaseSkillHandlerJam(0);
    MatchDataPool::MZ_EndRow = 1;
    EXPECT_FALSE(Fire());
    EXPECT_EQ(draws, 1);
}

TEST_F(Skills, IngredientsArePushedBackUpTheirLines) {
    // The ingredient starts in row 0 under two pieces. A distance of 2 brings it to row 2, but 3
    // would end in the row of holes that Stage adds, so it stays put.
    const struct {
        int count;
        int distance;
        int row;
    } cases[] = {{1, 2, 2}, {1, 3, 0}, {1, 0, 0}, {0, 1, 0}, {1, -1, 0}, {-1, 1, 0}};
    for (const auto& [count, distance, row] : cases) {
        On(Stage({"B", "A", "a"})).increaseSkillHandlerSwapCollection(0, count, distance);
        EXPECT_EQ(Fire(), row != 0);
        EXPECT_THAT(CellsOf(*battle, Ele_CollectA), ElementsAre(Cell(0, row))) << count << ", " << distance;
    }
}

TEST_F(Skills, ANegativeParameterOrNoLevelMakesEveryFiringFailWithoutADraw) {
    // The stage holds a target for each skill below, so a failed firing is due to the parameters
    // and not to a lack of candidates.
    const Level stage = Stage({"A.."})
                            .Element({1, 0}, Ele_Snow)
                            .Element({2, 0}, Ele_Egg, 3)
                            .Element({2, 0}, Ele_Honey)
                            .Element({0, 0}, Ele_IceBrick);
    const struct {
        const char* what;
        std::function<void(SkillManager&)> add;
    } cases[] = {
        {"snow levels", [](SkillManager& skills) { skills.increaseSkillHandlerSnow(0, 2, -1); }},
        {"brick levels", [](SkillManager& skills) { skills.increaseSkillHandlerIceBrick(0, 2, -1); }},
        {"honey levels", [](SkillManager& skills) { skills.increaseSkillHandlerHoney(0, 2, -1); }},
        {"no snow level", [](SkillManager& skills) { skills.increaseSkillHandlerSnow(0, 2, 0); }},
        {"no brick level", [](SkillManager& skills) { skills.increaseSkillHandlerIceBrick(0, 2, 0); }},
        {"no honey level", [](SkillManager& skills) { skills.increaseSkillHandlerHoney(0, 2, 0); }},
        {"frozen turns", [](SkillManager& skills) { skills.increaseSkillHandlerEgg(0, 1, -1); }},
        {"a count", [](SkillManager& skills) { skills.increaseSkillHandlerSnow(0, -1, 1); }},
    };
    for (const auto& test : cases) {
        test.add(On(stage));
        EXPECT_FALSE(Fire()) << test.what;
        EXPECT_EQ(draws, 0) << test.what;
        EXPECT_THAT(LevelsOf(*battle, Ele_Snow), ElementsAre(1)) << test.what;
        EXPECT_EQ(battle->ItemAt({2, 0}, Ele_Egg)->as<ItemEgg>()->FreezeRound, 0) << test.what;
    }
}

TEST_F(Skills, HelpfulSkillsPreferTheirOwnColourAndSpareCoveredPieces) {
    const struct {
        SkillHandlerBase* (SkillManager::*add)(PiecesType, int);
        const char* row;
        int draws;
    } cases[] = {
        {&SkillManager::increaseSkillHandlerCreateBombEffect, "B\\*AL", 1},
        {&SkillManager::increaseSkillHandlerCreateColorEffect, "B@AL", 1},
        {&SkillManager::increaseSkillHandlerCreateHorVerEffect, "\\|-AL", 3},
        {&SkillManager::increaseSkillHandlerCreateFishEffect, ">>AL", 3},
        {&SkillManager::increaseSkillHandlerCreateBombLineEffect, "[-|]\\*AL", 4},
    };
    // The A in column 1 is taken first, as the one in column 2 is under a vine. A skill that makes
    // two specials goes on to the B: one draw for the A, one to find the colour used up and one
    // for the B make 3. The bomb and line pair costs one more, and its pattern accepts either line
    // direction.
    for (const auto& test : cases) {
        (On(Stage({"BAAL"}).Element({2, 0}, Ele_Vine)).*test.add)(PiecesType_A, 0);
        EXPECT_TRUE(Fire());
        EXPECT_THAT(Row(), MatchesRegex(test.row));
        EXPECT_EQ(draws, test.draws) << test.row;
    }
}

TEST_F(Skills, AUsedUpColourStillCostsADrawAtTheNextFiring) {
    On(Stage({"A"})).increaseSkillHandlerCreateBombLineEffect(PiecesType_A, 0);
    // One draw takes the single A and one finds the colour used up. The next firing meets the
    // empty colour straight away.
    EXPECT_TRUE(Fire());
    EXPECT_EQ(draws, 2);
    EXPECT_FALSE(Fire());
    EXPECT_EQ(draws, 1);
}

}  // namespace
