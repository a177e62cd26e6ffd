/*
 * Keeps a tree in which each node owns its children and components, and carries changes through
 * whole subtrees. Adopt links a node under a parent and Detach unlinks it and hands back its
 * ownership; creation, moves and destruction are built on these two. Destroy only marks and queues
 * a node, while DestroyNow finishes its components, expires the handles and frees it. Hooks may
 * change the tree while it is being worked on, so the walks that run them over a subtree use lists
 * collected beforehand.
 */
#include "platform/scene/node.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace tf {
namespace {

// Tries the whole path from this node first, then within each child's subtree in turn, so
// "door/handle" may begin at any depth. Doomed children are passed over with all that is under
// them.
Node* FindFromAnywhereUnder(Node& node, std::string_view path) {
    if (Node* match = node.Find(path)) return match;
    for (Node& child : node.Children()) {
        if (Node* match = child.IsDoomed() ? nullptr : FindFromAnywhereUnder(child, path)) return match;
    }
    return nullptr;
}

}  // namespace

Node& Node::Create(std::string name, Node* parent) {
    auto node = std::make_unique<Node>();
    node->name = std::move(name);
    return (parent ? *parent : World::Current().Root()).BringToLife(std::move(node));
}

Node::~Node() {
    // Unnumbered, a component is asked its kinds afresh while it is undone (kinds.h).
    for (const auto& component : components_) component->classNumber_ = 0;
}

// "/hud/icon" must start at the top level, while "hud/icon" may start anywhere. An empty path or
// "/" leads to the root, which is never handed out.
Node* Node::FindInWorld(std::string_view path) {
    Node& root = World::Current().Root();
    Node* match = path.starts_with('/') ? root.Find(path.substr(1)) : FindFromAnywhereUnder(root, path);
    return match == &root ? nullptr : match;
}

void Node::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) throw std::out_of_range("a layer is a number from 0 to 31");
    // Setting the same layer again calls no hooks. Children keep their own layers.
    if (std::exchange(layer_, layer) == layer) return;
    for (const auto& component : components_) component->OnLayerChanged();
}

// Stores the node's own switch, which takes effect only while its ancestors are active too: under
// an inactive parent, SetActive(true) is remembered but starts nothing yet.
void Node::SetActive(bool active) {
    active_ = active;
    UpdateActivity();
}

void Node::Destroy() {
    if (IsTemplate()) throw std::logic_error("a template cannot be destroyed: " + Path());
    // A second call finds the mark already set, so a node is queued once. Until DestroyNow it
    // stays among its parent's children, but searches by name pass over it.
    if (!std::exchange(doomed_, true)) World::Current().doomedNodes_.push_back(Handle<Node>::Lasting(this));
}

void Node::SetParent(Node* parent, bool keepWorldTransform) {
    Node& newParent = parent ? *parent : World::Current().Root();
    if (IsTemplate() || newParent.IsTemplate()) throw std::logic_error("a template cannot be rearranged: " + Path());
    if (newParent.IsUnder(*this)) throw std::logic_error("a node cannot go under itself: " + Path());
    if (&newParent == parent_ || dying_) return;
    // The last check that can refuse the move; it comes before Detach, so a refusal leaves the
    // tree as it was.
    newParent.CheckRoomFor(*this);

    // Taken before the move, because these values depend on the old parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = WorldScale();
    newParent.Adopt(Detach());
    if (keepWorldTransform) {
        SetPosition(position);
        SetRotation(rotation);
        const Vec3 inherited = newParent.WorldScale();
        for (int axis = 0; axis < 3; ++axis) {
            // A world scale of 2 under a parent scaled by 4 needs a local scale of 0.5. Where the
            // parent's scale is 0 no local value would do, so that axis keeps its own.
            if (inherited[axis] != 0.0f) scale_[axis] = scale[axis] / inherited[axis];
        }
    }
    UpdateActivity();
    for (Component* component : ComponentsInTree()) {
        // Only components on the moved node itself can be told that they stayed; those of its
        // descendants get false.
        const bool stayed = keepWorldTransform && component->node_ == this;
        if (component->created_) Guarded("a change of parent", [&] { component->OnParentChanged(stayed); });
    }
}

Node* Node::Child(int index) const {
    return index >= 0 && index < ChildCount() ? children_[index].get() : nullptr;
}

int Node::SiblingIndex() const {
    if (!parent_) return 0;
    // From the back: a pool takes out the copy that it put back last, and a new child is added at the end, so the
    // node that leaves is most often there, among the hundreds of a pool's copies.
    const auto& siblings = parent_->children_;
    const auto found = std::find_if(siblings.rbegin(), siblings.rend(),
                                    [this](const std::unique_ptr<Node>& node) { return node.get() == this; });
    // The distance to rend counts from the front, starting at 1: among five children the last
    // gives 5 - 1 = 4 and the first 1 - 1 = 0.
    return static_cast<int>(siblings.rend() - found) - 1;
}

void Node::SetSiblingIndex(int index) {
    Node* parent = parent_;
    if (!parent) return;
    // Detach clears parent_, hence the saved pointer. The index counts places among the remaining
    // siblings: in A B C D, moving A to 2 gives B C A D, and a too large index puts it last.
    std::unique_ptr<Node> self = Detach();
    parent_ = parent;
    parent->children_.insert(parent->children_.begin() + std::clamp(index, 0, parent->ChildCount()), std::move(self));
}

bool Node::IsUnder(const Node& ancestor) const {
    return this == &ancestor || (parent_ && parent_->IsUnder(ancestor));
}

// Takes one step of the path and leaves the rest to the node it reaches; an empty rest means
// arrival.
Node* Node::Find(std::string_view path) {
    if (path.empty()) return this;
    const size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    if (step == ".") return Find(rest);
    if (step == "..") {
        Node* match = parent_ ? parent_->Find(rest) : nullptr;
        // The world's root may be passed through but not returned: from a top-level node "../door"
        // finds a sibling, while ".." gives null.
        return match && match->IsWorldRoot() ? nullptr : match;
    }
    for (const auto& child : children_) {
        // Among siblings of one name the search goes on when the first lacks the rest of the path,
        // so "slot/icon" finds the first slot that has an icon.
        if (Node* match = child->name == step && !child->doomed_ ? child->Find(rest) : nullptr) return match;
    }
    return nullptr;
}

Node* Node::FindDescendant(std::string_view descendantName) {
    for (const auto& child : children_) {
        if (child->doomed_) continue;
        if (child->name == descendantName) return child.get();
        if (Node* match = child->FindDescendant(descendantName)) return match;
    }
    return nullptr;
}

std::string Node::Path() const {
    return Parent() ? Parent()->Path() + '/' + name : name;
}

Component& Node::Add(ComponentFactory factory) {
    Component& component = Attach(factory);
    // Outside the world the component is only attached; its creation waits until its tree is
    // brought to life.
    if (inWorld_) Awaken({&component});
    return component;
}

std::vector<Component*> Node::ComponentsInTree() const {
    std::vector<Component*> components;
    CollectComponents(components);
    return components;
}

// Goes level by level, parents before children. The list grows during the loop, so it is walked by
// index.
std::vector<Node*> Node::NodesInTree() {
    std::vector<Node*> nodes = {this};
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (const auto& child : nodes[i]->children_) nodes.push_back(child.get());
    }
    return nodes;
}

bool Node::SendMessage(std::string_view method, const std::string& argument) {
    bool known = false;
    // A receiver may add components.
    for (size_t i = 0, count = inWorld_ ? components_.size() : 0; i < count; ++i) {
        if (components_[i]->finished_) continue;
        // Each component is asked, even after one has taken the message. If the guarded call
        // fails, the message still counts as known.
        if (!Guarded(method, [&] { known |= components_[i]->OnMessage(method, argument); })) known = true;
    }
    return known;
}

void Node::CheckRoomFor(const Node& tree) const {
    // Counts the levels above the tree, then adds its own. Under a node with two parents the count
    // starts at 3, so a tree of two levels is checked at 3 and 4 and needs a limit of at least 5.
    // The limit also bounds the recursion of the other walks.
    int depth = IsWorldRoot() ? 0 : 1;
    for (const Node* above = Parent(); above; above = above->Parent()) ++depth;
    for (std::vector<const Node*> level = {&tree}; !level.empty(); ++depth) {
        if (depth >= kDeepestTree) {
            throw std::length_error(fmt::format("a tree may be at most {} nodes deep: {}", kDeepestTree, Path()));
        }
        std::vector<const Node*> below;
        for (const Node* node : level) {
            for (const auto& child : node->children_) below.push_back(child.get());
        }
        level = std::move(below);
    }
}

Node& Node::Adopt(std::unique_ptr<Node> child) {
    ++treeChanges_;
    child->parent_ = this;
    child->MarkReshaped();
    child->MarkMoved();
    return *children_.emplace_back(std::move(child));
}

std::unique_ptr<Node> Node::Detach() {
    ++treeChanges_;
    // SiblingIndex reads parent_, so the link is cleared only after the node has been taken out.
    // The caller must make sure that there is a parent.
    const auto place = parent_->children_.begin() + SiblingIndex();
    std::unique_ptr<Node> self = std::move(*place);
    parent_->children_.erase(place);
    parent_ = nullptr;
    MarkReshaped();
    return self;
}

Component& Node::Attach(ComponentFactory factory) {
    ++treeChanges_;
    Component& component = *components_.emplace_back(factory());
    // Set after the factory returns, so a component's constructor cannot rely on its node.
    component.node_ = this;
    component.factory_ = factory;
    component.classNumber_ = NumberOfClass(typeid(component));
    return component;
}

Node& Node::BringToLife(std::unique_ptr<Node> tree) {
    if (IsTemplate()) throw std::logic_error("a template cannot be given children: " + Path());
    CheckRoomFor(*tree);
    Node& top = Adopt(std::move(tree));
    // Activity is settled before Awaken, so that the creation hooks already see whether their node
    // is in the world and active.
    top.SpreadActivity();
    Awaken(top.ComponentsInTree());
    return top;
}

void Node::Awaken(const std::vector<Component*>& components) {
    // Two passes: each component in the list is created before the first one starts running, so it
    // can count on its neighbours being set up.
    for (Component* component : components) component->Create();
    for (Component* component : components) component->UpdateRunning();
}

void Node::DestroyNow() {
    EndLife();
    // The returned owner is dropped here, which deletes this node and its subtree; nothing may
    // touch the node afterwards.
    Detach();
}

void Node::EndLife() {
    // The hooks may add to the tree, and what they add goes too. The tree is walked again only when some tree changed
    // meanwhile: otherwise it would give the same lists, all finished. A battle that ends destroys hundreds of trees,
    // whose hooks seldom change one.
    std::vector<Node*> nodes;
    std::vector<Component*> components;
    uint64_t listed = 0;
    const auto list = [&] {
        listed = treeChanges_;
        nodes = NodesInTree();
        components = ComponentsInTree();
    };
    for (bool unfinished = true; unfinished;) {
        list();
        // Marked before the hooks run, as SetParent ignores a dying node and so cannot carry it
        // out of the tree being ended.
        for (Node* node : nodes) node->dying_ = true;
        unfinished = false;
        for (Component* component : components) {
            unfinished |= !component->finished_;
            component->Finish();
        }
        if (treeChanges_ == listed) break;
    }
    if (treeChanges_ != listed) list();
    // Handles expire only after the finishing hooks have run, so those can still reach the rest of
    // the tree.
    for (Component* component : components) component->ExpireHandles();
    for (Node* node : nodes) node->ExpireHandles();
}

void Node::CollectComponents(std::vector<Component*>& components) const {
    for (const auto& component : components_) components.push_back(component.get());
    for (const auto& child : children_) child->CollectComponents(components);
}

void Node::MarkReshaped() const {
    // The whole subtree gets one new number.
    Stamp(++reshapes_);
}

void Node::Stamp(uint64_t moment) const {
    reshaped_ = moment;
    for (const auto& child : children_) child->Stamp(moment);
}

// Needs a parent whose own state is up to date, so each node is settled before its children.
void Node::SpreadActivity() {
    // Whether the parent is the world's root, and so no parent, may have changed.
    if (inWorld_ != parent_->inWorld_) reshaped_ = ++reshapes_;
    inWorld_ = parent_->inWorld_;
    activeInWorld_ = active_ && parent_->activeInWorld_;
    for (const auto& child : children_) child->SpreadActivity();
}

void Node::UpdateActivity() {
    // If this node's effective state is unchanged, so is that of its descendants, and no hooks
    // need to run.
    if (!parent_ || activeInWorld_ == (active_ && parent_->activeInWorld_)) return;
    SpreadActivity();
    // The hooks may change the tree, so they run over a list taken first. A pool activates hundreds of copies in a
    // frame when a board bursts, so the outermost call keeps the list's room; a hook that changes activity again takes
    // a list of its own.
    static std::vector<Component*> outermost;
    static bool listing = false;
    std::vector<Component*> nested;
    std::vector<Component*>& components = listing ? nested : outermost;
    const bool outer = !std::exchange(listing, true);
    components.clear();
    CollectComponents(components);
    // Lowers the flag even when a hook throws. A nested call leaves it up, because the outer loop
    // is still going through the shared list.
    struct Release {
        bool outer;
        ~Release() {
            if (outer) listing = false;
        }
    } release{outer};
    for (Component* component : components) component->UpdateRunning();
}

}  // namespace tf
