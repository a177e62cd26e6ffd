#include <atomic>

#include <gmock/gmock.h>

#include "platform/scene/component_types.h"
#include "platform/scene/event_list.h"
#include "platform/scene/node_pool.h"
#include "platform/scene/routine.h"
#include "platform/scene/worker.h"
#include "tests/platform/fixtures/stage.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::string story;

class Probe : public Component {
public:
    void Fields(FieldList& fields) override { fields("id", id)("partner", partner)("wired", wired); }
    bool OnMessage(std::string_view method, const std::string& argument) override {
        Tell(std::string(method) + argument);
        return true;
    }

    std::string id;
    Handle<Probe> partner;
    EventList wired;
    std::function<void(const std::string&)> onHook;

private:
    void Tell(const std::string& hook) {
        story += hook + ':' + id + ' ';
        CallCopy(onHook, hook);
    }
    void OnCreate() override { Tell("create"); }
    void OnEnable() override { Tell("enable"); }
    void OnStart() override { Tell("start"); }
    void OnUpdate() override { Tell("update"); }
    void OnLateUpdate() override { Tell("late"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }
};

constexpr const char* kPair = R"({"name": "top", "components": {"Probe": {"id": "a", "partner": "inner"}}, "children": [
    {"name": "inner", "active": false,
     "components": {"Probe": {"id": "b", "wired": [{"target": "..", "method": "ring", "argument": "!"}]}}}]})";

class SceneTest : public testing_support::StageTest {
protected:
    SceneTest() {
        RegisterComponent<Probe>("Probe");
        story.clear();
    }
    static std::string Told() { return std::exchange(story, ""); }
    void Frame() { world.Step(kFrame); }
};

TEST_F(SceneTest, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const Handle<Node> top = Make(kPair);
    EXPECT_EQ(Told(), "create:a create:b enable:a ");
    top->Find("inner")->SetActive(true);
    Frame();
    EXPECT_EQ(Told(), "enable:b start:a start:b update:a update:b late:a late:b ");

    top->Destroy();
    EXPECT_TRUE(top);
    EXPECT_EQ(Node::FindInWorld("inner"), nullptr);
    Frame();
    EXPECT_EQ(Told(), "update:a update:b late:a late:b disable:a destroy:a disable:b destroy:b ");
    EXPECT_FALSE(top);
}

TEST_F(SceneTest, AComponentMayDoAnythingToItsTreeInAnyHook) {
    const std::function<void(Node&)> deeds[] = {
        [](Node& node) { node.Destroy(); },
        [](Node& node) { node.Get<Probe>()->Destroy(); },
        [](Node& node) { node.SetActive(false); },
        [](Node& node) { node.Find("inner")->SetParent(nullptr); },
        [](Node& node) { Node::Create("late", &node).Add<Probe>(); },
        // From elsewhere, under a tree that may be on its way out: it goes with it, its hooks run.
        [](Node& node) { Node::Create("stray").Add<Probe>().node().SetParent(&node); },
        // Enabled after the frame's last starts, and gone with its end: it must not be started in the next.
        [](Node& node) { Node::Create("brief", &node).Add<Probe>().node().Destroy(); },
        [](Node&) { throw std::runtime_error("broken"); },
    };
    for (const std::string hook : {"start", "update", "late", "disable", "destroy"}) {
        for (const auto& deed : deeds) {
            Node& top = Make(kPair);
            top.Get<Probe>()->onHook = [&](const std::string& now) {
                if (now != hook) return;
                top.Get<Probe>()->onHook = nullptr;
                deed(top);
            };
            Frame();
            for (Node& node : world.Root().Children()) node.Destroy();
            Frame();
            const auto count = [](const std::string& word) {
                size_t found = 0;
                for (size_t at = story.find(word); at != std::string::npos; at = story.find(word, at + 1)) ++found;
                return found;
            };
            EXPECT_EQ(count("create"), count("destroy")) << story;
            EXPECT_EQ(count("enable"), count("disable")) << story;
            story.clear();
        }
    }
}

TEST_F(SceneTest, ACopyPointsIntoItselfAndKeepsLinksToTheOutside) {
    Node& first = Make(kPair);
    Probe& outsider = Node::Create("outside").Add<Probe>();
    first.Find("inner")->Get<Probe>()->partner = outsider;

    Node& second = first.Instantiate();
    Probe* inner = second.Find("inner")->Get<Probe>();
    EXPECT_EQ(second.name, "top(Clone)(Clone)");
    EXPECT_EQ(second.Get<Probe>()->partner, inner);
    EXPECT_EQ(inner->partner, &outsider);
    second.Get<Probe>()->id = "copy";
    Told();
    inner->wired.Invoke();
    EXPECT_EQ(Told(), "ring!:copy ");
}

TEST_F(SceneTest, ADamagedTemplateIsRefusedWithItsPlace) {
    const std::pair<std::string, const char*> cases[] = {
        {R"({"children": [{"nmae": "x"}]})", "test.template: children[0].nmae: unknown key"},
        {R"({"components": {"Prob": {}}})", "components.Prob: unknown component type"},
        {R"({"components": {"Probe": {"id": 3}}})", "components.Probe.id: expected a text"},
        {R"({"components": {"Probe": {"partner": "gone"}}})", "there is no node gone"},
        {R"({"position": [1]})", "position: expected a list"},
        {R"({"name": )", "test.template"},
        {std::string(100000, '['), "nested too deeply"},
    };
    for (const auto& each : cases) {
        EXPECT_THAT([&] { Make(each.first); }, testing::ThrowsMessage<JsonError>(HasSubstr(each.second)));
    }
}

TEST_F(SceneTest, TransformsComposeAndSurviveANewParent) {
    Node& arm = Make(
        R"({"position": [10, 0], "rotation": 90, "scale": 2, "children": [{"name": "hand", "position": [1, 0]}]})");
    Node& hand = *arm.Find("hand");
    EXPECT_LT(glm::distance(hand.Position(), Vec3(10, 2, 0)), 1e-5f);
    arm.SetLocalPosition({20, 0, 0});
    hand.SetParent(nullptr, /*keepWorldTransform=*/true);
    EXPECT_LT(glm::distance(hand.LocalPosition(), Vec3(20, 2, 0)), 1e-5f);
    EXPECT_NEAR(hand.LocalEulerAngles().z, 90, 1e-3f);
    EXPECT_EQ(hand.LocalScale(), Vec3(2, 2, 1));
    EXPECT_LT(glm::distance(ToEuler(FromEuler({20, 200, 300})), Vec3(20, 200, 300)), 1e-2f);
    EXPECT_THROW(arm.SetParent(&arm), std::logic_error);
}

TEST_F(SceneTest, ANodeThatLeavesTakesOnlyItsOwnPlaceAmongItsSiblings) {
    const auto names = [](const Node& parent) {
        std::string all;
        for (int i = 0; i < parent.ChildCount(); ++i) all += parent.Child(i)->name;
        return all;
    };
    for (const char* leaving : {"a", "c", "e"}) {
        Node& row =
            Make(R"({"children": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}, {"name": "e"}]})");
        Node& elsewhere = Make("{}");
        Node& node = *row.Find(leaving);
        EXPECT_EQ(node.SiblingIndex(), leaving[0] - 'a') << leaving;
        node.SetParent(&elsewhere);
        std::string kept = "abcde";
        kept.erase(kept.find(leaving[0]), 1);
        EXPECT_EQ(names(row), kept) << leaving;
        node.SetParent(&row);
        node.SetSiblingIndex(1);
        EXPECT_EQ(row.Child(1), &node) << leaving;
    }
}

TEST_F(SceneTest, ASceneLoadSparesOnlyKeptNodes) {
    const Handle<Node> other = Node::Create("other");
    const Handle<Node> kept = Node::Create("kept");
    kept->KeepAcrossScenes();
    world.sceneLoaded.Add([](const std::string& name) { story += "loaded:" + name + ' '; });
    const auto scene = Scene::Decode({"town.scene", R"({"nodes": [
        {"components": {"Probe": {"id": "a", "partner": "/second"}}},
        {"name": "second", "components": {"Probe": {"id": "b", "enabled": false}}}]})"});
    scene->name = "town";
    // Loaded between frames from inside a node that goes with it, while that is being told of a message.
    other->Add<Probe>().onHook = [&](const std::string& hook) {
        if (hook == "ring") world.LoadScene(scene);
    };
    Probe& later = other->Add<Probe>();
    later.id = "later";
    later.onHook = [](const std::string& hook) {
        if (hook == "destroy") Node::Create("made on the way out");
    };
    Told();
    world.LoadScene(nullptr);
    EXPECT_FALSE(other->IsDoomed());
    other->SendMessage("ring");
    EXPECT_EQ(Told(), "ring: disable: destroy: disable:later destroy:later create:a create:b enable:a loaded:town ");
    EXPECT_TRUE(kept && !other);
    EXPECT_EQ(Node::FindInWorld("other"), nullptr);
    Frame();
    EXPECT_EQ(Told(), "start:a update:a late:a ");
    EXPECT_EQ(world.Root().ChildCount(), 3);
}

Routine Inner(bool fail) {
    co_await Seconds(0.5f);
    if (fail) throw std::runtime_error("broken");
    story += "inner ";
}

Routine Outer(bool fail) {
    story += "first ";
    co_await EndOfFrame();
    story += "end ";
    co_await Inner(fail);
    story += "last ";
}

TEST_F(SceneTest, ARoutineStartsAtOnceAndEndsWithItsOwner) {
    const Scope lasting;
    const auto running = StartRoutine(lasting, Outer(false));
    EXPECT_EQ(Told(), "first ");
    Pass(0.5f);
    EXPECT_EQ(Told(), "end ");
    Frame();
    EXPECT_EQ(Told(), "inner last ");
    EXPECT_FALSE(running);

    StartRoutine(Scope(), Outer(false));
    Node& sleeper = Node::Create("sleeper");
    sleeper.Add<Component>().StartRoutine(Outer(false));
    sleeper.SetActive(false);
    sleeper.SetActive(true);
    StartRoutine(lasting, Outer(true));
    Pass(1);
    EXPECT_EQ(Told(), "first first first end ");
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("broken")));
}

// A class that leaves a hook alone is passed over by that hook from then on; its subclasses that override it are not.
TEST_F(SceneTest, AHookReachesTheClassesThatOverrideItAfterOthersLeftItAlone) {
    struct Quiet : Component {};
    struct Loud : Quiet {
        int updates = 0;

    private:
        void OnUpdate() override { ++updates; }
    };
    Node::Create("quiet").Add<Quiet>();
    Frame();
    Node& later = Node::Create("later");
    later.Add<Quiet>();
    Loud& loud = later.Add<Loud>();
    Probe& probe = later.Add<Probe>();
    probe.id = "p";
    Told();
    Frame();
    Frame();
    EXPECT_EQ(loud.updates, 2);
    EXPECT_THAT(Told(), HasSubstr("update:p late:p update:p late:p"));
}

// A hook that activates another tree must not cut short the activation that called it.
TEST_F(SceneTest, AnActivationThatAHookSetsOffLeavesTheOuterOneWhole) {
    Node& outer = Node::Create("outer");
    Node& other = Node::Create("other");
    outer.SetActive(false);
    other.SetActive(false);
    Probe& first = outer.Add<Probe>();
    first.id = "a1";
    outer.Add<Probe>().id = "a2";
    Node::Create("inner", &outer).Add<Probe>().id = "a3";
    other.Add<Probe>().id = "b1";
    other.Add<Probe>().id = "b2";
    first.onHook = [&](const std::string& hook) {
        if (hook == "enable") other.SetActive(true);
    };
    Told();
    outer.SetActive(true);
    EXPECT_EQ(Told(), "enable:a1 enable:b1 enable:b2 enable:a2 enable:a3 ");
}

// Interfaces that lie at an offset within their classes, found on inactive nodes too, depth first.
TEST_F(SceneTest, ATreeIsSearchedForAKindOfComponentDepthFirst) {
    struct Marked {
        virtual ~Marked() = default;
        std::string id;
    };
    struct Plain : Component {};
    struct Tagged : Plain, Marked {};
    const auto tag = [](Node& node, const std::string& id) { node.Add<Tagged>().id = id; };
    Node& root = Node::Create("root");
    root.Add<Plain>();
    tag(root, "root");
    Node& left = Node::Create("left", &root);
    left.SetActive(false);
    tag(left, "left");
    tag(Node::Create("below", &left), "below");
    Node& right = Node::Create("right", &root);
    right.Add<Plain>();
    tag(right, "right");
    tag(right, "right again");

    std::vector<std::string> found;
    for (const Marked* marked : root.GetAllInChildren<Marked>()) found.push_back(marked->id);
    EXPECT_THAT(found, ElementsAre("root", "left", "below", "right", "right again"));
    EXPECT_EQ(right.Get<Marked>()->id, "right");
    EXPECT_EQ(left.GetInChildren<Marked>()->id, "left");
    EXPECT_EQ(right.Get<Tagged>(), dynamic_cast<Tagged*>(right.Get<Marked>()));
    EXPECT_EQ(Node::Create("bare").GetInChildren<Marked>(), nullptr);
}

TEST_F(SceneTest, AHandleTakenForOneUseOfAPooledNodeExpiresWithIt) {
    const auto original = Template::Decode({"pair.template", kPair});
    NodePool& pool = Node::Create("pool").Add<NodePool>();
    Node& first = pool.Spawn(original->Root());
    const std::string cloneName = original->Root().name + "(Clone)";
    EXPECT_EQ(first.name, cloneName);
    const Handle<Node> use = first;
    const Handle<Node> child = first.Find("inner");
    first.SetLocalEulerAngles({0, 0, 90});
    first.name = "renamed by its user";
    EXPECT_TRUE(pool.Despawn(first));
    EXPECT_FALSE(pool.Despawn(first));

    Node& again = pool.Spawn(original->Root());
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
    again.Destroy();
    Frame();
    EXPECT_TRUE(pool.Spawn(original->Root()).IsActiveInWorld());
}

TEST_F(SceneTest, APoolHandsOutNoCopyThatWasDestroyed) {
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
            pool.node().Child(0)->Destroy();
        },
    };
    for (const auto& end : ends) {
        NodePool& pool = Node::Create("pool").Add<NodePool>();
        Node& first = pool.Spawn(original->Root());
        end(pool, first);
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
TEST_F(SceneTest, APoolHandsOutNoWaitingCopyThatWasDestroyed) {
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
            for (int use = 0; use < 3; ++use) spawned.emplace_back(pool.Spawn(original->Root()));
            Frame();
            for (size_t use = 0; use < spawned.size(); ++use) {
                ASSERT_TRUE(spawned[use]);
                EXPECT_TRUE(spawned[use]->IsActiveInWorld());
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
TEST_F(SceneTest, APoolKnowsWhichCopiesAreOut) {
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
    EXPECT_EQ(&pool.Spawn(original->Root()), copies[3]);
    EXPECT_THAT(pool.Spawned(), ElementsAre(copies[0], copies[3]));

    pool.DespawnAll();
    EXPECT_TRUE(pool.Spawned().empty());
    for (const Node* copy : {copies[0], copies[3]}) {
        EXPECT_FALSE(copy->IsActiveInWorld());
        EXPECT_EQ(copy->Parent(), &pool.node());
    }
}

TEST_F(SceneTest, ATreeGoesNoDeeperThanItCanBeWalked) {
    Node* deepest = &Node::Create("top");
    for (int depth = 1; depth < Node::kDeepestTree; ++depth) deepest = &Node::Create("below", deepest);
    EXPECT_THROW(Node::Create("deeper", deepest), std::length_error);
    Node& pair = Make(kPair);
    EXPECT_THROW(pair.SetParent(deepest->Parent()), std::length_error);
    EXPECT_THROW(pair.Instantiate(deepest->Parent()), std::length_error);
    EXPECT_EQ(pair.Parent(), nullptr);
    Node& roomy = *deepest->Parent()->Parent();
    pair.SetParent(&roomy);
    EXPECT_EQ(Node::FindInWorld("inner")->Path(), roomy.Path() + "/top(Clone)/inner");
    world.Root().Child(0)->Destroy();
    Frame();
    EXPECT_EQ(world.Root().ChildCount(), 0);
}

TEST_F(SceneTest, TheWorkersAnswerAndLogArriveOnTheMainThread) {
    Worker& worker = Use<Worker>();
    std::atomic<bool> posted = false;
    std::thread::id answeredOn;
    worker.RunInBackground([&] {
        LogWarning("from afar");
        worker.RunOnMainThread([&] { answeredOn = std::this_thread::get_id(); });
        posted = true;
    });
    while (!posted) std::this_thread::yield();
    EXPECT_THAT(log.problems, ElementsAre());
    Frame();
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_THAT(log.problems, ElementsAre("from afar"));
}

}  // namespace
}  // namespace tf
