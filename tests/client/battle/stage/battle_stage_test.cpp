#include "client/battle/stage/battle_stage.h"

#include <gmock/gmock.h>

#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/engine_objects.h"
#include "platform/scene/node_pool.h"
#include "tests/client/fixtures/battle_test.h"
#include "tests/platform/fixtures/stage.h"

namespace {

using namespace MatchThree;
using namespace testing_support;

// A stage of its own, and a pool that leases one node again and again at the same address, as the battle's does.
class NodeCache : public StageTest {
protected:
    tf::Node& Lease() { return pool.Spawn(original); }

    struct : StageInput {
        void SetTouchEventEnable(bool) override {}
        void SetBattleUITouchable(bool) override {}
        void hideSeletedTagSprite() override {}
        void DeselectPiece(uint64_t) override {}
        void clearHint() override {}
        bool isStateWaitSwap() const override { return false; }
    } input;
    BattleStage stage{input};
    tf::NodePool& pool = tf::Node::Create("pool").Add<tf::NodePool>();
    tf::Node& original = Make(R"({"name": "piece"})");
};

TEST_F(NodeCache, AnswersTheNodeLastCachedUnderEachId) {
    tf::Node& a = Lease();
    tf::Node& b = Lease();
    stage.Cache(1, &a);
    stage.Cache(2, &a);
    stage.Cache(3, &b);
    // Forgotten by id and given to another node: releasing the first must leave it.
    stage.Forget(uint64_t{3});
    stage.Cache(3, &a);
    stage.Forget(&b);
    EXPECT_EQ(stage.NodeOf(3), &a);

    // Back in the pool unforgotten, and leased again at the same address under a new id.
    pool.Despawn(a);
    ASSERT_EQ(&Lease(), &a);
    for (const uint64_t id : {1, 2, 3}) EXPECT_EQ(stage.NodeOf(id), nullptr) << id;
    stage.Cache(4, &a);
    stage.Cache(1, &b);
    stage.Forget(&a);
    EXPECT_EQ(stage.NodeOf(4), nullptr);
    EXPECT_EQ(stage.NodeOf(1), &b);

    // Across the sweeps that as many other nodes bring.
    tf::Node& c = Lease();
    for (uint64_t id = 100; id < 200; ++id) stage.Cache(id, &c);
    stage.Forget(&b);
    EXPECT_EQ(stage.NodeOf(1), nullptr);
    EXPECT_EQ(stage.NodeOf(150), &c);
    stage.Forget(&c);
    EXPECT_EQ(stage.NodeOf(150), nullptr);
    EXPECT_TRUE(log.problems.empty());
}

// A node that goes back to the pool without being forgotten leaves an entry that reads as null: the cache is swept
// of them as it grows, however long the battle.
TEST_F(NodeCache, SweepsTheEntriesOfNodesBackInThePool) {
    const size_t leases = 2000;
    for (uint64_t id = 1; id <= leases; ++id) {
        tf::Node& node = Lease();
        stage.Cache(id, &node);
        pool.Despawn(node);
    }
    EXPECT_LE(stage.EntriesRead().cacheEntries, 2 * leases);
    // The node's own ids are those cached since the last sweep.
    tf::Node& node = Lease();
    const size_t before = stage.EntriesRead().cacheEntries;
    stage.Forget(&node);
    EXPECT_LE(stage.EntriesRead().cacheEntries - before, 64u);
}

using LargeBoards = BattleTest;

// A board opens with an effect for each cell, and two colour bombs release a node for each cell in one burst: the
// stage's bookkeeping must read a few entries for each of them, not the whole battle's.
TEST_F(LargeBoards, CostTheStageTheSameForEachCell) {
    for (const int side : {8, 24}) {
        SCOPED_TRACE(side);
        // No three in a line and no square: the colour of (column, row) is (column + 2 row) mod 5, so the board
        // opens with its first fill.
        Picture picture(side, std::string(side, '.'));
        for (int row = 0; row < side; ++row) {
            for (int column = 0; column < side; ++column)
                picture[side - 1 - row][column] = "ABCDE"[(column + 2 * row) % 5];
        }
        const Cell middle{side / 2 - 1, side / 2};
        picture[side - 1 - middle.row].replace(middle.column, 2, "@@");
        Start(Level(picture));
        const int cells = side * side;
        const BattleStage::Reads opened = BattleStage::Current()->EntriesRead();
        EXPECT_LE(opened.ownedNodes, 4u * cells);

        Swap(middle, middle + Cell{1, 0});
        ASSERT_TRUE(ComesToRest(30.0f));
        EXPECT_TRUE(Engine().getCurrentScore() > 0);
        EXPECT_LE(BattleStage::Current()->EntriesRead().cacheEntries - opened.cacheEntries, 8u * cells);
        Leave();
        Frames(2);
    }
}

}  // namespace

using TargetPositions = NodeCache;

TEST_F(TargetPositions, AreAskedOnceAFrameForEachMissionAndAfreshOfANewCallback) {
    EXPECT_EQ(stage.TargetPosition(Mission_ColorA), std::nullopt);
    int asked = 0;
    stage.SetTargetPositionCallback([&](MissionTypeEnum mission) { return tf::Vec3(++asked, mission, 0.0f); });
    const auto ask = [&](MissionTypeEnum mission) { return stage.TargetPosition(mission).value_or(tf::Vec3(0)); };
    EXPECT_EQ(ask(Mission_ColorA), tf::Vec3(1, Mission_ColorA, 0));
    EXPECT_EQ(ask(Mission_ColorB), tf::Vec3(2, Mission_ColorB, 0));
    EXPECT_EQ(ask(Mission_ColorA), tf::Vec3(1, Mission_ColorA, 0));
    Pass(kFrame);
    EXPECT_EQ(ask(Mission_ColorA), tf::Vec3(3, Mission_ColorA, 0));

    // A callback that sets another as it answers: its answer is not kept for the new one.
    stage.SetTargetPositionCallback([&](MissionTypeEnum) {
        stage.SetTargetPositionCallback([](MissionTypeEnum) { return tf::Vec3(7); });
        return tf::Vec3(5);
    });
    EXPECT_EQ(ask(Mission_ColorA), tf::Vec3(5));
    EXPECT_EQ(ask(Mission_ColorA), tf::Vec3(7));
    stage.ReleaseHooks();
    EXPECT_EQ(stage.TargetPosition(Mission_ColorA), std::nullopt);
}
