/*
 * Checks the flights of FishAnimation: the way of a fish to its target through Play, and the
 * Bezier flights that scripts start. Both kinds of call take the target before the starting point.
 * Flights move on as frames run, so the tests start them, pass time and then measure positions.
 * The first two tests start a battle for its fish and its board, while the others fly nodes of
 * their own.
 */
#include "client/battle/effects/fish_animation.h"
#include "client/battle/stage/board_places.h"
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
            // Eight starts, eight targets and two mixes make 128 flights, with the last argument
            // going round from 0 to 4.
            for (const FishMixType mix : {FishMixType{}, FishMix_FishFish}) {
                tf::Node* fish = SpawnFish();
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
        // When start and target are the same cell the direction has no length, and normalizing it
        // could turn the angle into NaN.
        EXPECT_FALSE(std::isnan(fish->EulerAngles().z));
    }
    EXPECT_TRUE(ComesToRest());
    // A fish newly taken must show its rocket, though the flights before it hid theirs on arrival.
    EXPECT_TRUE(SpawnFish()->Find("fx_rocketfly/rocket")->IsActive());
}

// A fish that sets off at the board's edge would swing out over the scenery.
TEST_F(Flights, FishFromTheEdgesStayOverTheBoard) {
    const struct {
        const char* pair;
        int row;
        int column;  // of the pair's left piece
    } cases[] = {
        {">A", 4, 7}, {">A", 8, 0}, {"A>", 0, 7}, {">>", 4, 7}, {">>", 8, 0}, {">>", 0, 7}, {"@>", 4, 7},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.pair) + " at " + std::to_string(each.column) + ", " + std::to_string(each.row));
        Picture picture(9, ".........");
        // The first string of a picture is the top row, so row 8 is at index 0 and row 0 at index
        // 8.
        picture[8 - each.row].replace(each.column, 2, each.pair);
        Start(Level(picture));
        const tf::Rect board = tf::Rect::Between(tf::Vec2(CellCenter(0, 0)), tf::Vec2(CellCenter(8, 8)));
        Swap({each.column, each.row}, {each.column + 1, each.row});
        int fishSeen = 0;
        float farthest = 0.0f;
        // A settled board alone does not end the wait, as it may be at rest before the first fish
        // sets off. Four seconds are the limit.
        for (int frame = 0; frame < 4 * kFramesPerSecond && !(fishSeen && IsSettled()); ++frame) {
            Frames(1);
            for (tf::Node* node : NodeAt("GameScene").NodesInTree()) {
                // A fish that has arrived is hidden where its last step took it, which may be past its target.
                const tf::Node* body = node->name == "fish_ani" ? node->Find("fx_rocketfly/rocket") : nullptr;
                if (!body || !body->IsActiveInWorld()) continue;
                ++fishSeen;
                const tf::Vec2 at(node->LocalPosition());
                // Positive only outside the centres of the border cells: a fish 0.2 past the right
                // side gives 0.2, while inside both differences are negative and farthest stays 0.
                const tf::Vec2 beyond = glm::max(board.Min() - at, at - board.Max());
                farthest = std::max({farthest, beyond.x, beyond.y});
            }
        }
        EXPECT_GT(fishSeen, 0);
        EXPECT_LT(farthest, 1e-3f);
        EXPECT_TRUE(ComesToRest());
        Leave();
    }
}

TEST_F(Flights, AScriptFliesARewardThatStartsSlowlyAndStaysAtItsTarget) {
    const tf::Node& reward = tf::Node::Create("reward");
    ASSERT_TRUE(RunLua(R"(
        local flight = Node.Find("reward"):AddComponent("FishAnimation")
        flight:PlayBezierRewardFly(Vec3(6, 8, 0), Vec3(0, 0, 0), 1))"));
    Pass(0.2f);
    EXPECT_GT(reward.Position().x, 0.0f);
    // At an even speed x would be 1.2 after a fifth of the second; staying below 0.6 shows the
    // slow start.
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
    // The reward flight of 0.001 s ends within the first frame and has the last word on the
    // position; in the next frame the spiral, still running, moves the node on.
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
    // A wrong type and a destroyed node must both raise a Lua error that pcall can catch.
    for (const char* mistake : {"FishAnimation(3)", "FishAnimation(gone)"}) {
        EXPECT_EQ(Eval(std::string("pcall(function() return ") + mistake + " end)"), "false") << mistake;
    }
}

}  // namespace
