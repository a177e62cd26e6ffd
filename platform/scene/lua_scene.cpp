/*
 * Makes nodes, components, assets, scenes and time available to scripts. Entries bind a C++ member
 * directly where its signature fits, and go through a helper or lambda where a script passes a
 * type name or may leave an argument out. Type names are looked up in the table that
 * RegisterComponentType fills, so a type must be registered before a script asks for it. Base
 * classes are bound ahead of the classes that name them as their base.
 */
#include "platform/scene/lua_scene.h"

#include "platform/scene/component_types.h"
#include "platform/scene/node_pool.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/script/binder.h"

namespace tf {
namespace {

// Throws for an unknown name, so that a misspelt type reaches the script as an error and is not
// mistaken for a component that the node lacks.
const ComponentType& TypeNamed(const std::string& name) {
    const ComponentType* type = FindComponentType(name);
    if (!type) throw ScriptError("unknown component type " + name);
    return *type;
}

// Looks only at the node's own components, and the first match in their order wins. The test is a
// dynamic_cast for types registered through RegisterComponent, so the name of a base class also
// finds the classes derived from it.
Component* GetComponent(const Node& node, const std::string& typeName) {
    const ComponentType& type = TypeNamed(typeName);
    for (Component& component : node.Components()) {
        if (type.matches(component)) return &component;
    }
    return nullptr;
}

// Collects the components of the whole subtree, the node's own included, then drops those of other
// types; the order of the tree walk is kept.
std::vector<Component*> GetComponentsInChildren(const Node& node, const std::string& typeName) {
    const ComponentType& type = TypeNamed(typeName);
    std::vector<Component*> components = node.ComponentsInTree();
    std::erase_if(components, [&](const Component* component) { return !type.matches(*component); });
    return components;
}

// As the walk begins with the node's own components, a match on the node itself comes before one
// on a child. The whole subtree is collected even when the first component matches.
Component* GetComponentInChildren(const Node& node, const std::string& typeName) {
    const std::vector<Component*> components = GetComponentsInChildren(node, typeName);
    return components.empty() ? nullptr : components.front();
}

Component& AddComponent(Node& node, const std::string& typeName) {
    const ComponentType& type = TypeNamed(typeName);
    // A type that cannot be default-constructed is registered without a factory: scripts can
    // search for it but not add it.
    if (!type.factory) throw ScriptError(typeName + " cannot be added");
    return node.Add(type.factory);
}

// The result is a list of its own, so a script may move or add children while it goes through it.
std::vector<Node*> ChildrenOf(const Node& node) {
    std::vector<Node*> children;
    for (Node& child : node.Children()) children.push_back(&child);
    return children;
}

// A null parent puts a created or moved node under the world's root. The parent property has no
// setter, so moving goes through SetParent; there a missing keepWorld counts as false, and the
// node keeps its local transform, not its place in the world.
void BindNode(LuaModule& lua) {
    lua.Class<Node>("Node")
        .Constructor([](const std::string& name, const Handle<Node>& parent) { return &Node::Create(name, parent); })
        .Static("Find", &Node::FindInWorld)
        .Field("name", &Node::name)
        .Property("layer", &Node::Layer, &Node::SetLayer)
        .Property("active", &Node::IsActive, &Node::SetActive)
        .Property("activeInWorld", &Node::IsActiveInWorld)
        .Property("parent", &Node::Parent)
        .Property("children", &ChildrenOf)
        .Property("childCount", &Node::ChildCount)
        .Property("siblingIndex", &Node::SiblingIndex, &Node::SetSiblingIndex)
        .Property("path", &Node::Path)
        .Property("localPosition", &Node::LocalPosition, &Node::SetLocalPosition)
        .Property("localScale", &Node::LocalScale, &Node::SetLocalScale)
        .Property("localEulerAngles", &Node::LocalEulerAngles, &Node::SetLocalEulerAngles)
        .Property("position", &Node::Position, &Node::SetPosition)
        .Property("eulerAngles", &Node::EulerAngles, &Node::SetEulerAngles)
        .Method("ToWorld", &Node::ToWorld)
        .Method("ToLocal", &Node::ToLocal)
        .Method("SetActive", &Node::SetActive)
        .Method("SetParent", [](Node& node, const Handle<Node>& parent,
                                std::optional<bool> keepWorld) { node.SetParent(parent, keepWorld.value_or(false)); })
        .Method("Find", &Node::Find)
        .Method("FindDescendant", &Node::FindDescendant)
        .Method("Instantiate", [](const Node& node, const Handle<Node>& parent) { return &node.Instantiate(parent); })
        .Method("Destroy", &Node::Destroy)
        .Method("KeepAcrossScenes", &Node::KeepAcrossScenes)
        .Method("AddComponent", &AddComponent)
        .Method("GetComponent", &GetComponent)
        .Method("GetComponentInChildren", &GetComponentInChildren)
        .Method("GetComponentsInChildren", &GetComponentsInChildren)
        .Method("SendMessage", [](Node& node, std::string_view method, const std::optional<std::string>& argument) {
            // An omitted argument arrives as an empty string, so receivers cannot tell the two
            // apart.
            return node.SendMessage(method, argument.value_or(""));
        });
}

void SetTimeScale(float scale) {
    constexpr float kFastest = 100.0f;
    // Both ends are allowed: 0 and 100 pass, while -1 or 100.5 throws and leaves the old scale in
    // force.
    if (scale < 0.0f || scale > kFastest) throw ScriptError("expected a scale from 0 to 100");
    Time().scale = scale;
}

}  // namespace

void BindScene(LuaModule& lua) {
    BindNode(lua);
    lua.Class<Component>("Component")
        .Property("node", &Component::node)
        .Property("enabled", &Component::Enabled, &Component::SetEnabled)
        .Method("GetComponent",
                [](Component& self, const std::string& type) { return GetComponent(self.node(), type); })
        .Method("Destroy", &Component::Destroy);
    lua.Class<NodePool, Component>("NodePool").Method("Spawn", &NodePool::Spawn).Method("Despawn", &NodePool::Despawn);

    lua.Class<Asset>("Asset").ReadOnly("name", &Asset::name);
    lua.Class<Template, Asset>("Template")
        .Property("root", &Template::Root)
        .Method("Instantiate", [](Template& self, const Handle<Node>& parent) { return &self.Instantiate(parent); });
    // The current world is asked for at each use and not captured here. The event is returned by
    // reference, so that scripts deal with the world's own event and not with a copy.
    lua.Class<Scene, Asset>("Scene")
        .Method("Load", [](const std::shared_ptr<Scene>& scene) { World::Current().LoadScene(scene); })
        .StaticProperty("currentName", [] { return World::Current().SceneName(); })
        .StaticEvent(
            "loaded", []() -> auto& { return World::Current().sceneLoaded; });

    // The getters read the clock at each access, so a script sees the present frame's values. Only
    // the scale can be set, and only through the range check.
    lua.Table("Time")
        .StaticProperty("frame", [] { return Time().frame; })
        .StaticProperty("delta", [] { return Time().delta; })
        .StaticProperty("unscaledDelta", [] { return Time().unscaledDelta; })
        .StaticProperty("now", [] { return Time().now; })
        .StaticProperty("unscaledNow", [] { return Time().unscaledNow; })
        .StaticProperty(
            "scale", [] { return Time().scale; }, &SetTimeScale);
}

}  // namespace tf
