/*
 * Keeps a Box2D world in step with the scene's nodes. In each physics phase, Run copies nodes into
 * bodies, then colliders into fixtures, steps the world, writes dynamic bodies back to their nodes
 * and reports what began or ended touching. Each entry remembers the pose or box last exchanged,
 * so that only outside changes are pushed into Box2D. Handlers are called after the step and may
 * remove colliders, so the contact list is walked by copy and changed before they are told.
 */
#include "platform/physics/simulation.h"

#include <algorithm>
#include <utility>

#include <box2d/box2d.h>
#include <glm/common.hpp>

#include "platform/base/log.h"
#include "platform/scene/node.h"

namespace tf {
namespace {

constexpr float kGravity = 9.81f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Smaller differences are rounding, not a move.
constexpr float kTolerance = 1e-4f;
// Box2D asserts on boxes and places outside these.
constexpr float kSmallestHalfSize = b2_linearSlop;
constexpr float kFarthest = 1e5f;
// Farther from its body than this many times its half diagonal, a box leaves the body too little turning inertia
// to survive the rounding of floats, and Box2D asserts. Box2D itself fails near 3000.
constexpr float kFarthestFromBody = 100.0f;

b2Vec2 ToBox2d(Vec2 vector) {
    return {vector.x, vector.y};
}

b2BodyType ToBox2d(BodyType type) {
    if (type == BodyType::Dynamic) return b2_dynamicBody;
    return type == BodyType::Kinematic ? b2_kinematicBody : b2_staticBody;
}

// Radians.
float AngleOf(const Node& node) {
    return node.EulerAngles().z * kDegreesToRadians;
}

bool Differ(Vec2 a, Vec2 b) {
    return glm::distance(a, b) > kTolerance;
}

// Compared around the circle, so 350 and -10 degrees count as the same angle.
bool AnglesDiffer(float a, float b) {
    return std::abs(std::remainder(a - b, 2 * b2_pi)) > kTolerance;
}

// A NaN fails this comparison as well, so it is kept out of Box2D along with far places.
bool IsWithinReach(Vec2 vector) {
    return glm::length(vector) < kFarthest;
}

bool Overlap(const b2Fixture& a, const b2Fixture& b) {
    return b2TestOverlap(a.GetShape(), 0, b.GetShape(), 0, a.GetBody()->GetTransform(), b.GetBody()->GetTransform());
}

// Box2D lists a contact as soon as the bounding boxes meet, so being listed is not enough and
// IsTouching decides. The two fixtures can stand in either order.
bool Collide(b2Fixture& a, const b2Fixture& b) {
    for (b2ContactEdge* edge = a.GetBody()->GetContactList(); edge; edge = edge->next) {
        const b2Fixture* one = edge->contact->GetFixtureA();
        const b2Fixture* other = edge->contact->GetFixtureB();
        if ((one == &a && other == &b) || (one == &b && other == &a)) return edge->contact->IsTouching();
    }
    return false;
}

void Tell(const BoxCollider& collider, void (ContactHandler::*hook)(BoxCollider&), BoxCollider& other) {
    std::vector<Node*> nodes = {&collider.node()};
    const RigidBody* body = collider.node().GetInParents<RigidBody>();
    // The body's node is added only when it is another one, or its handlers would be told twice.
    if (body && &body->node() != nodes.front()) nodes.push_back(&body->node());

    // Gathered before the first call, because a hook may change the components being walked.
    std::vector<ContactHandler*> handlers;
    for (const Node* node : nodes) {
        for (Component& component : node->Components()) {
            auto* handler = component.IsRunning() ? dynamic_cast<ContactHandler*>(&component) : nullptr;
            if (handler) handlers.push_back(handler);
        }
    }
    for (ContactHandler* handler : handlers) Guarded("a contact", [&] { (handler->*hook)(other); });
}

void TellBoth(BoxCollider& first, BoxCollider& second, void (ContactHandler::*hook)(BoxCollider&)) {
    Tell(first, hook, second);
    Tell(second, hook, first);
}

}  // namespace

Simulation::Simulation() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -kGravity))) {
    const b2BodyDef definition;
    // A default definition gives a static body at the origin. Colliders without a simulated body
    // of their own hang on it.
    ground_ = world_->CreateBody(&definition);
}

Simulation::~Simulation() = default;

// The shape leaves the list before any hook runs, so a nested removal of the same collider finds
// nothing. Solid contacts are dropped silently; triggers send their exit.
void Simulation::Remove(BoxCollider& collider) {
    const auto shape = std::ranges::find(shapes_, &collider, &Shape::collider);
    if (shape == shapes_.end()) return;
    if (shape->fixture) shape->fixture->GetBody()->DestroyFixture(shape->fixture);
    shapes_.erase(shape);

    for (const Contact& contact : std::vector(contacts_)) {
        if (contact.first != &collider && contact.second != &collider) continue;
        // A hook may already have erased this contact from the real list; the count makes sure
        // that its exit is told once.
        if (std::erase(contacts_, contact) > 0 && contact.isTrigger) {
            TellBoth(*contact.first, *contact.second, &ContactHandler::OnTriggerExit);
        }
    }
}

void Simulation::Remove(RigidBody& body) {
    const auto entry = std::ranges::find(bodies_, &body, &Body::component);
    if (entry == bodies_.end()) return;
    // Destroying a body destroys its fixtures too, so pointers to them are cleared first. The
    // shapes stay listed and get new fixtures at the next reading, on whatever body BodyOf then
    // finds.
    for (Shape& shape : shapes_) {
        if (shape.fixture && shape.fixture->GetBody() == entry->simulated) shape.fixture = nullptr;
    }
    if (entry->simulated) world_->DestroyBody(entry->simulated);
    bodies_.erase(entry);
}

std::vector<BoxCollider*> Simulation::Colliders() const {
    std::vector<BoxCollider*> colliders;
    colliders.reserve(shapes_.size());
    for (const Shape& shape : shapes_) colliders.push_back(shape.collider);
    return colliders;
}

void Simulation::Run(Phase phase) {
    if (phase != Phase::Physics) return;
    // With no bodies all colliders would be static, so nothing can touch; the empty list ends
    // contacts left from before.
    if (bodies_.empty()) return Report({});
    // Bodies come first, because a shape is measured in its body's frame and needs that body to
    // exist.
    for (Body& body : bodies_) ReadNode(body);
    for (Shape& shape : shapes_) ReadNode(shape);
    // After the readings, which may wake a body and would undo the sleep, and before the step, so
    // that the body rests in it.
    for (const Body& body : bodies_) {
        if (std::exchange(body.component->sleepRequested_, false)) body.simulated->SetAwake(false);
    }
    world_->Step(Time().fixedDelta, kVelocityIterations, kPositionIterations);
    for (Body& body : bodies_) WriteNode(body);
    Report(FindContacts());
}

void Simulation::ReadNode(Body& body) {
    const RigidBody& settings = *body.component;
    const Vec2 position(settings.node().Position());
    const float angle = AngleOf(settings.node());
    if (!body.simulated) {
        const b2BodyDef definition;
        body.simulated = world_->CreateBody(&definition);
    }
    b2Body& simulated = *body.simulated;
    // Box2D ignores an unchanged type and wakes the body on a real change.
    simulated.SetType(ToBox2d(settings.type));
    simulated.SetFixedRotation(settings.freezeRotation);
    simulated.SetGravityScale(settings.freezeY ? 0.0f : 1.0f);
    // A sleeping body would not notice its new gravity scale, so a switch in either direction
    // wakes it.
    if (std::exchange(body.freezeY, settings.freezeY) != settings.freezeY) simulated.SetAwake(true);
    if (settings.freezeY) simulated.SetLinearVelocity({simulated.GetLinearVelocity().x, 0.0f});

    // The stored pose is the one last read or written, so a difference means that something else
    // moved the node. An unreachable place leaves the body where it was.
    if (!IsWithinReach(position) || !(Differ(position, body.position) || AnglesDiffer(angle, body.angle))) return;
    simulated.SetTransform(ToBox2d(position), angle);
    simulated.SetAwake(true);
    body.position = position;
    body.angle = angle;
}

void Simulation::ReadNode(Shape& shape) {
    const BoxCollider& collider = *shape.collider;
    b2Body& body = BodyOf(collider);
    // In the body's own frame, so a collider that rides along with its body keeps the same box and
    // its fixture is not rebuilt each step.
    const b2Vec2 center = body.GetLocalPoint(ToBox2d(Vec2(collider.node().ToWorld({collider.offset, 0.0f}))));
    // A mirrored node has a negative scale: size 2 by 1 at scale -3 by 1 gives half sizes 3 and
    // 0.5.
    const Vec2 halfSize = glm::abs(collider.Size() * Vec2(collider.node().WorldScale())) * 0.5f;
    const Box box = {{center.x, center.y}, halfSize, AngleOf(collider.node()) - body.GetAngle()};

    if (shape.fixture) {
        const bool isCurrent = shape.fixture->GetBody() == &body && shape.fixture->IsSensor() == collider.isTrigger &&
                               !Differ(box.center, shape.box.center) && !Differ(box.halfSize, shape.box.halfSize) &&
                               !AnglesDiffer(box.angle, shape.box.angle);
        // Keeping the fixture also keeps its Box2D contacts, which a rebuild would discard.
        if (isCurrent) return;
        shape.fixture->GetBody()->DestroyFixture(shape.fixture);
        shape.fixture = nullptr;
    }
    if (!IsWithinReach(box.center) || !IsWithinReach(halfSize)) return;
    if (std::min(halfSize.x, halfSize.y) < kSmallestHalfSize) return;
    // The ground is static and has no inertia to lose. A unit box has a half diagonal of about
    // 0.71, so it may sit about 71 units from its body.
    if (&body != ground_ && glm::length(box.center) > kFarthestFromBody * glm::length(halfSize)) {
        // Warns once, until the box fits again and clears the flag.
        if (!std::exchange(shape.refused, true)) {
            LogWarning("the collider of " + collider.node().Path() + " is too far from its body to simulate");
        }
        return;
    }
    shape.refused = false;

    b2PolygonShape polygon;
    polygon.SetAsBox(halfSize.x, halfSize.y, center, box.angle);
    b2FixtureDef definition;
    definition.shape = &polygon;
    definition.density = 1.0f;
    definition.isSensor = collider.isTrigger;
    shape.fixture = body.CreateFixture(&definition);
    shape.box = box;
}

// Kinematic and static bodies follow their nodes, so nothing is written back for them.
void Simulation::WriteNode(Body& body) {
    b2Body& simulated = *body.simulated;
    if (simulated.GetType() != b2_dynamicBody) return;
    // Box2D cannot lock an axis, so what contacts did along it is undone.
    if (body.freezeY) simulated.SetTransform({simulated.GetPosition().x, body.position.y}, simulated.GetAngle());

    Node& node = body.component->node();
    // Remembered as written, so the next ReadNode does not take the simulation's own move for an
    // outside one.
    body.position = {simulated.GetPosition().x, simulated.GetPosition().y};
    node.SetPosition({body.position, node.Position().z});
    // Setting the angle also clears the node's x and y angles, so a body that has not turned
    // leaves them alone.
    if (!AnglesDiffer(body.angle, simulated.GetAngle())) return;
    body.angle = simulated.GetAngle();
    node.SetEulerAngles({0.0f, 0.0f, body.angle * kRadiansToDegrees});
}

b2Body& Simulation::BodyOf(const BoxCollider& collider) const {
    const auto body = std::ranges::find(bodies_, collider.node().GetInParents<RigidBody>(), &Body::component);
    // No RigidBody, or one that is not registered, leads to the ground. Run has read the bodies by
    // now, so `simulated` is set.
    return body == bodies_.end() ? *ground_ : *body->simulated;
}

// Triggers are tested here because Box2D makes no contacts between kinematic and static bodies.
std::vector<Simulation::Contact> Simulation::FindContacts() const {
    std::vector<Contact> contacts;
    for (auto a = shapes_.begin(); a != shapes_.end(); ++a) {
        for (auto b = std::next(a); a->fixture && b != shapes_.end(); ++b) {
            // Boxes of one body do not meet each other; this covers all that share the ground.
            if (!b->fixture || a->fixture->GetBody() == b->fixture->GetBody()) continue;
            const auto stands = [](const Shape& shape) { return shape.fixture->GetBody()->GetType() == b2_staticBody; };
            if (stands(*a) && stands(*b)) continue;
            const bool isTrigger = a->fixture->IsSensor() || b->fixture->IsSensor();
            if (isTrigger ? Overlap(*a->fixture, *b->fixture) : Collide(*a->fixture, *b->fixture)) {
                contacts.push_back({a->collider, b->collider, isTrigger});
            }
        }
    }
    return contacts;
}

// A handler may stop colliders, which takes their contacts off the list; none is destroyed before the frame ends.
void Simulation::Report(const std::vector<Contact>& contacts) {
    // Endings are told before beginnings. The walk uses a copy, because Remove may shorten
    // contacts_ during a hook.
    for (const Contact& old : std::vector(contacts_)) {
        if (std::ranges::count(contacts, old) > 0) continue;
        if (std::erase(contacts_, old) > 0 && old.isTrigger) {
            TellBoth(*old.first, *old.second, &ContactHandler::OnTriggerExit);
        }
    }
    for (const Contact& contact : contacts) {
        if (std::ranges::count(contacts_, contact) > 0) continue;
        // An earlier hook in this loop may have stopped one of them.
        if (!contact.first->IsRunning() || !contact.second->IsRunning()) continue;
        // Listed before the hooks run, so a hook that stops a collider finds the contact there and
        // its trigger exit is sent.
        contacts_.push_back(contact);
        TellBoth(*contact.first, *contact.second,
                 contact.isTrigger ? &ContactHandler::OnTriggerEnter : &ContactHandler::OnCollisionEnter);
    }
}

}  // namespace tf
