#include "platform/scene/node_pool.h"

#include "platform/scene/template.h"

namespace tf {

void NodePool::Preload(Node& original, int count) {
    Stock& stock = StockOf(original);
    DropDestroyed(stock);
    while (std::ssize(stock.waiting) < count) MakeCopy(stock);
}

Node& NodePool::Spawn(Node& original) {
    Stock& stock = StockOf(original);
    DropDestroyedAtBack(stock);
    if (stock.waiting.empty()) MakeCopy(stock);
    Copy& copy = *stock.waiting.back();
    stock.waiting.pop_back();

    copy.spawned = true;
    for (const Handle<Object>& part : copy.parts) {
        if (part) part->BeginLease();
    }
    Node& root = *copy.root;
    SetCloneName(root, original);
    root.SetLocalPosition(original.LocalPosition());
    root.SetLocalRotation(original.LocalRotation());
    root.SetLocalScale(original.LocalScale());
    root.SetActive(true);
    return root;
}

bool NodePool::Despawn(Node& spawned) {
    Copy* copy = FindSpawned(spawned);
    if (!copy) return false;
    copy->spawned = false;
    spawned.SetActive(false);
    spawned.SetParent(&node());
    for (const Handle<Object>& part : copy->parts) {
        if (part) part->EndLease();
    }
    if (!spawned.IsDoomed()) copy->stock->waiting.push_back(copy);
    return true;
}

void NodePool::DespawnAll() {
    for (Node* spawned : Spawned()) Despawn(*spawned);
}

std::vector<Node*> NodePool::Spawned() const {
    std::vector<Node*> nodes;
    for (const auto& copy : copies_) {
        if (copy->spawned && copy->root) nodes.push_back(copy->root);
    }
    return nodes;
}

void NodePool::OnDestroy() {
    for (const auto& copy : copies_) {
        if (copy->root) copy->root->Destroy();
    }
}

// Copies are named so when they are made, and most keep the name through their uses: a board that bursts spawns
// hundreds in a frame.
void NodePool::SetCloneName(Node& copy, const Node& original) {
    constexpr std::string_view kSuffix = "(Clone)";
    const std::string& name = copy.name;
    if (name.size() == original.name.size() + kSuffix.size() && name.starts_with(original.name) &&
        name.ends_with(kSuffix)) {
        return;
    }
    copy.name = original.name + std::string(kSuffix);
}

NodePool::Stock& NodePool::StockOf(Node& original) {
    // An original that is gone may have left its address to this one.
    for (size_t i = 0; i < originals_.size(); ++i) {
        if (originals_[i] == &original && stocks_[i]->original) return *stocks_[i];
    }
    originals_.push_back(&original);
    return *stocks_.emplace_back(std::make_unique<Stock>(Stock{original}));
}

// A waiting copy may have been destroyed, and is then gone at the end of the frame.
bool NodePool::IsGone(const Copy& copy) {
    return !copy.root || copy.root->IsDoomed();
}

void NodePool::DropDestroyed(Stock& stock) {
    std::erase_if(stock.waiting, [](const Copy* copy) { return IsGone(*copy); });
}

// Spawn takes the last copy, so only those behind the last one left need to go. Looking at every waiting copy for
// each spawn walked the whole stock, node by node, for every effect of a board that bursts at once.
void NodePool::DropDestroyedAtBack(Stock& stock) {
    while (!stock.waiting.empty() && IsGone(*stock.waiting.back())) stock.waiting.pop_back();
}

void NodePool::MakeCopy(Stock& stock) {
    std::unique_ptr<Node> tree = CopyTree(*stock.original);
    tree->SetActive(false);
    SetCloneName(*tree, *stock.original);
    Node& root = node().BringToLife(std::move(tree));

    Copy& copy = *copies_.emplace_back(std::make_unique<Copy>(Copy{root, {}, &stock}));
    for (Node* part : root.NodesInTree()) copy.parts.emplace_back(part);
    for (Component* part : root.ComponentsInTree()) copy.parts.emplace_back(part);
    copyOfRoot_[&root] = &copy;
    stock.waiting.push_back(&copy);
}

NodePool::Copy* NodePool::FindSpawned(const Node& root) const {
    const auto entry = copyOfRoot_.find(&root);
    // The address may be that of a copy which somebody destroyed.
    return entry != copyOfRoot_.end() && entry->second->root && entry->second->spawned ? entry->second : nullptr;
}

}  // namespace tf
