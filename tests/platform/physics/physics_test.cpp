/*
 * Builds small scenes of boxes, lets frames pass and compares where nodes end up, which contacts
 * were noted and what rays hit. Mover adds a rigid body and a Witness to a node from Box and
 * leaves both in the fixture's pointers, which are null until then. Walk moves a node by hand
 * between frames, while Pass leaves it to the simulation.
 */
#include "platform/physics/physics.h"

#include <gmock/gmock.h>

#include "platform/physics/bodies.h"
#include "platform/physics/collider_ray_caster.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"
#include "tests/platform/fixtures/pictures.h"
#include "tests/platform/fixtures/stage.h"

namespace tf {
namespace {

using testing::ElementsAre;

struct Witness : Component, ContactHandler {
    void OnCollisionEnter(BoxCollider& other) override { Note("hit ", other); }
    void OnTriggerEnter(BoxCollider& other) override { Note("enter ", other); }
    void OnTriggerExit(BoxCollider& other) override { Note("exit ", other); }
    void Note(const char* what, BoxCollider& other) {
        // Noted before react runs, since react may destroy the node whose name is read here.
        notes.push_back(what + other.node().name);
        CallCopy(react, other.node());
    }

    std::vector<std::string> notes;
    std::function<void(Node&)> react;
};

class PhysicsTest : public testing_support::StageTest {
protected:
    PhysicsTest() {
        RegisterRenderComponents();
        RegisterPhysicsComponents();
    }

    static Node& Box(std::string name, Vec2 at, Vec2 size, bool isTrigger = false) {
        Node& node = Node::Create(std::move(name));
        node.SetPosition({at, 0});
        BoxCollider& collider = node.Add<BoxCollider>();
        collider.SetSize(size);
        collider.isTrigger = isTrigger;
        return node;
    }

    Node& Mover(BodyType type) {
        Node& node = Box("mover", {0, 0}, {1, 1});
        body = &node.Add<RigidBody>();
        body->type = type;
        body->freezeRotation = true;
        witness = &node.Add<Witness>();
        return node;
    }

    // Moves by two frames' worth before each single frame, so a distance of 3 takes 1.5 of the
    // time that Pass counts. Adding to the current position keeps what the simulation did to the
    // node in between.
    void Walk(Node& node, float distance) {
        for (float walked = 0; walked < distance; walked += 2 * kFrame) {
            node.SetPosition(node.Position() + Vec3(2 * kFrame, 0, 0));
            Pass(kFrame);
        }
    }

    RigidBody* body = nullptr;
    Witness* witness = nullptr;
};

TEST_F(PhysicsTest, ABodyRestsOnAPinAndFallsWhenItIsPulledAway) {
    // The pin's top is at -1 + 0.1 = -0.9, so the mover's centre rests at -0.4; the ground's top
    // at -4.5 gives -4.
    Node& pin = Box("pin", {0, -1}, {2, 0.2f});
    Box("ground", {0, -5}, {20, 1});
    const Node& mover = Mover(BodyType::Dynamic);
    Pass(3);
    EXPECT_NEAR(mover.Position().y, -0.4f, 0.03f);
    Walk(pin, 3);
    Pass(2);
    EXPECT_NEAR(mover.Position().y, -4, 0.03f);
    EXPECT_THAT(witness->notes, ElementsAre("hit pin", "hit ground"));
}

TEST_F(PhysicsTest, AKinematicWalkerEntersAndLeavesStandingTriggers) {
    const Witness& door = Box("door", {2, 0}, {1, 1}, true).Add<Witness>();
    Box("rug", {2, 0}, {1, 1});
    Node& mover = Mover(BodyType::Kinematic);
    // A body put to sleep must still notice triggers when its node is moved.
    body->Sleep();
    // With half widths of 0.5 the boxes overlap while the mover's x is between 1 and 3: inside at
    // 2, out at 4.
    Walk(mover, 2);
    EXPECT_THAT(witness->notes, ElementsAre("enter door"));
    Walk(mover, 2);
    EXPECT_THAT(witness->notes, ElementsAre("enter door", "exit door"));
    EXPECT_THAT(door.notes, ElementsAre("enter mover", "exit mover"));
    EXPECT_EQ(mover.Position(), Vec3(4, 0, 0));
}

TEST_F(PhysicsTest, SleepAndAFrozenAxisHoldABodyUp) {
    Node& mover = Mover(BodyType::Dynamic);
    body->Sleep();
    Pass(1);
    EXPECT_EQ(mover.Position().y, 0);
    body->freezeY = true;
    Walk(mover, 2);
    Pass(1);
    EXPECT_EQ(mover.Position(), Vec3(2, 0, 0));
    body->freezeY = false;
    Pass(1);
    // One second of free fall covers 9.81 / 2 = 4.905; the tolerance allows for the error of
    // stepping.
    EXPECT_NEAR(mover.Position().y, -9.81f / 2, 0.3f);
}

TEST_F(PhysicsTest, HandlersMayRemoveWhatTheyTouch) {
    Box("hidden", {0, 0}, {1, 1}, true);
    Box("destroyed", {0, 0}, {1, 1}, true);
    Node& mover = Mover(BodyType::Kinematic);
    // Runs on exit too, so each node is hidden or destroyed a second time while its exit is
    // reported.
    witness->react = [](Node& other) { other.name == "hidden" ? other.SetActive(false) : other.Destroy(); };
    Pass(0.25f);
    EXPECT_THAT(witness->notes, ElementsAre("enter hidden", "exit hidden", "enter destroyed", "exit destroyed"));

    // The mover's collider stays behind without a body, beside a box without area and a body whose
    // position is not a number. None of them may log a problem.
    body->Destroy();
    Box("flat", {0, 0}, {0, 0});
    Box("lost", {NAN, 0}, {1, 1}).Add<RigidBody>();
    Pass(0.25f);
    mover.Destroy();
    Pass(0.25f);
    EXPECT_THAT(log.problems, ElementsAre());
}

TEST_F(PhysicsTest, AColliderFitsItsSpriteAndFollowsItsNodeWhileDisabled) {
    Node& node = Make(R"({"scale": [2, 4], "components": {"SpriteRenderer": {}}})");
    node.Get<SpriteRenderer>()->sprite = testing_support::SolidSprite();
    node.Get<SpriteRenderer>()->sprite->pivot = {0.5f, 0};
    // With no size set, the collider takes the sprite's, scaled by 2 and 4. The pivot at the
    // middle of the bottom edge makes it span 9 to 11 and 0 to 4.
    BoxCollider& collider = node.Add<BoxCollider>();
    collider.SetEnabled(false);
    node.SetPosition({10, 0, 0});
    EXPECT_EQ(collider.Bounds(), Rect::Between({9, 0}, {11, 4}));
    EXPECT_TRUE(collider.IsHitBy({{10.5f, 3, -10}, {0, 0, 1}}));
    EXPECT_FALSE(collider.IsHitBy({{10.5f, -1, -10}, {0, 0, 1}}));
}

TEST_F(PhysicsTest, ThePointerHitsRunningCollidersOfTheChosenLayersFrontFirst) {
    Node& camera = Make(R"({"position": [0, 0, -10], "components": {"Camera": {}, "ColliderRayCaster": {}}})");
    Box("far", {1, 1}, {1, 1}).SetPosition({1, 1, 5});
    Box("near", {1, 1}, {1, 1});
    // Level in depth with "near", so the sorting order alone puts it first.
    Box("drawn in front", {1, 1}, {1, 1}).Add<SpriteRenderer>().sortingOrder = 3;
    Box("aside", {3, 1}, {1, 1});
    Box("disabled", {1, 1}, {1, 1}).Get<BoxCollider>()->SetEnabled(false);
    Box("masked", {1, 1}, {1, 1}).SetLayer(2);
    camera.Get<ColliderRayCaster>()->eventMask &= ~(1u << 2);

    std::vector<std::string> names;
    // Boxes centred on (1, 1) reach to 1.5 and so contain 1.4, while "aside" starts at 2.5.
    for (const RayHit& hit : CastRay(Vec2(camera.Get<Camera>()->WorldToScreenPoint({1.4f, 1.4f, 0})))) {
        names.push_back(hit.node->name);
    }
    EXPECT_THAT(names, ElementsAre("drawn in front", "near", "far"));
}

TEST_F(PhysicsTest, AColliderTooFarFromItsBodyIsLeftOutAndTheBodyFalls) {
    Node& mover = Mover(BodyType::Dynamic);
    mover.Get<BoxCollider>()->Destroy();
    body->freezeRotation = false;
    Node& far = Box("far", {300, 0}, {0.1f, 0.1f});
    far.SetParent(&mover);
    Box("near", {5, 0}, {0.1f, 0.1f}).SetParent(&mover);
    Box("ground", {0, -5}, {1000, 1});
    Pass(3);
    // The ground's top at -4.5 plus the 0.05 half height of "near", the only collider left to hold
    // the body up.
    EXPECT_NEAR(mover.Position().y, -4.45f, 0.03f);
    EXPECT_THAT(log.problems, ElementsAre("the collider of mover/far is too far from its body to simulate"));
}

}  // namespace
}  // namespace tf
