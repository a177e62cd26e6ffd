// The Box2D world behind the running colliders and bodies. For the sources of this folder only.
#pragma once

#include <memory>
#include <vector>

#include "platform/physics/bodies.h"
#include "platform/scene/world.h"

class b2Body;
class b2Fixture;
class b2World;

namespace tf {

// Nodes have the last word: before each step the Box2D world is brought in line with them. Without a body it rests.
class Simulation final : public System {
public:
    Simulation();
    ~Simulation() override;

    void Add(BoxCollider& collider) { shapes_.push_back({&collider}); }
    void Remove(BoxCollider& collider);
    void Add(RigidBody& body) { bodies_.push_back({&body}); }
    void Remove(RigidBody& body);

    // In the order they began to run.
    std::vector<BoxCollider*> Colliders() const;

    void Run(Phase phase) override;

private:
    struct Body {
        RigidBody* component = nullptr;
        b2Body* simulated = nullptr;
        // As the last step left them.
        Vec2 position{0.0f};
        float angle = 0.0f;
        bool freezeY = false;
    };
    // In the space of its Box2D body.
    struct Box {
        Vec2 center{0.0f};
        Vec2 halfSize{0.0f};
        float angle = 0.0f;
    };
    struct Shape {
        BoxCollider* collider = nullptr;
        b2Fixture* fixture = nullptr;
        Box box = {};
        bool refused = false;  // and said so
    };
    struct Contact {
        BoxCollider* first = nullptr;
        BoxCollider* second = nullptr;
        bool isTrigger = false;

        bool operator==(const Contact&) const = default;
    };

    void ReadNode(Body& body);
    void ReadNode(Shape& shape);
    static void WriteNode(Body& body);
    b2Body& BodyOf(const BoxCollider& collider) const;
    std::vector<Contact> FindContacts() const;
    void Report(const std::vector<Contact>& contacts);

    std::unique_ptr<b2World> world_;
    b2Body* ground_;  // carries the colliders that have no body
    std::vector<Body> bodies_;
    std::vector<Shape> shapes_;
    std::vector<Contact> contacts_;  // those that have been reported
};

}  // namespace tf
