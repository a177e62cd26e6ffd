#include "platform/scene/kinds.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace tf {
namespace {

struct Clicked {
    virtual ~Clicked() = default;
    int clicks = 0;
};

struct Plain : Component {};
struct Base : Component {};
// The interface comes second, so that it lies at an offset within the class.
struct Both : Base, Clicked {};

// Many classes, whose type infos lie side by side as a program's do; every other one is clicked, so that an answer
// remembered for one class and given for another shows.
template <int kNumber>
struct Numbered : std::conditional_t<kNumber % 2 == 0, Both, Base> {};

template <int... kNumbers>
void AddMany(Node& node, std::integer_sequence<int, kNumbers...>) {
    (node.Add<Numbered<kNumbers>>(), ...);
}

template <class T>
void ExpectAsDynamicCast(Component& component) {
    EXPECT_EQ(As<T>(component), dynamic_cast<T*>(&component)) << typeid(component).name();
}

// Each component is asked three times, so that the later answers come from the tables.
TEST(Kinds, AnswerAsDynamicCastDoesForClassesAndInterfaces) {
    World world;
    Node& many = Node::Create("many");
    AddMany(many, std::make_integer_sequence<int, 80>());
    Node& few = Node::Create("few");
    few.Add<Plain>();
    few.Add<Both>();
    few.Add<Base>();
    // A component on no node is asked each time.
    const auto loose = std::make_unique<Both>();
    std::vector<Component*> components{loose.get()};
    for (Node* node : {&few, &many}) {
        for (Component& component : node->Components()) components.push_back(&component);
    }
    for (int round = 0; round < 3; ++round) {
        for (Component* component : components) {
            ExpectAsDynamicCast<Clicked>(*component);
            ExpectAsDynamicCast<Base>(*component);
            ExpectAsDynamicCast<Both>(*component);
            ExpectAsDynamicCast<Plain>(*component);
        }
    }
    EXPECT_NE(static_cast<void*>(As<Clicked>(*components[2])), static_cast<void*>(components[2]));
    EXPECT_EQ(many.Get<Numbered<3>>(), &*std::next(many.Components().begin(), 3));
}

struct Outer;

// As the base of an Outer, its destructor asks whether it is an Outer: by then that part of it is gone.
struct Inner : Component {
    ~Inner() override;
    std::pair<void*, void*>* answers = nullptr;  // As's, then dynamic_cast's
};

struct Outer : Inner {};

Inner::~Inner() {
    if (answers) *answers = {As<Outer>(*this), dynamic_cast<Outer*>(static_cast<Component*>(this))};
}

// The kind is learnt while the component is whole; then it is destroyed alone, and with its node.
TEST(Kinds, AnswerAsDynamicCastDoesInADestructor) {
    World world;
    for (const bool withNode : {false, true}) {
        Node& node = Node::Create("dying");
        Outer& outer = node.Add<Outer>();
        ASSERT_EQ(As<Outer>(outer), &outer);
        std::pair<void*, void*> answers{&outer, &outer};
        outer.answers = &answers;
        withNode ? node.Destroy() : outer.Destroy();
        world.Step(0.02f);
        EXPECT_EQ(answers.second, nullptr);
        EXPECT_EQ(answers.first, answers.second) << (withNode ? "with its node" : "alone");
    }
}

}  // namespace
}  // namespace tf
