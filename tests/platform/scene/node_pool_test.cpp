/*
 * Checks a component that hands out copies of a template, takes them back for reuse and passes
 * over those destroyed in the meantime. Each test decodes the fixture's pair, puts a pool on a new
 * node and spawns from the template's root. Copies that went back wait as inactive children of the
 * pool's node. Handles tell one use of a copy from the next, and addresses show whether the same
 * node came back.
 */
#include "platform/scene/node_pool.h"

#include <functional>
#include <vector>

#include <gmock/gmock.h>

#include "tests/platform/scene/scene_fixture.h"

namespace tf {
namespace {

using testing::ElementsAre;
using NodePoolTest = SceneTest;

TEST_F(NodePoolTest, AHandleTakenForOneUseOfAPooledNodeExpiresWithIt) {
    const auto original = Template::Decode({"pair.template", kPair});
    NodePool& pool = Node::Create("pool").Add<NodePool>();
    Node& first = pool.Spawn(original->Root());
    const std::string cloneName = original->Root().name + "(Clone)";
    EXPECT_EQ(first.name, cloneName);
    const Handle<Node> use = first;
    // Taken on a node below the copy's root, since the end of a use has to expire handles
    // throughout the copy's tree.
    const Handle<Node> child = first.Find("inner");
    first.SetLocalEulerAngles({0, 0, 90});
    first.name = "renamed by its user";
    EXPECT_TRUE(pool.Despawn(first));
    // The copy is already back, so a second return is refused and cannot make it wait twice.
    EXPECT_FALSE(pool.Despawn(first));

    Node& again = pool.Spawn(original->Root());
    // The node is reused at the same address, so a raw pointer cannot tell the two uses apart; the
    // handles below can.
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.name, cloneName);
    EXPECT_FALSE(use || child);
    EXPECT_TRUE(again.Get<Probe>()->partner);
    EXPECT_EQ(again.LocalEulerAngles().z, 0);
    const Handle<Node> secondUse = again;
    const Handle<Node> secondChild = again.Find("inner");
    EXPECT_TRUE(secondUse && secondChild);

    pool.DespawnAll();
    EXPECT_FALSE(secondUse || secondChild);
    // Destroys the copy while it waits in the pool. After the frame the pool must still deliver an
    // active one.
    again.Destroy();
    Frame();
    EXPECT_TRUE(pool.Spawn(original->Root()).IsActiveInWorld());
}

TEST_F(NodePoolTest, APoolHandsOutNoCopyThatWasDestroyed) {
    const auto original = Template::Decode({"pair.template", kPair});
    const std::function<void(NodePool&, Node&)> ends[] = {
        [](NodePool& pool, Node& copy) {
            pool.Despawn(copy);
            copy.Destroy();
        },
        [](NodePool& pool, Node& copy) {
            copy.Destroy();
            pool.Despawn(copy);
        },
        [](NodePool& pool, Node& copy) {
            pool.Despawn(copy);
            // The copy has just gone back and is the pool's first child, so this destroys it by
            // way of the tree.
            pool.node().Child(0)->Destroy();
        },
    };
    for (const auto& end : ends) {
        NodePool& pool = Node::Create("pool").Add<NodePool>();
        Node& first = pool.Spawn(original->Root());
        end(pool, first);
        // No frame has ended since the destruction, so the doomed copy still exists here and must
        // not count as the one that is ready.
        pool.Preload(original->Root(), 1);
        const Handle<Node> second = pool.Spawn(original->Root());
        EXPECT_NE(second, &first);
        EXPECT_FALSE(second->IsDoomed());
        Frame();
        EXPECT_TRUE(second && second->IsActiveInWorld());
        pool.node().Destroy();
        Frame();
    }
}

// Wherever the destroyed copy waits, before the others or behind them, and whether or not the frame has ended since.
TEST_F(NodePoolTest, APoolHandsOutNoWaitingCopyThatWasDestroyed) {
    const auto original = Template::Decode({"pair.template", kPair});
    for (const bool frameEnded : {false, true}) {
        for (int destroyed = 0; destroyed < 3; ++destroyed) {
            SCOPED_TRACE(testing::Message() << "copy " << destroyed << (frameEnded ? ", after the frame" : ""));
            NodePool& pool = Node::Create("pool").Add<NodePool>();
            pool.Preload(original->Root(), 3);
            const Node* gone = pool.node().Child(destroyed);
            pool.node().Child(destroyed)->Destroy();
            if (frameEnded) Frame();
            std::vector<Handle<Node>> spawned;
            // Two usable copies remain of the three, so the third use needs a new one.
            for (int use = 0; use < 3; ++use) spawned.emplace_back(pool.Spawn(original->Root()));
            Frame();
            for (size_t use = 0; use < spawned.size(); ++use) {
                ASSERT_TRUE(spawned[use]);
                EXPECT_TRUE(spawned[use]->IsActiveInWorld());
                // Once the frame has freed the destroyed node, a new one may get its address, so
                // the comparison means something only before that.
                if (!frameEnded) {
                    EXPECT_NE(spawned[use].Get(), gone);
                }
                for (size_t other = 0; other < use; ++other) EXPECT_NE(spawned[use], spawned[other]);
            }
            pool.node().Destroy();
            Frame();
        }
    }
}

// The copies that are out, whichever went back or was destroyed meanwhile, are listed in the order they were made, and
// all go back at once.
TEST_F(NodePoolTest, APoolKnowsWhichCopiesAreOut) {
    const auto original = Template::Decode({"pair.template", kPair});
    NodePool& pool = Node::Create("pool").Add<NodePool>();
    std::vector<Node*> copies;
    for (int use = 0; use < 4; ++use) copies.push_back(&pool.Spawn(original->Root()));
    pool.Despawn(*copies[1]);
    pool.Despawn(*copies[3]);
    EXPECT_THAT(pool.Spawned(), ElementsAre(copies[0], copies[2]));
    copies[2]->Destroy();
    Frame();
    EXPECT_THAT(pool.Spawned(), ElementsAre(copies[0]));
    // Copies 1 and 3 are waiting, and the one that went back last comes out first.
    EXPECT_EQ(&pool.Spawn(original->Root()), copies[3]);
    EXPECT_THAT(pool.Spawned(), ElementsAre(copies[0], copies[3]));

    pool.DespawnAll();
    EXPECT_TRUE(pool.Spawned().empty());
    for (const Node* copy : {copies[0], copies[3]}) {
        EXPECT_FALSE(copy->IsActiveInWorld());
        EXPECT_EQ(copy->Parent(), &pool.node());
    }
}

}  // namespace
}  // namespace tf
