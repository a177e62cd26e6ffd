/*
 * Loads, finds, destroys and restyles scene nodes without reading any battle state. The setters of
 * order differ in reach: one changes the first renderer found, one changes each renderer in the
 * tree, and one changes the node's sorting group.
 */
#include "client/battle/stage/nodes.h"

#include "client/shell/log/log.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/resource_mgr.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"

using tf::Node;

namespace {

// Spares the search of the tree for the usual node, which has the component itself.
template <class T>
T* FirstIn(const Node* node) {
    // A null node passes through here, so SetSprite and SetOrder need no test of their own.
    if (!node) return nullptr;
    T* own = node->Get<T>();
    return own ? own : node->GetInChildren<T>();
}

}  // namespace

Node* LoadEffectTemplate(const std::string& name) {
    const auto loaded = AssetBundleManager::Current().LoadTemplate(name, name);
    return loaded ? &loaded->Root() : nullptr;
}

void DestroyNode(Node* node) {
    if (node) node->Destroy();
}

Node* FindExpected(std::string_view path) {
    Node* node = Node::FindInWorld(path);
    if (!node) Log::LogError("[battle] missing node: " + std::string(path));
    return node;
}

void SetSprite(Node* node, const std::string& spriteName) {
    if (auto* renderer = FirstIn<tf::SpriteRenderer>(node))
        renderer->sprite = ResourceMgr::Current().GetSprite(spriteName);
}

void SetOrder(Node* node, int order) {
    if (auto* renderer = FirstIn<tf::Renderer>(node)) renderer->sortingOrder = order;
}

// The renderers all get the same number, so any difference in order between the node's parts is
// lost.
void SetAllOrders(Node* node, int order) {
    if (!node) return;
    for (tf::Renderer* renderer : node->GetAllInChildren<tf::Renderer>()) renderer->sortingOrder = order;
}

void SetGroupOrder(Node* node, int order) {
    if (node) node->GetOrAdd<tf::SortingGroup>().sortingOrder = order;
}

// Repeated calls add up: from no rotation, 30 and then 60 degrees leave the node at 90.
void Turn(Node* node, float degrees) {
    if (node) node->SetLocalRotation(node->LocalRotation() * tf::FromEuler({0.0f, 0.0f, degrees}));
}
