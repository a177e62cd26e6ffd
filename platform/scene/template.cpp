/*
 * Builds node trees outside the world, from JSON or from another tree, in two passes. The first
 * makes the nodes and attaches their components, and the second fills in the component fields,
 * when whatever they may point to in the tree exists. Decoded trees are held by a Template or
 * Scene, while Instantiate hands its copy to BringToLife, which puts it into the world and runs
 * the hooks.
 */
#include "platform/scene/template.h"

#include <utility>
#include <vector>

#include "platform/scene/component_types.h"
#include "platform/scene/fields.h"
#include "platform/scene/world.h"

namespace tf {

// Builds every node and component first and reads the fields afterwards, since they may point anywhere in the tree.
class TreeReader {
public:
    std::unique_ptr<Node> ReadTemplate(const Json& json) { return WithFields(ReadNode(json)); }

    // The listed nodes become children of a nameless root with the default transform, so a scene
    // is one tree like a template.
    std::unique_ptr<Node> ReadScene(const Json& json) {
        json.AllowOnly({"nodes"});
        auto root = std::make_unique<Node>();
        ReadChildren(json["nodes"], *root);
        return WithFields(std::move(root));
    }

private:
    std::unique_ptr<Node> ReadNode(const Json& json) {
        json.AllowOnly({"name", "active", "layer", "position", "rotation", "scale", "components", "children"});
        auto node = std::make_unique<Node>();
        if (const auto name = json.Find("name")) node->name = name->AsString();
        // Members are set directly, not through the setters: the node is outside the world, and a
        // new one starts with moved_ set, so its matrix is worked out on first use.
        if (const auto active = json.Find("active")) node->active_ = active->AsBool();
        if (const auto layer = json.Find("layer")) {
            if (layer->AsInt() < 0 || layer->AsInt() >= Node::kLayerCount) layer->Fail("expected 0 to 31");
            node->layer_ = layer->AsInt();
        }
        if (const auto position = json.Find("position")) node->position_ = position->AsVec3();
        if (const auto scale = json.Find("scale")) node->scale_ = scale->AsVec3(1.0f);
        if (const auto angles = json.Find("rotation")) {
            // A lone number turns about z: 90 is read as the angles (0, 0, 90), in degrees.
            node->rotation_ = FromEuler(angles->IsNumber() ? Vec3(0, 0, angles->AsFloat()) : angles->AsVec3());
        }
        if (const auto components = json.Find("components")) ReadComponents(*components, *node);
        if (const auto children = json.Find("children")) ReadChildren(*children, *node);
        return node;
    }

    void ReadChildren(const Json& json, Node& parent) {
        for (const Json& child : json.Items()) parent.Adopt(ReadNode(child));
    }

    void ReadComponents(const Json& json, Node& node) {
        for (const auto& [typeName, value] : json.Members()) {
            const ComponentType* type = FindComponentType(typeName);
            if (!type || !type->factory) value.Fail("unknown component type");
            // An object gives one component of the type, an array one for each item, so an array
            // of three attaches three.
            for (const Json& fields : value.IsArray() ? value.Items() : std::vector{value}) {
                unread_.emplace_back(&node.Attach(type->factory), fields);
            }
        }
    }

    // Call this only once the whole tree is built, as unread_ holds the components of all its
    // nodes. The list is not emptied, so one reader makes one tree.
    std::unique_ptr<Node> WithFields(std::unique_ptr<Node> tree) {
        for (const auto& [component, json] : unread_) {
            FieldsOf(*component).Read(json, component->node(), "enabled");
            if (const auto enabled = json.Find("enabled")) component->SetEnabled(enabled->AsBool());
        }
        return tree;
    }

    std::vector<std::pair<Component*, Json>> unread_;
};

// Serves one copy: copies_ leads from the nodes and components of the original to their
// counterparts, and must be complete before CopyFrom uses it to redirect fields. A field of the
// first child may point to the last.
class TreeCopier {
public:
    std::unique_ptr<Node> Copy(const Node& original) {
        std::unique_ptr<Node> tree = CopyShape(original);
        for (const auto& [from, to] : components_) FieldsOf(*to).CopyFrom(FieldsOf(*from), copies_);
        return tree;
    }

private:
    std::unique_ptr<Node> CopyShape(const Node& original) {
        auto node = std::make_unique<Node>();
        copies_[&original] = node.get();
        node->name = original.name;
        node->active_ = original.active_;
        node->layer_ = original.layer_;
        node->position_ = original.position_;
        node->rotation_ = original.rotation_;
        node->scale_ = original.scale_;
        for (const Component& from : original.Components()) {
            Component& to = node->Attach(from.factory_);
            // Set directly, like active_ above; activity in the world is not copied, and stays
            // false until the tree is brought to life.
            to.enabled_ = from.enabled_;
            copies_[&from] = &to;
            components_.emplace_back(&from, &to);
        }
        for (const Node& child : original.Children()) {
            // A destroyed child stays in the list until the end of the frame, and copying it would
            // bring it back: of three children with one doomed, two are copied.
            if (!child.IsDoomed()) node->Adopt(CopyShape(child));
        }
        return node;
    }

    Copies copies_;
    std::vector<std::pair<const Component*, Component*>> components_;
};

std::unique_ptr<Node> CopyTree(const Node& original) {
    return TreeCopier().Copy(original);
}

Node& Node::Instantiate(Node* parent) const {
    std::unique_ptr<Node> copy = CopyTree(*this);
    // The name is changed before BringToLife, so that OnCreate and OnEnable already see it.
    copy->name += "(Clone)";
    return (parent ? *parent : World::Current().Root()).BringToLife(std::move(copy));
}

std::shared_ptr<Template> Template::Decode(const AssetSource& source) {
    auto result = std::make_shared<Template>();
    result->root_ = TreeReader().ReadTemplate(Json::Parse(source.bytes, source.file));
    return result;
}

Node& Template::Root() const {
    // Decode does not set the asset's name, so a root left nameless by its JSON takes it here,
    // when first asked for. Copies made from this root then have a name to add "(Clone)" to.
    if (root_->name.empty()) root_->name = name;
    return *root_;
}

std::shared_ptr<Scene> Scene::Decode(const AssetSource& source) {
    auto result = std::make_shared<Scene>();
    result->root_ = TreeReader().ReadScene(Json::Parse(source.bytes, source.file));
    return result;
}

}  // namespace tf
