#include "client/battle/effects/particle_manager.h"

#include <algorithm>

#include <gmock/gmock.h>

#include "client/battle/pools/battle_pool_manager.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace testing_support;

class ParticleEffects : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        Start(Level::Random(7, 7));
    }

    // The copy that the effect took from the pool, for this use.
    static tf::Handle<tf::Node> Play(ParticalType type) {
        const std::vector<tf::Node*> before = Pools().Pool()->Spawned();
        ParticleManager::getInstance().PlayParticles(tf::Vec3(0.0f), type);
        for (tf::Node* node : Pools().Pool()->Spawned()) {
            if (std::ranges::find(before, node) == before.end()) return node;
        }
        return nullptr;
    }
};

// One delayed call ends the effects of one length that start together: it must pass over one put away early, and
// leave alone the copy's next use, which starts a frame later and ends a frame later.
TEST_F(ParticleEffects, ThoseStartedTogetherEndTogetherAndNotInTheirCopysNextUse) {
    tf::Handle<tf::Node> early = Play(ParticalType::qizi_red);
    const tf::Handle<tf::Node> kept = Play(ParticalType::qizi_red);
    const tf::Handle<tf::Node> light = Play(ParticalType::qizi_light);
    ASSERT_TRUE(early && kept && light);
    ASSERT_GT(ParticleManager::ParticleSystemLength(kept), 0.1f);
    ReleaseNode(early);
    Frames(1);
    const tf::Handle<tf::Node> next = Play(ParticalType::qizi_red);
    ASSERT_TRUE(next);

    int frames = 0;
    while (kept && frames++ < 600) Frames(1);
    EXPECT_FALSE(kept);
    EXPECT_TRUE(next);
    Frames(1);
    EXPECT_FALSE(next);
    EXPECT_TRUE(ComesToRest());
    EXPECT_FALSE(light);
}

}  // namespace
