// The names under which templates and scripts ask for components.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/scene/component.h"

namespace tf {

struct ComponentType {
    ComponentFactory factory = nullptr;  // null for a type that can only be searched for
    bool (*matches)(const Component&) = nullptr;
};

void RegisterComponentType(std::string name, ComponentType type);
// Null for an unknown name.
const ComponentType* FindComponentType(std::string_view name);

// Each folder has one function that registers its components; registering again is harmless.
template <class T>
void RegisterComponent(std::string name) {
    ComponentType type;
    if constexpr (std::is_default_constructible_v<T>) type.factory = &MakeComponent<T>;
    type.matches = [](const Component& component) { return dynamic_cast<const T*>(&component) != nullptr; };
    RegisterComponentType(std::move(name), type);
}

void RegisterSceneComponents();

}  // namespace tf
