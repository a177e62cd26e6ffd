/*
 * Takes node trees through activation, frames, copying, reparenting, scene loads and destruction,
 * and checks which hooks run and in what order. Make builds a tree from JSON as a clone of a
 * template, so the name of its root ends in "(Clone)". Each Probe appends its hooks to the shared
 * story; Told() returns the story and empties it, so a bare call to it discards what the setup
 * wrote.
 */
#include <gmock/gmock.h>

#include "tests/platform/scene/scene_fixture.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST_F(SceneTest, HooksRunInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const Handle<Node> top = Make(kPair);
    // The inner node is inactive in the template, so its component is created but not enabled
    // until the node is activated.
    EXPECT_EQ(Told(), "create:a create:b enable:a ");
    top->Find("inner")->SetActive(true);
    Frame();
    EXPECT_EQ(Told(), "enable:b start:a start:b update:a update:b late:a late:b ");

    top->Destroy();
    // Until the frame ends the handle stays valid, although searches of the world already pass
    // over the doomed tree. Its components still get that frame's updates, as the story below
    // shows.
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
    // Creation and enabling are not in this list, because Make has already run them by the time
    // onHook is set.
    for (const std::string hook : {"start", "update", "late", "disable", "destroy"}) {
        for (const auto& deed : deeds) {
            Node& top = Make(kPair);
            top.Get<Probe>()->onHook = [&](const std::string& now) {
                if (now != hook) return;
                // Cleared before the deed, which may itself set off the same hook; the deed thus
                // runs once per tree.
                top.Get<Probe>()->onHook = nullptr;
                deed(top);
            };
            Frame();
            // Goes over all the roots, since a deed may have moved a node out of the tree or
            // failed to remove it.
            for (Node& node : world.Root().Children()) node.Destroy();
            Frame();
            const auto count = [](const std::string& word) {
                size_t found = 0;
                for (size_t at = story.find(word); at != std::string::npos; at = story.find(word, at + 1)) ++found;
                return found;
            };
            // Whatever the deed did, each creation must be paired with a destruction and each
            // enabling with a disabling. Counting substrings is exact here, as "disable" does not
            // contain "enable".
            EXPECT_EQ(count("create"), count("destroy")) << story;
            EXPECT_EQ(count("enable"), count("disable")) << story;
            story.clear();
        }
    }
}

TEST_F(SceneTest, ACopyPointsIntoItselfAndKeepsLinksToTheOutside) {
    Node& first = Make(kPair);
    Probe& outsider = Node::Create("outside").Add<Probe>();
    // Replaces the inner link with one that leaves the tree, so the copy has one link of each
    // kind.
    first.Find("inner")->Get<Probe>()->partner = outsider;

    Node& second = first.Instantiate();
    Probe* inner = second.Find("inner")->Get<Probe>();
    // Make has added the first suffix and Instantiate adds the second.
    EXPECT_EQ(second.name, "top(Clone)(Clone)");
    EXPECT_EQ(second.Get<Probe>()->partner, inner);
    EXPECT_EQ(inner->partner, &outsider);
    // A different id lets the story show that the event, whose target is "..", reaches the copy's
    // own top and not the original's, which would tell "ring!:a".
    second.Get<Probe>()->id = "copy";
    Told();
    inner->wired.Invoke();
    EXPECT_EQ(Told(), "ring!:copy ");
}

TEST_F(SceneTest, ADamagedTemplateIsRefusedWithItsPlace) {
    // Each text is only a part of the message. The first shows the full form of a place: the
    // template, then the keys and indices down to the fault. The last input must meet a limit on
    // nesting before it can exhaust the stack.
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
    // The hand's (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved by (10,
    // 0) to (10, 2).
    EXPECT_LT(glm::distance(hand.Position(), Vec3(10, 2, 0)), 1e-5f);
    arm.SetLocalPosition({20, 0, 0});
    // With the arm now at 20 the hand is at (20, 2) in the world. Detaching it writes the
    // inherited position, rotation and scale into its local values.
    hand.SetParent(nullptr, /*keepWorldTransform=*/true);
    EXPECT_LT(glm::distance(hand.LocalPosition(), Vec3(20, 2, 0)), 1e-5f);
    EXPECT_NEAR(hand.LocalEulerAngles().z, 90, 1e-3f);
    // A single number as the scale applies to x and y and leaves z at 1.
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
    // The first, a middle and the last child, so that a wrong shift of the remaining indices would
    // show at either end.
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
    // The link "/second" names a node that comes later in the list, so it can be resolved only
    // once that node exists.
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
    // Loading a null scene changes nothing: the node is not doomed, and the story checked below
    // holds no trace of it.
    world.LoadScene(nullptr);
    EXPECT_FALSE(other->IsDoomed());
    other->SendMessage("ring");
    // The load ends the second Probe before the message gets to it, so there is no "ring:later".
    // The old hooks all come before the new ones, b is created but not enabled, and the loaded
    // event comes last.
    EXPECT_EQ(Told(), "ring: disable: destroy: disable:later destroy:later create:a create:b enable:a loaded:town ");
    EXPECT_TRUE(kept && !other);
    EXPECT_EQ(Node::FindInWorld("other"), nullptr);
    Frame();
    EXPECT_EQ(Told(), "start:a update:a late:a ");
    // The kept node and the scene's two; the node made by a destroy hook during the load went with
    // the old scene.
    EXPECT_EQ(world.Root().ChildCount(), 3);
}

// A class that leaves a hook alone is passed over by that hook from then on; its subclasses that override it are not.
TEST_F(SceneTest, AHookReachesTheClassesThatOverrideItAfterOthersLeftItAlone) {
    struct Quiet : Component {};
    struct Loud : Quiet {
        int updates = 0;

    private:
        void OnUpdate() override { ++updates; }
    };
    // Runs a frame with Quiet alone, so its empty hooks have already been met when Loud, which
    // derives from it, first appears.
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
    // Both trees are inactive while the components are added, so no enable hook runs until the
    // activation under test.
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
    // The nested activation runs to its end inside a1's hook, and the outer one then goes on with
    // a2 and a3.
    EXPECT_EQ(Told(), "enable:a1 enable:b1 enable:b2 enable:a2 enable:a3 ");
}

// Interfaces that lie at an offset within their classes, found on inactive nodes too, depth first.
TEST_F(SceneTest, ATreeIsSearchedForAKindOfComponentDepthFirst) {
    struct Marked {
        // The virtual destructor makes the type polymorphic, which the dynamic_cast from it
        // further down requires.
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
    // The whole left subtree comes before the right one, though left is inactive. Components on
    // one node come in the order they were added, and Plain ones are left out.
    EXPECT_THAT(found, ElementsAre("root", "left", "below", "right", "right again"));
    EXPECT_EQ(right.Get<Marked>()->id, "right");
    EXPECT_EQ(left.GetInChildren<Marked>()->id, "left");
    EXPECT_EQ(right.Get<Tagged>(), dynamic_cast<Tagged*>(right.Get<Marked>()));
    EXPECT_EQ(Node::Create("bare").GetInChildren<Marked>(), nullptr);
}

TEST_F(SceneTest, ATreeGoesNoDeeperThanItCanBeWalked) {
    Node* deepest = &Node::Create("top");
    // Starts at 1 because the top counts as the first level, so the chain ends up with exactly
    // kDeepestTree nodes.
    for (int depth = 1; depth < Node::kDeepestTree; ++depth) deepest = &Node::Create("below", deepest);
    EXPECT_THROW(Node::Create("deeper", deepest), std::length_error);
    Node& pair = Make(kPair);
    // The pair is two levels deep: its top would still fit here, but its inner node would be one
    // level too deep. The check thus covers the whole tree that is moved or copied.
    EXPECT_THROW(pair.SetParent(deepest->Parent()), std::length_error);
    EXPECT_THROW(pair.Instantiate(deepest->Parent()), std::length_error);
    // The refused move has left the pair where it was, as a root.
    EXPECT_EQ(pair.Parent(), nullptr);
    // One level higher the pair fits exactly, with its inner node on the last level allowed.
    Node& roomy = *deepest->Parent()->Parent();
    pair.SetParent(&roomy);
    EXPECT_EQ(Node::FindInWorld("inner")->Path(), roomy.Path() + "/top(Clone)/inner");
    world.Root().Child(0)->Destroy();
    Frame();
    // The pair went with the chain, and neither the refused node nor the refused copy was left
    // behind as a root.
    EXPECT_EQ(world.Root().ChildCount(), 0);
}

}  // namespace
}  // namespace tf
