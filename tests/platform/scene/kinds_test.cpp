#include "platform/scene/kinds.h"

#include <memory>

#include <gtest/gtest.h>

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

// Enough classes to make the table grow.
template <int kNumber>
struct Numbered : Component, Clicked {};

template <int... kNumbers>
std::vector<std::unique_ptr<Component>> ManyClasses(std::integer_sequence<int, kNumbers...>) {
    std::vector<std::unique_ptr<Component>> made;
    (made.push_back(std::make_unique<Numbered<kNumbers>>()), ...);
    return made;
}

// Each component is asked twice, so that the second answer comes from the table.
TEST(Kinds, AnswerAsDynamicCastDoesForClassesAndInterfaces) {
    std::vector<std::unique_ptr<Component>> components = ManyClasses(std::make_integer_sequence<int, 40>());
    components.push_back(std::make_unique<Plain>());
    components.push_back(std::make_unique<Both>());
    components.push_back(std::make_unique<Base>());
    for (int round = 0; round < 2; ++round) {
        for (const auto& component : components) {
            EXPECT_EQ(As<Clicked>(*component), dynamic_cast<Clicked*>(component.get()));
            EXPECT_EQ(As<Base>(*component), dynamic_cast<Base*>(component.get()));
        }
    }
    EXPECT_NE(static_cast<void*>(As<Clicked>(*components[41])), static_cast<void*>(components[41].get()));
}

}  // namespace
}  // namespace tf
