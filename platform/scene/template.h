// Trees of nodes read from JSON, kept outside the world to be copied into it. A node is written
//
//     {"name": "lamp", "position": [1, 2], "rotation": 45, "scale": 2, "layer": 0, "active": true,
//      "components": {"SpriteRenderer": {"sprite": "@lamp", "enabled": true}},
//      "children": [...]}
//
// where every key may be left out, "rotation" is an angle about z or three Euler angles, and a list in place of a
// component's fields adds several components of that type.
#pragma once

#include <memory>
#include <string_view>

#include "platform/assets/asset.h"
#include "platform/scene/node.h"

namespace tf {

// One node. Handles to it are null once the template is dropped.
class Template final : public Asset {
public:
    static constexpr std::string_view kExtension = ".template";
    static std::shared_ptr<Template> Decode(const AssetSource& source);

    // A root without an authored name has the template's.
    Node& Root() const;
    Node& Instantiate(Node* parent = nullptr) const { return Root().Instantiate(parent); }

private:
    std::unique_ptr<Node> root_;
};

// {"nodes": [...]}: the nodes that loading the scene puts at the top of the world.
class Scene final : public Asset {
public:
    static constexpr std::string_view kExtension = ".scene";
    static std::shared_ptr<Scene> Decode(const AssetSource& source);

    // An unnamed node whose children are the scene's nodes.
    const Node& Root() const { return *root_; }

private:
    std::unique_ptr<Node> root_;
};

// A copy of a tree that is outside the world.
std::unique_ptr<Node> CopyTree(const Node& original);

}  // namespace tf
