#include "client/battle/effects/fish_animation.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "tests/client/fixtures/battle_test.h"

namespace {

using namespace MatchThree;
using namespace testing_support;
using tf::Vec3;
using Flights = BattleTest;

TEST_F(Flights, EveryFishBurstsAtItsTargetBeforeTheEngineStrikes) {
    Start(Level::Random(9, 9));
    struct Flight {
        tf::Handle<tf::Node> fish;
        Vec3 target;
    };
    // These take every kind of curve and spiral, and the flight of no length.
    const Cell cells[] = {{0, 0}, {2, 3}, {5, 4}, {4, 4}, {8, 1}, {8, 8}, {1, 8}, {7, 6}};
    std::vector<Flight> flights;
    for (const Cell from : cells) {
        for (const Cell to : cells) {
            for (const FishMixType mix : {FishMixType{}, FishMix_FishFish}) {
                tf::Node* fish = Pools().spawnSpriteFish();
                fish->Add<FishAnimation>().Play(CellCenter(to), CellCenter(from), mix,
                                                static_cast<int>(flights.size() % 5));
                flights.push_back({fish, CellCenter(to)});
            }
        }
    }
    Pass(1.67f);
    for (const auto& [fish, target] : flights) {
        ASSERT_TRUE(fish);
        EXPECT_FALSE(fish->Find("fx_rocketfly/rocket")->IsActive());
        EXPECT_LT(glm::distance(fish->LocalPosition(), target), 0.58f);
        EXPECT_FALSE(std::isnan(fish->EulerAngles().z));
    }
    EXPECT_TRUE(ComesToRest());
    EXPECT_TRUE(Pools().spawnSpriteFish()->Find("fx_rocketfly/rocket")->IsActive());
}

TEST_F(Flights, AScriptFliesARewardThatStartsSlowlyAndStaysAtItsTarget) {
    const tf::Node& reward = tf::Node::Create("reward");
    ASSERT_TRUE(RunLua(R"(
        local flight = Node.Find("reward"):AddComponent("FishAnimation")
        flight:PlayBezierRewardFly(Vec3(6, 8, 0), Vec3(0, 0, 0), 1))"));
    Pass(0.2f);
    EXPECT_GT(reward.Position().x, 0.0f);
    EXPECT_LT(reward.Position().x, 0.6f);
    Pass(1.0f);
    EXPECT_EQ(reward.Position(), Vec3(6.0f, 8.0f, 0.0f));
}

TEST_F(Flights, ACollectFlightGoesOnBesideASpiral) {
    tf::Node& node = tf::Node::Create("both");
    auto& flight = node.Add<FishAnimation>();
    flight.Play(Vec3(5.0f, 0.0f, 0.0f), Vec3(0.0f), FishMix_FishFish, 0);
    flight.PlayBezierRewardFly(Vec3(6.0f, 8.0f, 0.0f), Vec3(0.0f), 0.001f);
    Frames(1);
    EXPECT_EQ(node.Position(), Vec3(6.0f, 8.0f, 0.0f));
    Frames(1);
    EXPECT_NE(node.Position(), Vec3(6.0f, 8.0f, 0.0f));
}

TEST_F(Flights, AScriptMakesAFlightForANodeOrWithANodeOfItsOwn) {
    const tf::Node& reward = tf::Node::Create("reward");
    ASSERT_TRUE(RunLua(R"(
        made, carried = FishAnimation(), FishAnimation(Node.Find("reward"))
        made:PlayBezierFly(Vec3(1, 2, 0), Vec3(0, 0, 0), 0.5)
        carried:PlayBezierRewardFly(Vec3(3, 4, 0), Vec3(0, 0, 0), 0.5)
        gone = FishAnimation().node
        gone:Destroy())"));
    Pass(1.0f);
    EXPECT_EQ(reward.Position(), Vec3(3.0f, 4.0f, 0.0f));
    EXPECT_EQ(NodeAt("FishAnimation").Position(), Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Eval("made.node.name .. ' ' .. tostring(carried.node == Node.Find('reward'))"), "FishAnimation true");
    for (const char* mistake : {"FishAnimation(3)", "FishAnimation(gone)"}) {
        EXPECT_EQ(Eval(std::string("pcall(function() return ") + mistake + " end)"), "false") << mistake;
    }
}

}  // namespace
