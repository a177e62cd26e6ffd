// A named place in the scene tree: a transform, ordered children and the components that give it behaviour.
#pragma once

#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/object.h"
#include "platform/scene/component.h"
#include "platform/scene/kinds.h"

namespace tf {

// A node owns its children and components. Destruction waits for the end of the frame, so a plain pointer is good
// for the rest of the frame in which it was taken; anything kept longer is a Handle.
class Node final : public Object {
public:
    static constexpr int kLayerCount = 32;
    // Trees are walked recursively, so no node may lie deeper than this below the top of the world.
    static constexpr int kDeepestTree = 128;

    // A new empty node under `parent`, or at the top of the world.
    static Node& Create(std::string name, Node* parent = nullptr);
    // The first node of the world, active or not, with this name or whose path ends with this path ("Canvas/Panel").
    // A leading "/" ties the path to the top of the world.
    static Node* FindInWorld(std::string_view path);

    ~Node() override;

    // When the way from this node up to its root last changed, or something marked it and the nodes below: a
    // moment of Reshapes, so that what was found by walking up from a node can be kept until then.
    uint64_t Reshaped() const { return reshaped_; }
    static uint64_t Reshapes() { return reshapes_; }
    // For what else is found by walking up, such as a group that comes or goes on this node.
    void MarkReshaped() const;

    std::string name;

    // 0 to 31; cameras and ray casters choose nodes by a mask of layers.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    bool IsActive() const { return active_; }
    // Active, as is every node above it, and not part of a template.
    bool IsActiveInWorld() const { return activeInWorld_; }
    void SetActive(bool active);
    bool IsTemplate() const { return !inWorld_; }

    // A copy of this template or live node, named "<name>(Clone)", with the same local transform under `parent`.
    // Only listed fields are copied; those that point into the copied tree point into the copy.
    Node& Instantiate(Node* parent = nullptr) const;
    // Takes effect at the end of the frame; searches pass the node over from now on.
    void Destroy();
    bool IsDoomed() const { return doomed_; }
    // Lets a node at the top of the world, with all under it, survive scene loads.
    void KeepAcrossScenes() { kept_ = true; }

    // Null at the top of the world and of a template.
    Node* Parent() const { return parent_ && parent_->IsWorldRoot() ? nullptr : parent_; }
    // Makes this the last child. The local transform stays as it is unless `keepWorldTransform` is set.
    void SetParent(Node* parent, bool keepWorldTransform = false);
    // A view of Node&. Adding, moving or reordering children invalidates it.
    auto Children() const { return std::views::transform(children_, Dereference<Node>); }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    // Null when there is no such child.
    Node* Child(int index) const;
    int SiblingIndex() const;
    // An index out of range means the nearer end.
    void SetSiblingIndex(int index);
    // True for `ancestor` itself too.
    bool IsUnder(const Node& ancestor) const;

    // Follows a path of names from here, through inactive nodes too; "." and ".." mean what they do for files.
    Node* Find(std::string_view path);
    // The first node of that name anywhere below, depth first.
    Node* FindDescendant(std::string_view descendantName);
    std::string Path() const;

    Vec3 LocalPosition() const { return position_; }
    void SetLocalPosition(Vec3 position) {
        position_ = position;
        MarkMoved();
    }
    Vec3 LocalScale() const { return scale_; }
    void SetLocalScale(Vec3 scale);
    Quat LocalRotation() const { return rotation_; }
    void SetLocalRotation(Quat rotation);
    Vec3 LocalEulerAngles() const { return ToEuler(rotation_); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

    Vec3 Position() const { return Vec3(LocalToWorld()[3]); }
    void SetPosition(Vec3 position);
    Quat Rotation() const;
    void SetRotation(Quat rotation);
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
    // The product of the scales up the tree; exact unless a turned node is under an unevenly scaled one.
    Vec3 WorldScale() const;

    const Mat4& LocalToWorld() const {
        if (moved_) UpdateLocalToWorld();
        return localToWorld_;
    }
    Vec3 ToWorld(Vec3 local) const;
    // An axis that is scaled to nothing answers 0.
    Vec3 ToLocal(Vec3 world) const;

    template <class T>
    T& Add() {
        return static_cast<T&>(Add(&MakeComponent<T>));
    }
    Component& Add(ComponentFactory factory);
    // A view of Component&. Adding a component invalidates it.
    auto Components() const { return std::views::transform(components_, Dereference<Component>); }

    // The first component that is a T; T may be any polymorphic interface.
    template <class T>
    T* Get() const {
        for (const auto& component : components_) {
            if (T* match = As<T>(*component)) return match;
        }
        return nullptr;
    }

    template <class T>
    T& GetOrAdd() {
        T* existing = Get<T>();
        return existing ? *existing : Add<T>();
    }

    // Searches this node and those above it.
    template <class T>
    T* GetInParents() const {
        T* match = Get<T>();
        return match || !parent_ ? match : parent_->GetInParents<T>();
    }

    // These search this node and all below it, active or not, depth first.
    template <class T>
    T* GetInChildren() const {
        if (T* match = Get<T>()) return match;
        for (const auto& child : children_) {
            if (T* match = child->GetInChildren<T>()) return match;
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetAllInChildren() const {
        std::vector<T*> matches;
        CollectAll(matches);
        return matches;
    }

    std::vector<Component*> ComponentsInTree() const;
    std::vector<Node*> NodesInTree();

    // Offers the message to every component of this node. Answers whether any knew the method.
    bool SendMessage(std::string_view method, const std::string& argument = {});

private:
    friend class NodePool;
    friend class TreeCopier;
    friend class TreeReader;
    friend class World;

    template <class T>
    static T& Dereference(const std::unique_ptr<T>& owner) {
        return *owner;
    }

    bool IsWorldRoot() const { return inWorld_ && !parent_; }
    // Throws when `tree` would reach deeper than kDeepestTree under this node.
    void CheckRoomFor(const Node& tree) const;
    Node& Adopt(std::unique_ptr<Node> child);
    std::unique_ptr<Node> Detach();
    Component& Attach(ComponentFactory factory);
    // Adopts a tree that is outside the world and runs its OnCreate and OnEnable hooks.
    Node& BringToLife(std::unique_ptr<Node> tree);
    static void Awaken(const std::vector<Component*>& components);
    void DestroyNow();
    // Runs the destruction hooks of the tree and expires its handles, but leaves it in place.
    void EndLife();
    void CollectComponents(std::vector<Component*>& components) const;
    template <class T>
    void CollectAll(std::vector<T*>& matches) const {
        for (const auto& component : components_) {
            if (T* match = As<T>(*component)) matches.push_back(match);
        }
        for (const auto& child : children_) child->CollectAll(matches);
    }
    void SpreadActivity();
    void UpdateActivity();
    void MarkMoved() {
        if (moved_) return;
        moved_ = true;
        if (!children_.empty()) MarkChildrenMoved();
    }
    void MarkChildrenMoved();
    void UpdateLocalToWorld() const;
    void Stamp(uint64_t moment) const;

    static inline uint64_t reshapes_ = 0;
    // Raised by each child or component that any node gains or loses.
    static inline uint64_t treeChanges_ = 0;

    // What drawing reads of each node in every frame comes first, to lie in as few cache lines as can be.
    mutable Mat4 localToWorld_{1.0f};
    int layer_ = 0;
    mutable uint64_t reshaped_ = 0;
    mutable bool moved_ = true;        // when set, it is set all the way down
    mutable bool isIdentity_ = false;  // localToWorld_ is, while moved_ is not set; it spares children a product
    Vec3 position_{0.0f};
    Vec3 scale_{1.0f};
    Quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInWorld_ = false;
    bool inWorld_ = false;
    bool kept_ = false;
    bool doomed_ = false;
    bool dying_ = false;
};

}  // namespace tf
