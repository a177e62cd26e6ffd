#include <fmt/format.h>

#include "client/battle/controller/battle_manager.h"
#include "tests/client/fixtures/client_test.h"
#include "tests/engine/fixtures/battle.h"
#include "tools/sim/player.h"

namespace {

// For each level, a seed with which the automatic player wins, against the level's NPC too. On a level without an NPC
// the same game plays in trefoil-sim, which knows nothing of NPCs:
// trefoil-sim content/data/level/level_4.json --config content/data/json/MatchThreeConfig.yaml --seed 1
// A change of the rules or of the configured timings changes the games, and may need new seeds.
constexpr uint64_t kWinningSeeds[] = {1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 2, 4, 1, 3, 6, 5, 1, 1, 1, 5};

class SampleLevels : public testing_support::ClientTest {
protected:
    void SetUp() override {
        StartBare();
        testing_support::ResetEngine();
        ASSERT_TRUE(RunLua("levels = require 'lua/common/levels'"));
    }

    static sim::GameReport Play(int level, uint64_t seed) {
        sim::GameOptions options;
        options.seed = seed;
        options.check = true;
        sim::Player player(BattleManager::loadLevelInfo(level, 0), options);
        EXPECT_TRUE(RunLua(fmt::format(R"(
            local skill = levels[{}].skill
            if skill then GameScene.Director:increaseSkill(skill.kind, skill.every, skill.count, skill.parameters) end)",
                                       level)));
        return player.Play();
    }

    static std::vector<uint64_t> WinningSeedsUpTo(uint64_t last, int level) {
        std::vector<uint64_t> seeds;
        for (uint64_t seed = 1; seed <= last; ++seed) {
            if (Play(level, seed).result == sim::Outcome::Won) seeds.push_back(seed);
        }
        return seeds;
    }
};

TEST_F(SampleLevels, EachCanBeWon) {
    ASSERT_EQ(Eval("#levels"), std::to_string(std::size(kWinningSeeds)));
    int level = 0;
    for (const uint64_t seed : kWinningSeeds) {
        EXPECT_EQ(Play(++level, seed).result, sim::Outcome::Won)
            << "level " << level << " is now won with " << testing::PrintToString(WinningSeedsUpTo(20, level));
    }
    EXPECT_TRUE(log.problems.empty());
}

TEST_F(SampleLevels, TheFirstOnesAreNearlyAlwaysWon) {
    for (int level = 1; level <= 3; ++level) EXPECT_GE(WinningSeedsUpTo(10, level).size(), 9u) << "level " << level;
}

}  // namespace
