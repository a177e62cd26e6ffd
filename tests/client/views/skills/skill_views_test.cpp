/*
 * Puts each monster skill in kSkills through the same parameterised tests, then drives three
 * skills by hand with posted engine messages. A battle starts with a Lua line from AddSkill that
 * makes the skill fire as moves are made. Firings and misses are read back from records on the Lua
 * side, while pieces, items and effect nodes are compared with the engine. Each round ends with
 * Leave before the next one starts.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/engine_objects.h"
#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "tests/client/views/obstacle_test.h"

namespace testing_support {
namespace {

using namespace MatchThree;

// Seconds passed after the last move, so that a shot still under way has landed and cleared up
// before anything is counted.
constexpr float kLongestShot = 6.0f;

struct Skill {
    const char* name;
    SkillTypeEnum id;
    // What the skill needs on the board.
    void (*prepare)(Level&) = [](Level&) {};
};

// A template, so that each kind and level gives a plain function whose address fits
// Skill::prepare.
template <MyElement kKind, int kLevel>
void Some(Level& level) {
    level.Elements({{0, 0}, {6, 0}, {1, 3}, {4, 3}}, kKind, kLevel);
}

void Mushrooms(Level& level) {
    Some<Ele_Mushroom, 1>(level);
    level.Elements({{0, 5}, {6, 5}}, Ele_Mushroom, 2);
}

void Fences(Level& level) {
    // Fills {1..4, 1} and {1..4, 4}, with the last argument running from 1 to 4 in each row: i = 5
    // gives cell {2, 4} and 2.
    for (int i = 0; i < 8; ++i) level.Element({1 + i % 4, 1 + i / 4 * 3}, Ele_Fence, 1, 1 + i % 4);
}

// The names become the tests' suffixes, so they must be unique and made of letters, digits or
// underscores. An entry without a third member keeps the default that adds nothing.
const Skill kSkills[] = {
    {"Vine", SkillType_Create_Vine},
    {"Snow", SkillType_Upgrade_Snow},
    {"IceBrick", SkillType_Upgrade_IceBrick},
    {"Chocolate", SkillType_Create_Chocolate},
    {"ColourStone", SkillType_Create_ColourStone},
    {"Mushroom", SkillType_Upgrade_Mushroom, Mushrooms},
    {"HardStone", SkillType_Upgrade_HardStone, Some<Ele_HardStone, 2>},
    {"Honey", SkillType_Upgrade_Honey},
    {"Steal", SkillType_Steal_Pieces, [](Level& level) { level.Mission(Mission_ColorA, 999); }},
    {"Fence", SkillType_Repair_Fence, Fences},
    {"Egg", SkillType_Freeze_Egg, Some<Ele_Egg, 3>},
    {"Lamp", SkillType_Upgrade_Lamp, Some<Ele_Lamp, 1>},
    {"Jam", SkillType_WipeOff_Jam, [](Level& level) { Some<Ele_Jam, 1>(level.Mission(Mission_Jam, 999)); }},
    {"CollectionSwap", SkillType_Swap_Collection,
     [](Level& level) { level = Level{".....", ".....", ".....", ".....", ".....", ".a.a."}; }},
};

// The doubled braces are fmt's escape: they come out as the Lua table {'1'}.
std::string AddSkill(SkillTypeEnum id, int everyMoves) {
    return fmt::format("battle:increaseSkill({}, {}, 2, {{'1'}})", static_cast<int>(id), everyMoves);
}

class SkillViews : public ObstacleTest {
protected:
    // Lua's gsub returns the new string and the number of replacements; select(2, ...) keeps that
    // number, which is how often the action was recorded.
    static int Firings() { return std::stoi(Eval("select(2, table.concat(actions):gsub('PlayMonsterSkill:0', ''))")); }
    // The entry is nil until a first miss is recorded, and stoi needs a number.
    static int Misses() { return std::stoi(Eval("calls.skillMiss or 0")); }
};

class EverySkill : public SkillViews, public testing::WithParamInterface<Skill> {
protected:
    static Level Prepared() {
        Level level = Board();
        // Most entries add to the board in place, but CollectionSwap assigns a whole new Level and
        // drops what Board() set up.
        GetParam().prepare(level);
        return level;
    }
};

TEST_P(EverySkill, LeavesTheBoardAsTheEngineHasIt) {
    // Summed over the seeds, since a single game may consist of misses only.
    int hits = 0;
    for (const uint64_t seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        Start(Prepared(), seed, AddSkill(GetParam().id, 2));
        ASSERT_TRUE(PlaysInStep(6));
        Pass(kLongestShot);
        // Six moves with a firing at every second one make three.
        EXPECT_EQ(Firings(), 3);
        hits += Firings() - Misses();
        for (const char* effect : {"fx_monster", "skill_"}) EXPECT_EQ(CountNodes(effect), 0) << effect;
        Leave();
    }
    // Without one real hit the checks above would pass with no shot ever shown.
    EXPECT_GT(hits, 0);
}

// What a skill's views trace is for the console's log view, not for the player's terminal.
TEST_P(EverySkill, WritesNothingToStandardError) {
    testing::internal::CaptureStderr();
    Start(Prepared(), 1, AddSkill(GetParam().id, 1));
    for (int move = 0; move < 3 && AutoMove(); ++move) ASSERT_TRUE(Settle());
    Pass(kLongestShot);
    EXPECT_GT(Firings(), 0);
    // Left before the capture is read, so that what is written while the battle is taken down
    // counts too.
    Leave();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_P(EverySkill, CatchesUpWithAnEngineThatDoesNotWaitForIt) {
    for (const uint64_t seed : {4, 5}) {
        SCOPED_TRACE(seed);
        Ready(Prepared());
        // These are static settings shared by the process. They are cut to 0.1 seconds between
        // Ready and Begin, so the engine goes on while the views are still showing a skill.
        for (float* wait :
             {&MatchConfig::Cof_Time_Skill_VineCreate, &MatchConfig::Cof_Time_Skill_SnowCakeUpgrade,
              &MatchConfig::Cof_Time_Skill_IceBrickUpgrade, &MatchConfig::Cof_Time_Skill_ChocolateCreate,
              &MatchConfig::Cof_Time_Skill_ColourStoneCreate, &MatchConfig::Cof_Time_Skill_MushroomUpgrade,
              &MatchConfig::Cof_Time_Skill_HardStoneUpgrade, &MatchConfig::Cof_Time_Skill_HoneyUpgrade,
              &MatchConfig::Cof_Time_Skill_StealPieces, &MatchConfig::Cof_Time_Skill_RepairFence,
              &MatchConfig::Cof_Time_Skill_FreezeEgg, &MatchConfig::Cof_Time_Skill_LampUpgrade,
              &MatchConfig::Cof_Time_Skill_WipeOffJam, &MatchConfig::Cof_Time_Skill_CollectionSwap}) {
            *wait = 0.1f;
        }
        Begin(seed, AddSkill(GetParam().id, 1));
        for (int move = 0; move < 6 && AutoMove(); ++move) ASSERT_TRUE(Settle());
        Pass(kLongestShot);
        EXPECT_TRUE(PlaysInStep(0));
        Leave();
    }
}

TEST_P(EverySkill, EndsWithTheBattle) {
    std::optional<size_t> nodes;
    // Seconds after the first firing at which the battle is left, to cut the show at three
    // different points.
    for (const float seconds : {0.2f, 1.0f, 1.7f}) {
        Start(Prepared(), 1, AddSkill(GetParam().id, 1));
        ASSERT_TRUE(AutoMove());
        ASSERT_TRUE(Await([] { return Firings() > 0; }));
        Pass(seconds);
        const int misses = Misses();
        Leave();
        Pass(3.0f);
        // A report still pending when the battle was left would raise the count during these three
        // seconds.
        EXPECT_EQ(Misses(), misses);
        // The first round compares the count with itself; each later one compares it with the
        // round before, so a node left behind at one cut but not at another shows up.
        EXPECT_EQ(NodeCount(), nodes.value_or(NodeCount()));
        nodes = NodeCount();
    }
}

INSTANTIATE_TEST_SUITE_P(Views, EverySkill, testing::ValuesIn(kSkills),
                         [](const auto& info) { return info.param.name; });

TEST_F(SkillViews, AMissIsAnnouncedAtOnceAndReportedLaterWithoutAShot) {
    // At one firing in 50 moves, and with no move made, the only firing is the one posted here.
    Start(Board(), 1, AddSkill(SkillType_Create_Chocolate, 50));
    MsgSkillChocolateCreate miss;
    miss.success = false;
    post(miss);
    EXPECT_EQ(Firings(), 1);
    // The report is due between 0.9 and 1.1 seconds after the message.
    Pass(0.9f);
    EXPECT_EQ(Misses(), 0);
    Pass(0.2f);
    EXPECT_EQ(Misses(), 1);
    EXPECT_EQ(CountNodes("fx_monster"), 0);
}

TEST_F(SkillViews, AShotDrawsOnlyWhatStillStandsWhenItLands) {
    Start(Board(), 1, AddSkill(SkillType_Create_Vine, 50));
    MatchDataPool& pool = Engine().level();
    auto* standing = pool.createElementAtColumnRow(1, 1, Ele_Vine, 1)->as<ItemVine>();
    auto* cut = pool.createElementAtColumnRow(4, 4, Ele_Vine, 1)->as<ItemVine>();
    post(MsgSkillVineHandle({standing, cut}));
    // Both bullets are in flight by now, and the vine is not drawn before its bullet lands.
    Pass(1.3f);
    EXPECT_EQ(CountNodes("fx_monster_play_bullet"), 2);
    EXPECT_EQ(NodeOf(standing), nullptr);
    Shoot("skill_shot");

    // The engine removes one vine during the flight, so its bullet must land without drawing it.
    cut->SetItemLevel(0);
    post(MsgItemMatch(cut));
    Pass(0.4f);
    Shoot("skill_hits");
    EXPECT_EQ(SpriteOf(NodeOf(standing)), "element_vine1");
    EXPECT_EQ(NodeOf(cut), nullptr);
}

TEST_F(SkillViews, FrozenEggsAreCoveredUntilTheLastHasThawed) {
    Start(Board().Elements({{1, 1}, {3, 1}, {5, 1}}, Ele_Egg, 3), 1, AddSkill(SkillType_Freeze_Egg, 50));
    const std::vector<ItemEgg*> eggs = Engine().level().elements<ItemEgg>(Ele_Egg).copy();
    const auto overlays = [] { return CountNodes("eff_element_egg_close"); };
    // The third has thawed before the shot lands.
    eggs[0]->FreezeRound = eggs[1]->FreezeRound = 2;
    post(MsgSkillFreezeEgg(eggs));
    Pass(2.6f);
    EXPECT_EQ(overlays(), 2);
    Shoot("frozen_eggs");

    // First egg 0 thaws and both covers stay, because egg 1 is still frozen; then egg 1 thaws and
    // both go.
    for (const int left : {2, 0}) {
        eggs[left == 2 ? 0 : 1]->FreezeRound = 0;
        post(MsgRestoreFreezeEgg(eggs));
        Pass(2.0f);
        EXPECT_EQ(overlays(), left);
    }
}

}  // namespace
}  // namespace testing_support
